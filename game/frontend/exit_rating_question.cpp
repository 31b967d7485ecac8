/*
 * Swaps the exit prompt for the question; a missing key also reads as -1, so it asks.
 */
#include "game/frontend/exit_rating_question.hpp"

#include "engine/runtime.hpp"
#include "game/core/PrefKeys.hpp"

namespace game {

void exit_rating_question::on_enable() {
    if (!want_to_rate || engine::prefs().get_int(keys::yes_no_rate_us, -1) != -1) return;
    game_object().set_active(false);
    want_to_rate->set_active(true);
}

}  // namespace game
