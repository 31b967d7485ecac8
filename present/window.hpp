#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, resizable, full-screen on demand.
// Frames are paced by the caller; the swap never waits for the display (no vsync).

#include <memory>
#include <string>

struct SDL_Window;

namespace present {

struct WindowConfig {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string title = "Waveshooter";
};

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
    void set_fullscreen(bool on);
    void toggle_fullscreen() { set_fullscreen(!fullscreen_); }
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
    std::string gl_version_, gl_renderer_;
};

}  // namespace present
