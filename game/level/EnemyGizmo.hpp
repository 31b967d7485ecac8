#pragma once
// A level-design marker: where levels are laid out it stands for a sphere of radius `size` in
// `color` at its object; the running game does nothing with it.

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace game {

class EnemyGizmo : public engine::Component {
public:
    engine::Ref<engine::GameObject> WayPoints;  // the waypoint group it belongs to
    engine::Vec4 color{1, 1, 1, 1};
    float size = 0.4f;
};

}  // namespace game
