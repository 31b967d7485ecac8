#pragma once
// A hint that goes away by itself: 3 s of real time after it is shown (also while paused) its
// object is hidden, except in the tutorial level ("TutFirstLevel" missing), where it stays.
// Hiding it earlier cancels the wait; showing it again starts a fresh one.

#include "engine/component.hpp"
#include "engine/routine.hpp"

namespace game {

class DisableAfterTime : public engine::Component {
public:
    void on_enable() override;
    void on_disable() override;

private:
    engine::Routine hide_later();
};

}  // namespace game
