/*
 * Shows the stored control choices and the connected controller, and stores new choices. Each
 * setter writes to desktop first and then calls refresh, which reads the settings back, so what is
 * lit is what was stored; the click message comes last.
 */
#include "game/frontend/controls_settings.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/text.hpp"
#include "game/core/Messages.hpp"
#include "game/core/desktop_settings.hpp"
#include "game/frontend/settings_tabs.hpp"
#include "game/hud/keys_help.hpp"

namespace game {

void controls_settings::refresh() {
    settings_tabs::light(on_screen_choices, int(desktop::on_screen_controls()));
    // The flags become list indexes: off or toggle is entry 0, on or hold is entry 1, so the
    // choice lists must keep that order.
    settings_tabs::light(invert_choices, desktop::invert_y() ? 1 : 0);
    settings_tabs::light(scope_choices, desktop::scope_hold() ? 1 : 0);
    const engine::Input& in = engine::input();
    // Remembered so that update repaints when the connection changes and not every frame.
    pad_shown_ = in.pad_connected();
    if (engine::Text* t = controller_name.get())
        t->text = in.pad_connected() ? in.pad_name() : desktop::translated("NO CONTROLLER");
    if (engine::Text* t = controller_keys.get()) t->text = keys_help::controller_line(in);
}

void controls_settings::set_on_screen_controls(int mode) {
    // Checked before the cast, so only 0, 1 and 2 become an OnScreenControls; other values neither
    // store nor click.
    if (mode < 0 || mode > 2) return;
    desktop::set_on_screen_controls(desktop::OnScreenControls(mode));
    refresh();
    engine::send_to_main_camera(msg::Click);
}

void controls_settings::set_invert_y(int on) {
    desktop::set_invert_y(on != 0);
    refresh();
    engine::send_to_main_camera(msg::Click);
}

void controls_settings::set_scope_hold(int hold) {
    desktop::set_scope_hold(hold != 0);
    refresh();
    engine::send_to_main_camera(msg::Click);
}

void controls_settings::on_enable() { refresh(); }

void controls_settings::update() {
    // A controller plugged in or out while the page shows.
    if (engine::input().pad_connected() != pad_shown_) refresh();
}

const engine::OpTable& controls_settings::operations() const {
    static const engine::OpTable table{
        {"set_on_screen_controls", &controls_settings::set_on_screen_controls},
        {"set_invert_y", &controls_settings::set_invert_y},
        {"set_scope_hold", &controls_settings::set_scope_hold},
    };
    return table;
}

}  // namespace game
