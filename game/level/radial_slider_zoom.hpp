#pragma once
// The scope's radial zoom control. Pressing it starts tracking: the first touch that begins
// becomes its finger; dragging that finger down turns the knob clockwise and fills the ring, in
// percent of the height where the very first drag began (every later drag is measured from that
// same height). The amount goes to the gun ("fov_radial_slider_value"); the player is told to
// hold still while the finger is down ("do_not_move") and to move again after ("now_move").

#include "engine/component.hpp"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class radial_slider_zoom : public engine::Component {
public:
    engine::Ref<engine::Image> bar;
    engine::Ref<engine::RectTransform> button;
    float value = 0;
    bool can_save_value = false;
    int slider_finger_id = -1;
    float start_pos_val = 0;
    float final_change = 0;
    bool touch_start = false;
    engine::Ref<engine::GameObject> player_obj;

    void value_change(float value);
    void not_move_at_this_id(int) {}
    // Turns the ring by `percent` (the wheel, zoom keys and buttons: 10 a step), within
    // 0 .. 99, and sends the new amount to the gun as a drag would.
    void nudge(float percent);

    void start() override;
    void late_update() override;
    void on_pointer_down(const engine::PointerEvent& e) override;
    const engine::OpTable& operations() const override;

private:
    void release();
};

}  // namespace game
