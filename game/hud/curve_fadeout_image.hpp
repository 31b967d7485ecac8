#pragma once
// Fades a picture in along a curve each time it is shown (from `initial_offset` to
// `final_offset` opacity), then shows its follow-up objects and, with `should_disable`, hides
// itself. While the game is paused or slowed (time scale 0.9 or less) it moves on by a fixed
// 0.03 of progress per frame.

#include <vector>

#include "engine/anim/animation_curve.hpp"
#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace engine {
class Image;
}

namespace game {

class curve_fadeout_image : public engine::Component {
public:
    engine::AnimationCurve curve;
    float speed = 2;
    float incrementStep = 0;
    bool QuickSlideOnEnable = true;
    bool first_time = true;
    engine::Vec4 initial_color{1}, target_color{1};
    engine::Ref<engine::Image> this_image;
    float initial_offset = 0.5f, final_offset = 1;
    bool should_disable = false;
    std::vector<engine::Ref<engine::GameObject>> next_obj;
    bool once = false;

    void start() override;
    void on_enable() override;
    void update() override;

private:
    void begin();
};

}  // namespace game
