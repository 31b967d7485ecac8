/*
 * Switches its own object off at a setting of 1 or less; nothing here switches it on again.
 */
#include "game/services/AdLabel.hpp"

#include "game/services/read_date.hpp"

namespace game {

void AdLabel::check() {
    if (read_date::MyAdSettingValue <= 1) game_object().set_active(false);
}

}  // namespace game
