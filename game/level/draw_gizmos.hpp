#pragma once
// A level design marker: a sphere of `size` in `color` for the level designer's view; nothing
// in the running game.

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace game {

class draw_gizmos : public engine::Component {
public:
    engine::Vec4 color{1, 1, 1, 1};
    float size = 0.4f;
};

}  // namespace game
