#pragma once
// Detaches its object from its parent when created, keeping its world placement.

#include "engine/component.hpp"

namespace game {

class disbale_parent : public engine::Component {
public:
    void awake() override;
};

}  // namespace game
