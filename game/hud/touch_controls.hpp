#pragma once
// The level's touch-only controls (the stick, FIRE, SCOPE, JUMP, CROUCH, SWITCH) show while a
// finger plays and hide while the mouse and keys or a controller do, whose keys do their jobs
// then; the setting "on-screen controls" can keep them always on or always off instead. The
// first touch brings them back at once.
//
// Each control is a canvas of its own that this switches: hidden, it is neither drawn nor
// pressed, and keeps its place and its active state, which the level's steps (the tutorial)
// go on switching as before.

#include <vector>

#include "engine/component.hpp"

namespace engine {
class Canvas;
}

namespace game {

class touch_controls : public engine::Component {
public:
    std::vector<engine::Ref<engine::Canvas>> controls;

    // What the setting and the device in use ask for now.
    static bool wanted();
    bool shown() const { return shown_; }

    void start() override;
    void update() override;

private:
    void apply(bool show);
    bool shown_ = true;
};

}  // namespace game
