/*
 * Binds a button to call_listner and chooses the page it opens from the stored answer. The
 * preference is read again at click time, so an answer given after the binding still decides the
 * page.
 */
#include "game/hud/rate_us_check.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/services/links.hpp"

namespace game {

void rate_us_check::start() {
    text = game_object().get_in_children<engine::Text>(true);
    Do_Rate_Us_Things();
}

void rate_us_check::on_enable() {
    text = game_object().get_in_children<engine::Text>(true);
    Do_Rate_Us_Things();
}

void rate_us_check::Do_Rate_Us_Things() {
    const int a = engine::prefs().get_int(keys::yes_no_rate_us, -1);
    if (auto* button = game_object().get<engine::Button>()) {
        // This runs again on each enable, so the old listeners go first; otherwise one click would
        // open the page several times.
        button->on_click.remove_all_listeners();
        button->on_click.add(game_object(), "call_listner");
    }
    // 0 is the stored "no". The default -1 means no answer yet: the icon stays as it is and a
    // click leads to the rating page.
    if (a == 0 && icon) icon->sprite = more_Games;
}

void rate_us_check::call_listner() {
    if (engine::prefs().get_int(keys::yes_no_rate_us, -1) == 0)
        engine::app().open_url(links::more_games_link);
    else
        engine::app().open_url(links::rate_us_link);
}

const engine::OpTable& rate_us_check::operations() const {
    static const engine::OpTable table{
        {"Do_Rate_Us_Things", &rate_us_check::Do_Rate_Us_Things},
        {"call_listner", &rate_us_check::call_listner},
    };
    return table;
}

}  // namespace game
