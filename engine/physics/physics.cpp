#include "engine/physics/physics.hpp"

namespace engine {

Physics::Physics(Runtime& runtime) : runtime_(runtime) {}
Physics::~Physics() = default;
void Physics::step(float) {}

}  // namespace engine
