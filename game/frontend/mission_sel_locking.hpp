#pragma once
// The map-selection screen's lock looks: map 0 is always open, and each later map opens once
// every level of the map before it has been won (see game/core/level_progress.hpp).

#include <vector>

#include "engine/component.hpp"

namespace game {

class mission_sel_locking : public engine::Component {
public:
    // A copy of the overall counter, taken when the screen is shown.
    int levels_unlocked = 0;
    // Entry i: the open and the locked look of map i.
    std::vector<engine::Ref<engine::GameObject>> mission_locked, mission_unlocked;
    static constexpr int levels_in_mission = 15;

    void on_enable() override;
};

}  // namespace game
