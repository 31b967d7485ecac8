#include "present/window.hpp"

#include <SDL.h>

#include <cstdio>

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
}  // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string& error) {
    if (!start_video(error)) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  config.width > 0 ? config.width : 1280, config.height > 0 ? config.height : 720,
                                  flags);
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
    SDL_GL_SetSwapInterval(0);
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

void Window::set_fullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    else std::fprintf(stderr, "window: full screen is not available (%s)\n", SDL_GetError());
}

void Window::set_size(int width, int height) {
    if (fullscreen_) set_fullscreen(false);
    SDL_SetWindowSize(window_, width, height);
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace present
