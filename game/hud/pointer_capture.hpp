#pragma once
// Mouse look in the window: the level captures the pointer while it is being played and lets
// it go whenever play stops, so the interface can be clicked again.
//
// Captured when play begins or comes back (start, resume, a panel closed) and on a click into
// the level view that no control took. Let go on the "free_pointer" action (Tab), on Esc, while
// paused, while a panel is over the level, at the level's end and when the scene goes; the
// window lets go by itself when it loses focus, and a click into the view takes it back. Only
// where the input has a pointer to capture (a window): headless runs never capture.
//
// Pausing: Esc or the "pause" action (P, a controller's Start) presses the pause button while
// playing, and the pause panel's resume button while paused (so does a controller's B); the
// window losing the focus during play presses the pause button too. While the level is played
// the interface's key focus is suspended: the arrows walk.

#include <vector>

#include "engine/component.hpp"

namespace engine {
class Button;
}

namespace game {

class InGameGUI;
class GameManager;
class game_starter;

class pointer_capture : public engine::Component {
public:
    engine::Ref<InGameGUI> gui;
    engine::Ref<GameManager> manager;
    engine::Ref<game_starter> starter;
    engine::Ref<engine::Button> pause_button;   // pressed by Esc while playing
    engine::Ref<engine::Button> resume_button;  // pressed by Esc while paused
    // Panels over the level: while one is shown the pointer stays free.
    std::vector<engine::Ref<engine::GameObject>> panels;

    // The level is in play: started, running, not paused or ended, no panel over it.
    bool playing() const;

    void update() override;
    void on_disable() override;

private:
    void capture(bool on);
    bool panel_up(const engine::GameObject* except) const;
    bool was_playing_ = false;
    bool press_on_view_ = false;  // the left button went down on the level view itself
};

}  // namespace game
