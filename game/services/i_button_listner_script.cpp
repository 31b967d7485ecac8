/*
 * Shows and hides the privacy button in turn, with alter remembering which state the last press
 * left.
 */
#include "game/services/i_button_listner_script.hpp"

#include "engine/anim/animator.hpp"
#include "engine/game_object.hpp"

namespace game {

// Starting from false, the first press sets "move_back" and activates the button, the second sets
// "move_out" and deactivates it. The opposite animator flag is cleared first, so both are not set
// together.
void i_button_listner_script::i_button_listner() {
    auto* button = privacy_policy_button.get();
    auto* anim = button ? button->get<engine::Animator>() : nullptr;
    if (alter) {
        if (anim) {
            anim->set_bool("move_back", false);
            anim->set_bool("move_out", true);
        }
        alter = false;
    } else {
        if (anim) {
            anim->set_bool("move_out", false);
            anim->set_bool("move_back", true);
        }
        alter = true;
    }
    // The privacy button is in view after "move_back" and out of it after "move_out".
    if (button) button->set_active(alter);
}

const engine::OpTable& i_button_listner_script::operations() const {
    static const engine::OpTable table{{"i_button_listner", &i_button_listner_script::i_button_listner}};
    return table;
}

}  // namespace game
