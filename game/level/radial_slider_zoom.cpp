/*
 * Turns a vertical finger drag into a zoom percentage, shown on a bar and a rotating button and
 * sent to the gun. A pointer press arms the slider; late_update then claims a touch that has just
 * begun and follows that finger id until it ends, when release disarms it. The player object is
 * sent one message at the claim and another at release.
 */
#include "game/level/radial_slider_zoom.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/Messages.hpp"
#include "game/core/Tags.hpp"

namespace game {

void radial_slider_zoom::start() { player_obj = engine::find_with_tag(tags::Player); }

void radial_slider_zoom::on_pointer_down(const engine::PointerEvent&) { can_save_value = true; }

void radial_slider_zoom::late_update() {
    if (!can_save_value) return;
    const auto& touches = engine::input().touches();
    if (touches.empty()) {
        release();
        return;
    }
    for (const engine::Touch& t : touches) {
        if (t.phase == engine::TouchPhase::began && slider_finger_id == -1) {
            slider_finger_id = t.finger_id;
            if (!touch_start) {
                start_pos_val = t.position.y;
                touch_start = true;
            }
            if (player_obj) engine::send_message(*player_obj, msg::do_not_move, t.finger_id);
        } else if (t.finger_id == slider_finger_id && t.phase == engine::TouchPhase::moved) {
            final_change = start_pos_val - t.position.y;
            // The change in percent of the starting height: a drag from 400 to 300 gives 25.
            value = final_change * 100 / start_pos_val;
            value_change(value);
            if (engine::GameObject* gun = engine::find_with_tag(tags::gun))
                engine::send_message(*gun, msg::fov_radial_slider_value, value);
        } else if (t.finger_id == slider_finger_id &&
                   (t.phase == engine::TouchPhase::ended || t.phase == engine::TouchPhase::canceled)) {
            release();
        }
    }
}

void radial_slider_zoom::release() {
    slider_finger_id = -1;
    can_save_value = false;
    if (player_obj) engine::send_message(*player_obj, msg::now_move);
}

void radial_slider_zoom::nudge(float percent) {
    // NaN is unequal to itself; clamp would let it through and it would then stay in value.
    if (!(percent == percent)) return;
    value = std::clamp(value + percent, 0.0f, 99.0f);
    value_change(value);
    if (engine::GameObject* gun = engine::find_with_tag(tags::gun)) engine::send_message(*gun, msg::fov_radial_slider_value, value);
}

void radial_slider_zoom::value_change(float v) {
    if (!(v >= 0 && v < 100)) return;  // also refuses NaN (a first drag at height 0)
    // A full 100 percent would span 155 of the circle's 360 degrees. At 25 the fill is about 0.108
    // and the button turns to -38.75 degrees.
    const float f = v / 100 * 155 / 360;
    if (bar) bar->set_fill_amount(f);
    if (button) button->game_object().transform().set_local_euler_angles({0, 0, -360 * f});
}

const engine::OpTable& radial_slider_zoom::operations() const {
    static const engine::OpTable table{
        {"value_change", &radial_slider_zoom::value_change},
        {"not_move_at_this_id", &radial_slider_zoom::not_move_at_this_id},
        {"nudge", &radial_slider_zoom::nudge},
    };
    return table;
}

}  // namespace game
