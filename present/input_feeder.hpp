#pragma once
// Turns the window's mouse and keyboard events into the engine's input: the left button is
// finger 0 (began, moved, stationary, ended) and the pointer-event source, the buttons and keys
// are held/down/up, mouse movement feeds the "Mouse X" / "Mouse Y" axes, and a release clicks
// the immediate-mode button under it. With the pointer captured, presses land at the centre
// of the screen (the crosshair), as the pointer is hidden there.

#include "engine/input.hpp"
#include "present/letterbox.hpp"

union SDL_Event;

namespace engine {
class Gui;
}

namespace present {

class InputFeeder {
public:
    // "Mouse X" / "Mouse Y" per pixel of movement (mouse look turns by degrees per pixel).
    static constexpr float kAxisPerPixel = 1.0f;

    // Where the game's picture lies in the window, for mapping pointer positions.
    void set_view(const Viewport& viewport, int drawable_height, engine::Vec2 pixel_ratio);
    // Feeds one event; returns true when it was input (mouse, keyboard, focus).
    bool handle(const SDL_Event& event, engine::Input& input, engine::Gui& gui);
    // The window lost focus: nothing stays held, and the pointer is let go.
    void release_all(engine::Input& input);

    engine::Vec2 to_screen(engine::Vec2 window_point) const;

private:
    engine::Vec2 press_point(engine::Vec2 window_point, const engine::Input& input) const;
    Viewport viewport_{0, 0, 1280, 720};
    int drawable_height_ = 720;
    engine::Vec2 pixel_ratio_{1, 1};
};

// The engine key for an SDL scancode (Key::none for keys the game does not use).
engine::Key key_for_scancode(int scancode);

}  // namespace present
