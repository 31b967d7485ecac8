#pragma once
// A rocket: faces its target point, flies to it at 50 units/s and, on arrival at an enemy (or
// at flesh or dirt), sets off the explosive on its own object. A rocket without a target (the
// zero point) is removed at once; every rocket is removed 2 s after it appeared.

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace game {

class RocketMovementController : public engine::Component {
public:
    engine::Vec3 target{0};
    engine::Ref<engine::GameObject> target_object;

    void start() override;
    void update() override;

    static constexpr float speed = 50;
};

}  // namespace game
