#pragma once
// A fast spinner: 1000 degrees a second about z.

#include "engine/component.hpp"

namespace game {

class Rotate : public engine::Component {
public:
    void update() override;
};

}  // namespace game
