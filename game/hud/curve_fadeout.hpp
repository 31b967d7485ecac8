#pragma once
// Fades a raw picture in along a curve each time it is shown: from half opacity the first
// time, from transparent after that, to opaque. While the game is paused (time scale 0.1 or
// less) it moves on by a fixed 0.03 of progress per frame.

#include "engine/anim/animation_curve.hpp"
#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace engine {
class RawImage;
}

namespace game {

class curve_fadeout : public engine::Component {
public:
    engine::AnimationCurve curve;
    float speed = 2;
    float incrementStep = 0;
    bool QuickSlideOnEnable = true;
    bool first_time = true;
    engine::Vec4 initial_color{1}, target_color{1};
    engine::Ref<engine::RawImage> this_image;

    void start() override;
    void on_enable() override;
    void update() override;
    // The picture is still fading in.
    bool animating() const override { return is_active_and_enabled() && incrementStep < 1; }

private:
    void begin(float opacity);
};

}  // namespace game
