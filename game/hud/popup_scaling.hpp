#pragma once
// Grows a panel from a small to its final scale along a curve each time it is shown, then shows
// its follow-up objects. While the game is paused (time scale 0.1 or less) it still grows, by a
// fixed 0.03 of progress per frame. A sound-paced popup grows over the length of its hit sound
// (once; it is timed by `speed` afterwards) and at 10 % plays the sound and leaves an effect.
// A sound-paced popup first shown while sound was muted knows no sound length: it grows as a
// timed one and plays no hit sound until it is shown with sound on.

#include <vector>

#include "engine/anim/animation_curve.hpp"
#include "engine/audio.hpp"
#include "engine/component.hpp"
#include "engine/prefab.hpp"

namespace game {

class popup_scaling : public engine::Component {
public:
    engine::AnimationCurve curve;
    float speed = 1;
    float incrementStep = 0;
    bool QuickSlideOnEnable = true;
    float initial_scale_factor = 0, final_scale_factor = 1;
    std::vector<engine::Ref<engine::GameObject>> next_obj;
    bool is_sound_depended = false;
    engine::Clip hit_sound;
    engine::Prefab sound_end_effect;
    float instantiate_z_pos = -22;
    bool first_time = true;
    bool once = false;
    engine::Ref<engine::AudioSource> sound_player;
    float sound_time = 0;

    void start() override;
    void on_enable() override;
    void update() override;
    // The panel is still growing.
    bool animating() const override { return is_active_and_enabled() && incrementStep < 1; }

    static constexpr float paused_step = 0.03f;

private:
    void grow_once();
    void show_next(bool visible);
};

}  // namespace game
