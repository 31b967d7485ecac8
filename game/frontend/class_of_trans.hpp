#pragma once
// A list of transforms kept for the scene.

#include <vector>

#include "engine/component.hpp"

namespace game {

class class_of_trans : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> trasn;
};

}  // namespace game
