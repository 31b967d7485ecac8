#pragma once
// The row of bullet icons that shows a gun's magazine-size upgrade: icons 1..n shown, the rest
// hidden (icon 0 is not used); a smaller n than last time plays the spent-bullet animation.

#include <vector>

#include "engine/component.hpp"

namespace game {

class clip_size_manager : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> bullets;
    engine::Ref<engine::GameObject> fired_bullet_anim;
    int last_time_bullets = 0;

    void set_bullet_active(int numbers);

    void start() override;
    const engine::OpTable& operations() const override;
};

}  // namespace game
