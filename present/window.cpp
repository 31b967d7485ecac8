#include "present/window.hpp"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "present/gl.hpp"

namespace present {

namespace {
// Video is started once per process and kept: SDL's X11 driver does not like being started
// and stopped repeatedly, and tests open several windows in a row.
bool start_video(std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    auto set = [](const char* name) {
        const char* v = SDL_getenv(name);
        return v && *v;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display (") + SDL_GetError() + ")";
        return false;
    }
    // With no display SDL falls back to drawing off screen, where nobody sees the game. That
    // counts as no display unless it was asked for by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display (set DISPLAY or WAYLAND_DISPLAY to play in a window)";
        return false;
    }
    return true;
}

// A stored place is used only when a good part of the window lands on a screen that is there
// now (the screen it was on may be gone), and at a size that fits it.
bool window_on_a_screen(const engine::WindowPlacement& p) {
    if (p.width < 320 || p.height < 180 || p.width > 16384 || p.height > 16384) return false;
    const int screens = SDL_GetNumVideoDisplays();
    for (int i = 0; i < screens; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        const SDL_Rect window{p.x, p.y, p.width, p.height};
        SDL_Rect overlap;
        if (SDL_IntersectRect(&bounds, &window, &overlap) && overlap.w >= 100 && overlap.h >= 100 &&
            p.width <= bounds.w && p.height <= bounds.h)
            return true;
    }
    return false;
}
}  // namespace

WindowConfig window_config(const engine::Display& display) {
    WindowConfig c;
    c.width = display.settings().width;
    c.height = display.settings().height;
    c.fullscreen = display.settings().fullscreen;
    c.vsync = display.settings().vsync;
    c.placement = display.restore_placement;
    return c;
}

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string& error) {
    if (!start_video(error)) return nullptr;
#if defined(__GLIBC__)
    // A software GL frees megabytes of its frame's work and takes them again in the next frame;
    // by default the C library hands them back to the system each time and faults them in again
    // (thousands of page faults a frame with 200 soldiers). Kept, they cost no more than the peak.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    int width = config.width > 0 ? config.width : 1280, height = config.height > 0 ? config.height : 720;
    if (config.placement && window_on_a_screen(*config.placement)) {
        x = config.placement->x;
        y = config.placement->y;
        width = config.placement->width;
        height = config.placement->height;
    }
    w->window_ = SDL_CreateWindow(config.title.c_str(), x, y, width, height, flags);
    if (!w->window_) {
        error = std::string("cannot create the window (") + SDL_GetError() + ")";
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return nullptr;
    }
    int major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    w->gl_version_ = version ? version : "?";
    w->gl_renderer_ = renderer ? renderer : "?";
    if (major * 10 + minor < 33) {
        error = "OpenGL " + w->gl_version_ + " is older than 3.3";
        return nullptr;
    }
    w->vsync_ = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!w->vsync_) SDL_GL_SetSwapInterval(0);
    if (config.fullscreen) w->set_fullscreen(true);
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

int Window::point_width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::point_height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

bool Window::set_fullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen_ = on;
        return true;
    }
    note_ = std::string("window: full screen is not available (") + SDL_GetError() + ")";
    return false;
}

void Window::apply(const engine::VideoSettings& v) {
    if (v.fullscreen != fullscreen_) set_fullscreen(v.fullscreen);
    if (!fullscreen_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w != v.width || h != v.height) SDL_SetWindowSize(window_, v.width, v.height);
    }
    if (v.vsync != vsync_) {
        // Some drivers have no vsync; the window then stays without it.
        if (SDL_GL_SetSwapInterval(v.vsync ? 1 : 0) == 0) vsync_ = v.vsync;
        else note_ = std::string("window: vsync cannot be switched (") + SDL_GetError() + ")";
    }
}

engine::WindowPlacement Window::placement() const {
    engine::WindowPlacement p;
    SDL_GetWindowPosition(window_, &p.x, &p.y);
    SDL_GetWindowSize(window_, &p.width, &p.height);
    return p;
}

engine::WindowSize Window::desktop_size() const {
    SDL_DisplayMode mode;
    const int screen = SDL_GetWindowDisplayIndex(window_);
    if (screen < 0 || SDL_GetDesktopDisplayMode(screen, &mode) != 0) return {};
    return {mode.w, mode.h};
}

void Window::set_size(int width, int height) {
    if (fullscreen_) set_fullscreen(false);
    SDL_SetWindowSize(window_, width, height);
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace present
