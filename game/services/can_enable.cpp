#include "game/services/can_enable.hpp"

#include "engine/runtime.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/services/read_date.hpp"

namespace game {

void can_enable::check() {
    if (!engine::app().internet_reachable()) {
        game_object().set_active(false);
    } else if (is_remove_button) {
        if (engine::prefs().get_int(keys::RemoveAds) == 1) game_object().set_active(false);
    } else if (read_date::MyAdSettingValue == 0) {
        game_object().set_active(false);
    } else {
        // A removal bought in an earlier run holds for every advert item, not only for those
        // on screen when it was bought.
        disable_obj();
    }
}

void can_enable::disable_obj() {
    if (engine::prefs().get_int(keys::RemoveAds) == 1) game_object().set_active(false);
}

const engine::OpTable& can_enable::operations() const {
    static const engine::OpTable table{
        {"disable_obj", &can_enable::disable_obj},
    };
    return table;
}

}  // namespace game
