#pragma once
// Windowed play: the window, the 3D scene, the interface, input and sound for one runtime.
// The loop around it (app/window_loop) polls, runs a frame, presents and paces.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "present/letterbox.hpp"
#include "present/window.hpp"

namespace engine {
class Runtime;
}

namespace present {

class SceneRenderer;
class SceneDraw;
class UiPainter;
class UiRenderer;
class SoundDevice;
class InputFeeder;
class EffectSystem;
class Gamepads;
class PictureStudio;
struct Image;

struct FrameStats {
    double scene_build_ms = 0;  // CPU time gathering the 3D draw data
    double ui_build_ms = 0;     // CPU time painting the interface draw list
    double pictures_ms = 0;     // photographing 3D sets for the interface (the first frames of a menu)
    double render_ms = 0;       // CPU time issuing GL (software GL rasterises here too)
    double swap_ms = 0;         // showing the frame (a software GL finishes drawing here)
    int scene_draw_calls = 0;
    int ui_draw_calls = 0;
    std::size_t parts = 0;   // shapes and models drawn
    std::size_t particles = 0;
    int draw_calls() const { return scene_draw_calls + ui_draw_calls; }
};

class Presenter {
public:
    // Opens the window and everything drawn in it. Returns nullptr with a one-line `error`
    // when there is no display, no window or no OpenGL 3.3; sound falls back by itself.
    static std::unique_ptr<Presenter> open(engine::Runtime& runtime, const WindowConfig& config, std::string& error);
    ~Presenter();

    // Feeds the window's pending events to the engine (input, controllers, F11, resizes, moves,
    // focus, pointer capture) and takes up changed display settings.
    // Returns false once the window was closed.
    bool poll();
    // Draws the runtime's current state and shows it.
    void present();
    // Draws the current state and writes it as a PNG (the whole window).
    bool screenshot(const std::filesystem::path& file, std::string& error);
    // Draws the current state and reads it back (for tests).
    Image capture();

    const FrameStats& stats() const { return stats_; }
    Window& window() { return *window_; }
    const Viewport& viewport() const { return viewport_; }
    SoundDevice& sound() { return *sound_; }
    UiPainter& painter() { return *painter_; }
    const SceneDraw& scene() const { return *scene_draw_; }
    const EffectSystem& effects() const { return *effects_; }

private:
    explicit Presenter(engine::Runtime& runtime);
    void update_view();
    void draw();
    void report_placement();
    // Takes up a change of the display settings (full screen, size, vsync).
    void apply_display();
    engine::Runtime& runtime_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<SceneDraw> scene_draw_;
    std::unique_ptr<SceneRenderer> scene_renderer_;
    std::unique_ptr<EffectSystem> effects_;
    std::unique_ptr<PictureStudio> studio_;
    std::unique_ptr<UiPainter> painter_;
    std::unique_ptr<UiRenderer> ui_renderer_;
    std::unique_ptr<SoundDevice> sound_;
    std::unique_ptr<InputFeeder> feeder_;
    std::unique_ptr<Gamepads> gamepads_;
    std::uint64_t applied_generation_ = 0;
    Viewport viewport_;
    FrameStats stats_;
    bool pointer_captured_ = false;
    double effects_clock_ = -1;
};

}  // namespace present
