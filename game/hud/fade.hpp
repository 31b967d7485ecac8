#pragma once
// Cross-fades its object's animation to a named clip on request ("fade_in"), also when asked
// by the press that first shows it, before it has started.

#include <string>

#include "engine/component.hpp"

namespace engine {
class Animation;
}

namespace game {

class fade : public engine::Component {
public:
    std::string anim_name;
    engine::Ref<engine::Animation> anim;

    void fade_in();
    void start() override;
    const engine::OpTable& operations() const override;
};

}  // namespace game
