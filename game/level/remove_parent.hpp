#pragma once
// Detaches its object from the parent when it starts, keeping its place in the world.

#include "engine/component.hpp"
#include "engine/game_object.hpp"

namespace game {

class remove_parent : public engine::Component {
public:
    void start() override { transform().set_parent(nullptr, true); }
};

}  // namespace game
