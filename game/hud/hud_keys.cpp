/*
 * Maps input actions to the level's buttons and keeps the labels beside them in step with the
 * input device. Labels are rebuilt at start and when the device changes, even while the level is
 * not being played. Clicks and zoom come after the capture check, so without a capture object they
 * do nothing.
 */
#include "game/hud/hud_keys.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "fps/iron_sights.hpp"
#include "game/core/GameActions.hpp"
#include "game/core/desktop_settings.hpp"
#include "game/hud/pointer_capture.hpp"
#include "game/level/radial_slider_zoom.hpp"
#include "game/localization/Language_Changer_Manager.hpp"

namespace game {

void hud_keys::start() { refresh_hints(); }

void hud_keys::refresh_hints() {
    const engine::Input& in = engine::input();
    hint_device_ = int(in.device());
    for (const Shortcut& s : shortcuts) {
        engine::Text* hint = s.hint.get();
        // A shortcut without a hint text still works as a key; its chip is left as it is.
        if (!hint) continue;
        const engine::ActionBinding* b = in.actions().binding(s.action);
        std::string label;
        if (b && in.device() == engine::InputDevice::gamepad) {
            label = desktop::pad_label(b->pad);
        } else if (b && in.device() == engine::InputDevice::mouse_keyboard && s.action == actions::pause) {
            label = "ESC";  // always there, whatever else pauses
        } else if (b && in.device() == engine::InputDevice::mouse_keyboard) {
            // The second key is shown only when the first is unset.
            const engine::Key key = b->keys[0] != engine::Key::none ? b->keys[0] : b->keys[1];
            const desktop::KeyLabel k = desktop::key_label(key);
            label = k.translated ? desktop::translated(k.text) : k.text;
            if (key == engine::Key::none) label.clear();
        }
        hint->text = label;
        // For touch, or an action without a binding, the label stays empty, which hides the chip
        // too.
        if (engine::GameObject* chip = s.chip.get()) chip->set_active(!label.empty());
    }
}

void hud_keys::update() {
    const engine::Input& in = engine::input();
    if (int(in.device()) != hint_device_) refresh_hints();
    const pointer_capture* c = capture.get();
    if (!c || !c->playing()) return;
    for (const Shortcut& s : shortcuts)
        if (engine::Button* b = s.button.get(); b && in.action_down(s.action)) b->click();
    // Presses are counted, so several wheel turns in one frame all matter: three in and one out
    // make 2 steps, a nudge of 20.
    const int steps = in.action_presses(actions::zoom_in) - in.action_presses(actions::zoom_out);
    const fps::IronSights* scope = sights.get();
    if (radial_slider_zoom* ring = zoom.get(); ring && steps != 0 && scope && scope->scoped()) ring->nudge(zoom_step * float(steps));
}

}  // namespace game
