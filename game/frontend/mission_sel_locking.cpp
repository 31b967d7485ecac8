#include "game/frontend/mission_sel_locking.hpp"

#include "engine/runtime.hpp"
#include "game/core/PrefKeys.hpp"

namespace game {

void mission_sel_locking::on_enable() {
    levels_unlocked = engine::prefs().get_int(keys::levels_unlocked);
    const int q = levels_unlocked / levels_in_mission;
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const bool open = i <= q;
        if (k < mission_unlocked.size() && mission_unlocked[k]) mission_unlocked[k]->set_active(open);
        if (k < mission_locked.size() && mission_locked[k]) mission_locked[k]->set_active(!open);
        engine::send_to_main_camera("Click");
    }
}

}  // namespace game
