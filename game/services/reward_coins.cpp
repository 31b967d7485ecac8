/*
 * Swaps the reward panel for whichever menu page is open and swaps it back on OK. Enabling closes
 * the open page and keeps it in prev_panel; ok_pressed() reopens that page and refreshes the
 * balances.
 */
#include "game/services/reward_coins.hpp"

#include "engine/runtime.hpp"
#include "game/core/Messages.hpp"
#include "game/core/Tags.hpp"
#include "game/core/preloadingscene.hpp"

namespace game {

void reward_coins::on_enable() {
    if (auto* ads = engine::find_with_tag(tags::ads_obj)) ads_obj = ads;
    // If several pages are active all close, and the last in this order is remembered; if none is,
    // prev_panel keeps its earlier value.
    for (auto* page : {&main_menu_panel, &setting_menu_panel, &level_selection_panel, &character_Selection}) {
        if (*page && (*page)->active_self()) {
            (*page)->set_active(false);
            prev_panel = *page;
        }
    }
}

void reward_coins::ok_pressed() {
    game_object().set_active(false);
    if (prev_panel) prev_panel->set_active(true);
    refresh_show_values();  // a reward may have changed the balance on the page that returns
    engine::send_to_main_camera(msg::Click);
}

const engine::OpTable& reward_coins::operations() const {
    static const engine::OpTable table{
        {"set_prev_panel", &reward_coins::set_prev_panel},
        {"ok_pressed", &reward_coins::ok_pressed},
        {"Show_Banner", &reward_coins::Show_Banner},
        {"Hide_Banner", &reward_coins::Hide_Banner},
    };
    return table;
}

}  // namespace game
