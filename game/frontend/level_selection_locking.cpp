/*
 * Draws the level rows as open buttons or locked placeholders, working from one saved counter that
 * runs across the maps. HelloWorld turns that counter into a count for the selected mission and
 * applies the same count to the rows of all four maps, so each position ends with exactly one of
 * its two looks active. The static helpers change one entry at a time and keep no state of their
 * own, which lets the pager share them.
 */
#include "game/frontend/level_selection_locking.hpp"

#include <string>

#include "engine/anim/animation.hpp"
#include "engine/anim/animator.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/text.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/frontend/LevelUnlockedHandler.hpp"
#include "game/frontend/main_menu_1.hpp"
#include "game/frontend/mission_sel_locking.hpp"
#include "game/localization/Language_Changer_Manager.hpp"
#include "game/localization/TextKeys.hpp"

namespace game {

// Map 0 and an index outside 1 to 3 both get the first pair of arrays, so a wrong index changes
// map 0's row instead of failing.
level_selection_locking::Row& level_selection_locking::unlocked(int map) {
    switch (map) {
        case 1: return unlocked_levels1;
        case 2: return unlocked_levels2;
        case 3: return unlocked_levels3;
        default: return unlocked_levels;
    }
}

level_selection_locking::Row& level_selection_locking::locked(int map) {
    switch (map) {
        case 1: return locked_levels1;
        case 2: return locked_levels2;
        case 3: return locked_levels3;
        default: return locked_levels;
    }
}

// With 15 levels a map and a = 20, mission 0 is already passed and returns 20, which opens all its
// positions; mission 1 returns 20 % 15 = 5; mission 2 returns 0. At a = 15 mission 1 still returns
// 0, so its first level opens at 16.
int level_selection_locking::levels_in_selected_mission(int a) {
    const int L = mission_sel_locking::levels_in_mission;
    const int s = main_menu_1::mission_no;
    const int b = a / L;
    if (b == s) return a % L;
    return b > s ? a : 0;
}

namespace {
void animate(engine::GameObject& o, bool on) {
    if (auto* a = o.get<engine::Animator>()) a->set_enabled(on);
    if (auto* a = o.get<engine::Animation>()) a->set_enabled(on);
}
}  // namespace

void level_selection_locking::set_pulse(engine::GameObject& entry, bool on) {
    animate(entry, on);
    if (auto* first = entry.transform().child(0)) animate(*first, on);
}

std::string level_selection_locking::level_label(int level) {
    return Language_Changer_Manager::translated(text_keys::level_number, std::to_string(level));
}

void level_selection_locking::set_locked_label(engine::GameObject& entry, int level, bool with_prefix) {
    if (auto* label = entry.get_in_children<engine::Text>(true))
        label->text = with_prefix ? level_label(level) : std::to_string(level);
}

void level_selection_locking::set_unlocked(engine::GameObject& entry, int level, const std::string& label) {
    if (auto* handler = entry.get<LevelUnlockedHandler>()) {
        handler->MyLevel = level;
        if (handler->MyText) handler->MyText->text = label;
    }
}

void level_selection_locking::HelloWorld() {
    const int a = engine::prefs().get_int(keys::levels_unlocked);
    levels_unlocked = a;
    mission_selected = main_menu_1::mission_no;
    const int c = levels_in_selected_mission(a);
    const bool tutorial_done = engine::prefs().has(keys::MainTut);
    // Positions run from 1 to 15 and at() throws past the end, so each row needs at least 16
    // entries; entry 0 is left alone.
    for (int i = 1; i <= mission_sel_locking::levels_in_mission; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (c < i) {
            for (int m = 0; m < 4; ++m) {
                set_locked_label(*locked(m).at(k), i, true);
                unlocked(m).at(k)->set_active(false);
            }
        } else {
            for (int m = 0; m < 4; ++m)
                if (auto* h = unlocked(m).at(k)->get<LevelUnlockedHandler>()) h->MyLevel = i;
            for (int m = 0; m < 4; ++m) {
                engine::GameObject& e = *unlocked(m).at(k);
                if (auto* h = e.get<LevelUnlockedHandler>(); h && h->MyText) h->MyText->text = level_label(i);
                e.set_active(true);
                set_pulse(e, false);
            }
            // Open entries have had their pulse turned off above, so only position c gets it back.
            // A passed mission, with c = 20 for example, matches no position and pulses nothing.
            if (i == c && tutorial_done)
                for (int m = 0; m < 4; ++m) set_pulse(*unlocked(m).at(k), true);
        }
        for (int m = 0; m < 4; ++m) locked(m).at(k)->set_active(c < i);
    }
}

const engine::OpTable& level_selection_locking::operations() const {
    static const engine::OpTable table{{"HelloWorld", &level_selection_locking::HelloWorld}};
    return table;
}

}  // namespace game
