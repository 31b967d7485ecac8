#pragma once
// Which level buttons of the four maps show as open or locked. Each map has a pair of arrays
// indexed by level position: the unlocked buttons (with a LevelUnlockedHandler) and the locked
// placeholders (with a text label among their children). The first child of each entry holds
// a second animation; the newest open level pulses with both.

#include <string>
#include <vector>

#include "engine/component.hpp"

namespace game {

class level_selection_locking : public engine::Component {
public:
    using Row = std::vector<engine::Ref<engine::GameObject>>;
    int mission_selected = 0;
    int levels_unlocked = 1;
    Row unlocked_levels, locked_levels, unlocked_levels1, locked_levels1, unlocked_levels2, locked_levels2,
        unlocked_levels3, locked_levels3;

    // The full refresh of all four maps from the global counter.
    void HelloWorld();

    Row& unlocked(int map);
    Row& locked(int map);
    // The highest open level of the selected mission for global counter `a`.
    static int levels_in_selected_mission(int a);

    // Helpers shared with the pager.
    static void set_pulse(engine::GameObject& entry, bool on);
    // "LEVEL " and the number, in the language of the moment.
    static std::string level_label(int level);
    static void set_locked_label(engine::GameObject& entry, int level, bool with_prefix);
    static void set_unlocked(engine::GameObject& entry, int level, const std::string& label);

    const engine::OpTable& operations() const override;
};

}  // namespace game
