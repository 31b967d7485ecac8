/*
 * Switches a list of canvases to match the player's setting or, where that forces neither state,
 * the input device in use. update() touches them only when the wanted state changes.
 */
#include "game/hud/touch_controls.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/canvas.hpp"
#include "game/core/desktop_settings.hpp"

namespace game {

bool touch_controls::wanted() {
    switch (desktop::on_screen_controls()) {
        case desktop::OnScreenControls::on: return true;
        case desktop::OnScreenControls::off: return false;
        default: return engine::input().device() == engine::InputDevice::touch;
    }
}

void touch_controls::apply(bool show) {
    shown_ = show;
    for (const auto& c : controls)
        if (engine::Canvas* canvas = c.get()) canvas->set_enabled(show);
}

// Applied without a comparison, because `shown_` begins as true whatever state the canvases are
// in.
void touch_controls::start() { apply(wanted()); }

void touch_controls::update() {
    if (const bool want = wanted(); want != shown_) apply(want);
}

}  // namespace game
