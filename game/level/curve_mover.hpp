#pragma once
// The slide-in glide shared by curveMove and CurveMoveNew. Each time its object is shown it
// jumps by `quickSlideDistance` along its own axes and glides back home along the curve; at
// 40 % of the glide its follow-up objects are switched on. While the game is paused (time scale
// 0.1 or less) the glide goes on by a fixed 0.025 of progress per frame, so in a paused game
// the follow-ups come on in the 17th frame and the 41st frame is the last that moves it.
// Each frame closes the remaining gap by a fraction, so a curve that reaches 1 puts the object
// exactly home. Nothing moves while a cross-promotion interstitial is on screen, or while
// `paused()` of the class holds.

#include <vector>

#include "engine/anim/animation_curve.hpp"
#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace game {

class curve_mover : public engine::Component {
public:
    engine::AnimationCurve curve;
    float speed = 2;
    engine::Vec3 targetToReach{0};
    engine::Vec3 currentPosition{0};
    float incrementStep = 0;
    engine::Ref<engine::GameObject> thisTransform;
    bool QuickSlideOnEnable = true;
    engine::Vec3 quickSlideDistance{-200, 0, 0};
    bool first_time = true;
    std::vector<engine::Ref<engine::GameObject>> next_obj;
    bool once = false;
    bool effect_completed_msg = false;

    // Puts the object at targetToReach, taken as a world position.
    void set_defined_pos();

    void awake() override;
    void start() override;
    void on_enable() override;
    void update() override;
    // The glide home is under way.
    bool animating() const override { return is_active_and_enabled() && incrementStep < 1; }
    const engine::OpTable& operations() const override;

    static constexpr float paused_step = 0.025f;

protected:
    // A pause condition of the class on top of the cross-promotion interstitial's.
    virtual bool paused() const { return false; }

private:
    void begin_glide();
    void glide_by(float factor);
};

}  // namespace game
