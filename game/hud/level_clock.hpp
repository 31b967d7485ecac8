#pragma once
// The level scene's clock and counters for the interface (scene content, not an interface
// component of its own): each frame it lowers the interface's `time_remain` by the frame's
// game time (so it stands still while paused), never below 0, and refreshes the timer; the
// kill counter is refreshed (after the frame's other work) in the frame a kill is counted. It stops once the level has ended.

#include "engine/component.hpp"

namespace game {

class InGameGUI;

class level_clock : public engine::Component {
public:
    engine::Ref<InGameGUI> gui;

    void start() override;
    void update() override;
    void late_update() override;

private:
    int shown_kills_ = -1;
    int shown_head_shots_ = -1;
};

}  // namespace game
