#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, resizable, full-screen on demand,
// opened where it was last (when that is still on a screen). Frames are paced by the caller;
// the swap waits for the display only with vsync on.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/display.hpp"

struct SDL_Window;

namespace present {

struct WindowConfig {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = false;
    // Where the window opens and its size; centred at width x height when unset or off screen.
    std::optional<engine::WindowPlacement> placement;
    std::string title = "Waveshooter";
};

// The window a player's settings ask for: their size, full screen and vsync, where it was last.
WindowConfig window_config(const engine::Display& display);

class Window {
public:
    // Opens the window. On failure returns nullptr and sets `error` to one line: no display,
    // no window, no GL context, or a GL older than 3.3.
    static std::unique_ptr<Window> open(const WindowConfig& config, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    void* gl_context() const { return context_; }
    // Drawable size in pixels (may differ from the window size on high-density screens).
    int width() const;
    int height() const;
    // Window size in window points (mouse coordinates use these).
    int point_width() const;
    int point_height() const;
    bool fullscreen() const { return fullscreen_; }
    // False (with a note) where the system refuses.
    bool set_fullscreen(bool on);
    bool toggle_fullscreen() { return set_fullscreen(!fullscreen_); }
    // Full screen, the window's size and vsync as the settings say.
    void apply(const engine::VideoSettings& settings);
    bool vsync() const { return vsync_; }
    // Where the window is on the desktop, in window points.
    engine::WindowPlacement placement() const;
    // The size of the desktop the window is on.
    engine::WindowSize desktop_size() const;
    // What went wrong in the last change the system refused ("" when nothing did); taken once.
    std::string take_note() { return std::exchange(note_, {}); }
    // Asks for a window of `width` x `height` points (out of full screen).
    void set_size(int width, int height);
    void swap();
    const std::string& gl_version() const { return gl_version_; }
    const std::string& gl_renderer() const { return gl_renderer_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = false;
    std::string note_;
    std::string gl_version_, gl_renderer_;
};

}  // namespace present
