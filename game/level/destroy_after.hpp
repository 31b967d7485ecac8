#pragma once
// Removes its object `destroy_time` seconds (game time) after it starts.

#include "engine/component.hpp"

namespace game {

class destroy_after : public engine::Component {
public:
    int destroy_time = 0;
    void start() override;
};

}  // namespace game
