#pragma once
// The map-selection screen's lock looks: map i opens once the global counter reaches 15 x i.

#include <vector>

#include "engine/component.hpp"

namespace game {

class mission_sel_locking : public engine::Component {
public:
    int levels_unlocked = 0;
    std::vector<engine::Ref<engine::GameObject>> mission_locked, mission_unlocked;
    static constexpr int levels_in_mission = 15;

    void on_enable() override;
};

}  // namespace game
