/*
 * Holds the button handlers of a rating panel and an exit prompt, listed by name in operations().
 * They keep no state between calls apart from the stored rating preference. Some only hide the
 * panel's object, while close_main_menu_pressed() and YesPressed() quit the application.
 */
#include "game/hud/rate_us_panel.hpp"

#include "engine/runtime.hpp"
#include "game/core/Messages.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/services/links.hpp"

namespace game {

void rate_us_panel::rate_us_pressed() {
    engine::app().open_url(links::rate_us_link);
    // Only rating is recorded; closing the panel stores nothing.
    engine::prefs().set_int(keys::rate_us_pressed, 1);
    game_object().set_active(false);
}

void rate_us_panel::close_ingame_pressed() { game_object().set_active(false); }

void rate_us_panel::close_main_menu_pressed() { engine::app().quit(); }

void rate_us_panel::NoPeressed() {
    engine::send_to_main_camera(msg::Click);
    game_object().set_active(false);
    // Without a MainMenuPanel the prompt just hides.
    if (MainMenuPanel) MainMenuPanel->set_active(true);
}

void rate_us_panel::YesPressed() {
    engine::send_to_main_camera(msg::Click);
    engine::app().quit();
}

const engine::OpTable& rate_us_panel::operations() const {
    // Built on the first call and shared by all instances, which works because the entries are
    // member pointers, not bound to one object.
    static const engine::OpTable table{
        {"rate_us_pressed", &rate_us_panel::rate_us_pressed},
        {"rate_us_ingame_pressed", &rate_us_panel::rate_us_ingame_pressed},
        {"close_ingame_pressed", &rate_us_panel::close_ingame_pressed},
        {"close_main_menu_pressed", &rate_us_panel::close_main_menu_pressed},
        {"NoPeressed", &rate_us_panel::NoPeressed},
        {"YesPressed", &rate_us_panel::YesPressed},
    };
    return table;
}

}  // namespace game
