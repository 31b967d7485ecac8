#pragma once
// A 2D body for interface items. The interface lists only need their 2D boxes to be found and
// measured, so these bodies are not moved by any simulation: they mark how the object would take
// part (kinematic or dynamic), and a body with `simulated` off takes its colliders out of every
// 2D query.

#include "engine/component.hpp"

namespace engine {

class Rigidbody2D : public Component {
public:
    bool is_kinematic = false;
    bool simulated = true;
};

}  // namespace engine
