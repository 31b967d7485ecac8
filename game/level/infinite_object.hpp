#pragma once
// One object for the whole process: the first one survives scene loads, later copies (the
// scene built again) remove themselves at once.

#include "engine/component.hpp"

namespace game {

class infinite_object : public engine::Component {
public:
    static bool objCreated;
    void awake() override;
};

}  // namespace game
