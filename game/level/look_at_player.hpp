#pragma once
// Turns its object a tenth of the way towards the player every frame.

#include "engine/component.hpp"

namespace game {

class look_at_player : public engine::Component {
public:
    engine::Ref<engine::GameObject> player;  // the object tagged "Player"
    void start() override;
    void update() override;
};

}  // namespace game
