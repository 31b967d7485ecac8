/*
 * Enabling starts a coroutine and disabling stops it, and the tutorial key is read when the wait
 * ends, not when it starts.
 */
#include "game/level/DisableAfterTime.hpp"

#include "engine/runtime.hpp"
#include "game/core/PrefKeys.hpp"

namespace game {

void DisableAfterTime::on_enable() { start_routine(hide_later()); }

void DisableAfterTime::on_disable() { stop_all_routines(); }

engine::Routine DisableAfterTime::hide_later() {
    co_await engine::wait_real_seconds(3);
    if (engine::prefs().has(keys::TutFirstLevel)) game_object().set_active(false);
}

}  // namespace game
