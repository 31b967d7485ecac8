/*
 * Keeps one prepared text per hint for the current input device and puts it into the labels that
 * are showing. late_update() has refresh() rebuild these texts when the device or the number of
 * hints changes, then corrects each visible label that differs.
 */
#include "game/hud/tutorial_hints.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/text.hpp"
#include "game/hud/keys_help.hpp"
#include "game/localization/Language_Changer_Manager.hpp"

namespace game {

std::string tutorial_hints::text_for(const Hint& hint) {
    const engine::Input& in = engine::input();
    switch (in.device()) {
        case engine::InputDevice::mouse_keyboard:
            return Language_Changer_Manager::translated(hint.keys_key, keys_help::keys_of(in, hint.actions));
        case engine::InputDevice::gamepad: {
            std::string pads = keys_help::pads_of(in, hint.actions);
            // With no button bound, the translated `pad_keys` name fills the line in place of a
            // button.
            if (pads.empty()) pads = Language_Changer_Manager::translated(hint.pad_keys);
            return Language_Changer_Manager::translated(hint.keys_key, pads);
        }
        default: return Language_Changer_Manager::translated(hint.touch_key);
    }
}

void tutorial_hints::refresh() {
    // Starts at -1 so that the first late_update() builds the texts.
    device_ = int(engine::input().device());
    shown_.resize(hints.size());
    for (std::size_t i = 0; i < hints.size(); ++i) shown_[i] = text_for(hints[i]);
}

void tutorial_hints::late_update() {
    // The device changes seldom; a frame without a change compares texts and writes nothing.
    if (int(engine::input().device()) != device_ || shown_.size() != hints.size()) refresh();
    // Compared in each frame, since a label may be shown later or have its text replaced by other
    // code.
    for (std::size_t i = 0; i < hints.size(); ++i) {
        engine::Text* t = hints[i].text.get();
        if (t && t->game_object().active_in_hierarchy() && t->text != shown_[i]) t->text = shown_[i];
    }
}

}  // namespace game
