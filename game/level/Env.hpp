#pragma once
// The spawn points of one environment (index = map number).

#include <vector>

#include "engine/game_object.hpp"

namespace game {

struct Env {
    std::vector<engine::Ref<engine::GameObject>> SpawiningPoints;       // player and assault soldiers
    std::vector<engine::Ref<engine::GameObject>> SniperSpawningPoints;  // snipers
};

}  // namespace game
