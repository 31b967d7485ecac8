#include "present/input_feeder.hpp"

#include <SDL.h>

#include "engine/gui.hpp"

namespace present {

using engine::Key;
using engine::Vec2;

Key key_for_scancode(int scancode) {
    switch (scancode) {
        case SDL_SCANCODE_W: return Key::w;
        case SDL_SCANCODE_A: return Key::a;
        case SDL_SCANCODE_S: return Key::s;
        case SDL_SCANCODE_D: return Key::d;
        case SDL_SCANCODE_Q: return Key::q;
        case SDL_SCANCODE_E: return Key::e;
        case SDL_SCANCODE_R: return Key::r;
        case SDL_SCANCODE_F: return Key::f;
        case SDL_SCANCODE_SPACE: return Key::space;
        case SDL_SCANCODE_LSHIFT: return Key::left_shift;
        case SDL_SCANCODE_LALT: return Key::left_alt;
        case SDL_SCANCODE_LCTRL: return Key::left_ctrl;
        case SDL_SCANCODE_TAB: return Key::tab;
        case SDL_SCANCODE_ESCAPE: return Key::escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::enter;
        case SDL_SCANCODE_UP: return Key::up;
        case SDL_SCANCODE_DOWN: return Key::down;
        case SDL_SCANCODE_LEFT: return Key::left;
        case SDL_SCANCODE_RIGHT: return Key::right;
        case SDL_SCANCODE_1: return Key::num1;
        case SDL_SCANCODE_2: return Key::num2;
        case SDL_SCANCODE_3: return Key::num3;
        case SDL_SCANCODE_4: return Key::num4;
        case SDL_SCANCODE_5: return Key::num5;
        case SDL_SCANCODE_6: return Key::num6;
        case SDL_SCANCODE_7: return Key::num7;
        case SDL_SCANCODE_8: return Key::num8;
        case SDL_SCANCODE_9: return Key::num9;
        case SDL_SCANCODE_0: return Key::num0;
        case SDL_SCANCODE_F11: return Key::f11;
        default: return Key::none;
    }
}

namespace {
int engine_button(Uint8 sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}
}  // namespace

void InputFeeder::set_view(const Viewport& viewport, int drawable_height, Vec2 pixel_ratio) {
    viewport_ = viewport;
    drawable_height_ = drawable_height;
    pixel_ratio_ = pixel_ratio;
}

Vec2 InputFeeder::to_screen(Vec2 window_point) const {
    return window_to_screen(window_point, viewport_, drawable_height_, pixel_ratio_);
}

Vec2 InputFeeder::press_point(Vec2 window_point, const engine::Input& input) const {
    if (input.pointer_locked()) return input.screen_size() * 0.5f;
    return to_screen(window_point);
}

bool InputFeeder::handle(const SDL_Event& e, engine::Input& input, engine::Gui& gui) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN: {
            int b = engine_button(e.button.button);
            if (b < 0) return true;
            input.press_mouse(b, press_point(Vec2(float(e.button.x), float(e.button.y)), input));
            return true;
        }
        case SDL_MOUSEBUTTONUP: {
            int b = engine_button(e.button.button);
            if (b < 0) return true;
            Vec2 p = press_point(Vec2(float(e.button.x), float(e.button.y)), input);
            input.release_mouse(b, p);
            // Immediate-mode buttons take their click on release, in top-left coordinates.
            if (b == 0 && !input.pointer_locked()) gui.queue_click_at(Vec2(p.x, input.screen_size().y - p.y));
            return true;
        }
        case SDL_MOUSEMOTION: {
            input.add_mouse_motion(Vec2(float(e.motion.xrel), float(-e.motion.yrel)) * kAxisPerPixel);
            if (!input.pointer_locked()) input.move_mouse(to_screen(Vec2(float(e.motion.x), float(e.motion.y))));
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;
            Key k = key_for_scancode(e.key.keysym.scancode);
            if (k != Key::none) input.set_key(k, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                release_all(input);
                return true;
            }
            return false;
        default: return false;
    }
}

void InputFeeder::release_all(engine::Input& input) {
    for (int b = 0; b < 3; ++b)
        if (input.mouse_button(b)) input.release_mouse(b, input.mouse_position());
    for (int k = 1; k < int(Key::count); ++k)
        if (input.key(Key(k))) input.set_key(Key(k), false);
    input.set_pointer_locked(false);
}

}  // namespace present
