/*
 * Runs the windowed side of one runtime: takes in SDL events, keeps the window and the display
 * settings in step, and draws, shows or reads back frames. open builds the pieces in a fixed
 * order, since the renderers need the window's GL context and update_view needs the feeder. In a
 * frame, poll feeds events and settles the viewport, then present draws and swaps. The viewport,
 * the effects clock and the timings in stats_ carry over between these calls.
 */
#include "present/presenter.hpp"

#include <SDL.h>
#include <imgui.h>

#include <chrono>

#include "engine/audio.hpp"
#include "engine/gui.hpp"
#include "engine/runtime.hpp"
#include "engine/render/effects.hpp"
#include "engine/render/quality.hpp"
#include "present/effect_system.hpp"
#include "present/gamepads.hpp"
#include "present/input_feeder.hpp"
#include "present/picture_studio.hpp"
#include "present/scene_draw.hpp"
#include "present/scene_renderer.hpp"
#include "present/screenshot.hpp"
#include "present/sound_device.hpp"
#include "present/ui_painter.hpp"
#include "present/ui_renderer.hpp"
#include "present/gl.hpp"

namespace present {

namespace {
double ms_since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}
}  // namespace

Presenter::Presenter(engine::Runtime& runtime) : runtime_(runtime) {}

// An early return drops the half-built object, so the destructor has to cope with members that are
// still null. Failures of the window and the two renderers end the opening, while controllers and
// sound just leave a note in the log.
std::unique_ptr<Presenter> Presenter::open(engine::Runtime& runtime, const WindowConfig& config, std::string& error) {
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    std::unique_ptr<Presenter> p(new Presenter(runtime));
    p->window_ = Window::open(config, error);
    if (!p->window_) return nullptr;
    p->scene_draw_ = std::make_unique<SceneDraw>();
    p->scene_renderer_ = std::make_unique<SceneRenderer>();
    p->effects_ = std::make_unique<EffectSystem>();
    p->studio_ = std::make_unique<PictureStudio>();
    if (!p->scene_renderer_->init(error, runtime.content_dir(), &runtime.log(), engine::stored_quality(runtime.prefs()))) {
        error = "the 3D renderer could not start: " + error;
        return nullptr;
    }
    p->painter_ = std::make_unique<UiPainter>();
    p->painter_->init(runtime.content_dir(), runtime.log());
    p->painter_->font_atlas();  // makes the painter's context current for the back end
    p->ui_renderer_ = std::make_unique<UiRenderer>();
    if (!p->ui_renderer_->init(error)) {
        error = "the interface renderer could not start: " + error;
        return nullptr;
    }
    p->feeder_ = std::make_unique<InputFeeder>();
    runtime.input().set_pointer_lock_available(true);
    // A desktop: the mouse and the keys are in use until a finger or a controller says otherwise.
    runtime.input().set_device(engine::InputDevice::mouse_keyboard);
    p->gamepads_ = std::make_unique<Gamepads>();
    if (std::string pad_note; !p->gamepads_->start(pad_note)) runtime.log().write(pad_note);
    engine::Display& display = runtime.display();
    display.set_has_window(true);
    display.set_focused(true);
    display.set_desktop_size(p->window_->desktop_size());
    // The window was just made from config, so the present generation counts as applied and the
    // next poll does not apply it again unless the settings change.
    p->applied_generation_ = display.generation();
    p->report_placement();
    p->sound_ = std::make_unique<SoundDevice>();
    std::string note = p->sound_->open();
    if (!note.empty()) runtime.log().write(note);
    runtime.log().write("window: " + std::to_string(p->window_->width()) + "x" + std::to_string(p->window_->height()) +
                        ", OpenGL " + p->window_->gl_version() + " (" + p->window_->gl_renderer() + ")");
    // Comes after the feeder is made, because update_view hands it the viewport.
    p->update_view();
    return p;
}

// GL objects must go while the context lives. window_ is declared before the other owned members,
// so it is destroyed after them; what needs more than that order is released by hand here.
Presenter::~Presenter() {
    studio_.reset();  // its frame buffer goes while the context is current
    runtime_.display().set_has_window(false);
    runtime_.display().set_focused(true);
    if (painter_) painter_->font_atlas();  // the back end shuts down inside its own context
    ui_renderer_.reset();
    if (window_ && pointer_captured_) SDL_SetRelativeMouseMode(SDL_FALSE);
    // feeder_ is made just before open offers pointer lock, so its presence tells whether there is
    // an offer to take back.
    if (feeder_) {
        runtime_.input().set_pointer_lock_available(false);
        runtime_.input().set_pointer_locked(false);
    }
}

// Gives the input and the interface the letterboxed area as their screen, not the whole window.
void Presenter::update_view() {
    int w = window_->width(), h = window_->height();
    viewport_ = letterbox(w, h);
    // Pixels per window point: 2560 pixels over 1280 points give 2. A window without size falls
    // back to 1 instead of dividing by zero.
    engine::Vec2 ratio(window_->point_width() > 0 ? float(w) / float(window_->point_width()) : 1.0f,
                       window_->point_height() > 0 ? float(h) / float(window_->point_height()) : 1.0f);
    feeder_->set_view(viewport_, h, ratio);
    engine::Vec2 screen(float(viewport_.w), float(viewport_.h));
    runtime_.input().set_screen_size(screen);
    runtime_.gui().screen_size = screen;
}

void Presenter::report_placement() {
    // Full screen says nothing of where the window goes when it comes back.
    if (window_->fullscreen()) return;
    runtime_.display().report_placement(window_->placement());
}

void Presenter::apply_display() {
    engine::Display& display = runtime_.display();
    // The generation works as a change stamp, so poll can call here every time at the cost of one
    // comparison.
    if (display.generation() == applied_generation_) return;
    applied_generation_ = display.generation();
    window_->apply(display.settings());
    if (std::string note = window_->take_note(); !note.empty()) runtime_.log().write(note);
    display.set_desktop_size(window_->desktop_size());
    update_view();
}

// Empties the queue even after a quit event, so the events behind it still reach the engine, then
// settles display, viewport, placement and pointer capture.
bool Presenter::poll() {
    bool open = true;
    engine::Display& display = runtime_.display();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        // Key repeats are left out, or holding F11 would flip the mode over and over.
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
            // Through the settings, so the choice is stored like the settings panel's.
            engine::VideoSettings v = display.settings();
            v.fullscreen = !window_->fullscreen();
            display.change(v);
            apply_display();
        }
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    update_view();
                    report_placement();
                    break;
                case SDL_WINDOWEVENT_MOVED: report_placement(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: display.set_focused(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: display.set_focused(false); break;
                default: break;
            }
        }
        // The controllers get the first look at an event; one they take does not reach the feeder.
        if (!gamepads_->handle(e, runtime_.input())) feeder_->handle(e, runtime_.input(), runtime_.gui());
    }
    apply_display();
    update_view();
    // Not every window manager says when it moved the window: what is reported is checked here
    // too (Display passes on a change only).
    report_placement();
    // Capture the pointer while the game asks for mouse look.
    bool want = runtime_.input().pointer_locked();
    if (want != pointer_captured_) {
        // Where capture is unavailable (some virtual displays) look still works by motion.
        SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE);
        // Remembers the request and not SDL's answer, so a refused capture is not tried again each
        // frame.
        pointer_captured_ = want;
    }
    return open;
}

// Shared by present and capture, which decide about the swap themselves. It refreshes everything
// in stats_ except swap_ms.
void Presenter::draw() {
    auto t0 = std::chrono::steady_clock::now();
    const engine::Quality quality = engine::stored_quality(runtime_.prefs());
    scene_draw_->build(runtime_, viewport_.h > 0 ? float(viewport_.w) / float(viewport_.h) : 16.0f / 9.0f, quality);
    // Effects move on by the game's time since the last picture (none while paused).
    const double now = runtime_.time().time();
    // The clock starts at -1, so the first picture moves effects by nothing, and the same holds
    // when game time jumps back. Going from 10.00 to 10.02 gives a step of 0.02.
    float dt = effects_clock_ < 0 || now < effects_clock_ ? 0.0f : float(now - effects_clock_);
    effects_clock_ = now;
    // The third column of the inverted view is the camera's z axis in the world, which is forward
    // in a left-handed view.
    engine::Vec3 forward = glm::inverse(scene_draw_->view)[2];
    effects_->update(dt, engine::effects(), scene_draw_->eye, forward, quality, scene_draw_->trails);
    effects_->gather();
    stats_.scene_build_ms = ms_since(t0);
    stats_.parts = scene_draw_->part_count() + scene_draw_->model_instance_count();
    stats_.particles = effects_->live();
    stats_.pictures_ms = 0;
    // Pictures are taken before the interface that shows them is painted, and before the window's
    // own viewport is set below.
    if (!scene_draw_->stages.empty()) {
        auto tp = std::chrono::steady_clock::now();
        studio_->shoot(runtime_, scene_draw_->stages, *scene_renderer_, *painter_);
        stats_.pictures_ms = ms_since(tp);
    }

    // The painter was handed to the studio above, so its context is made current again before the
    // back end starts a frame.
    painter_->font_atlas();
    ui_renderer_->new_frame();
    auto t1 = std::chrono::steady_clock::now();
    painter_->paint(runtime_, viewport_, window_->width(), window_->height());
    stats_.ui_build_ms = ms_since(t1);

    auto t2 = std::chrono::steady_clock::now();
    // Bars first, then the game picture inside them.
    glViewport(0, 0, window_->width(), window_->height());
    // glClear obeys the scissor box, so a leftover one would keep old pixels in the bars.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    stats_.scene_draw_calls = scene_renderer_->draw(*scene_draw_, viewport_, effects_.get(), float(runtime_.time().time()));
    stats_.ui_draw_calls = ui_renderer_->render(painter_->draw_data(), painter_->textures());
    stats_.render_ms = ms_since(t2);
}

// Sound is updated here and not in draw, so taking a capture leaves it alone.
void Presenter::present() {
    draw();
    sound_->update(runtime_.audio(), runtime_.time().real_time(), camera_listener(runtime_));
    auto t = std::chrono::steady_clock::now();
    window_->swap();
    stats_.swap_ms = ms_since(t);
}

// Reads before the swap, since a swap leaves the back buffer undefined. The effects clock moves on
// here as in any other draw.
Image Presenter::capture() {
    draw();
    glFinish();
    return read_framebuffer(window_->width(), window_->height());
}

bool Presenter::screenshot(const std::filesystem::path& file, std::string& error) {
    Image img = capture();
    window_->swap();
    return write_png(img, file, error);
}

}  // namespace present
