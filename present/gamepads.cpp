/*
 * Turns SDL's controller events into the engine's single pad. handle opens and closes controllers
 * as they come and go, and passes on buttons and axes only from the one whose instance id is in
 * in_use_. A button press, or an axis pushed past half, on another open controller first makes
 * that one the source through use. Nothing is handled until start has succeeded. pads_ owns the
 * open SDL handles.
 */
#include "present/gamepads.hpp"

#include <SDL.h>

#include "engine/input.hpp"

namespace present {

namespace {

engine::PadButton gamepads_button(Uint8 b) {
    using engine::PadButton;
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::a;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::b;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::x;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::guide;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::left_stick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::right_stick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::left_shoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::right_shoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::dpad_up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::dpad_down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::dpad_left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::dpad_right;
        default: return PadButton::none;
    }
}

// SDL's sticks read down as positive; the engine's up.
bool gamepads_axis(Uint8 a, engine::PadAxis& axis, float& sign) {
    using engine::PadAxis;
    sign = 1;
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: axis = PadAxis::left_x; return true;
        case SDL_CONTROLLER_AXIS_LEFTY: axis = PadAxis::left_y; sign = -1; return true;
        case SDL_CONTROLLER_AXIS_RIGHTX: axis = PadAxis::right_x; return true;
        case SDL_CONTROLLER_AXIS_RIGHTY: axis = PadAxis::right_y; sign = -1; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: axis = PadAxis::left_trigger; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: axis = PadAxis::right_trigger; return true;
        default: return false;
    }
}

}  // namespace

// Has to run before SDL itself is shut down, since it hands the controllers back to it.
Gamepads::~Gamepads() {
    for (Pad& p : pads_)
        if (p.controller) SDL_GameControllerClose(p.controller);
}

bool Gamepads::start(std::string& note) {
    // Leaves the controller layer alone if it is already running.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        note = std::string("gamepad: no game controllers (") + SDL_GetError() + ")";
        return false;
    }
    started_ = true;
    // Controllers already plugged in arrive as "added" events too, which open them.
    return true;
}

// Makes one pad the engine's source. For the pad already in use it returns at once, so its steady
// stream of events doesn't connect it again and again.
void Gamepads::use(const Pad& pad, engine::Input& input) {
    if (in_use_ == pad.instance) return;
    // What the other controller held lets go.
    if (in_use_ >= 0) input.set_pad_connected(false);
    in_use_ = pad.instance;
    input.set_pad_connected(true, pad.name);
}

void Gamepads::open(int device_index, engine::Input& input) {
    if (!SDL_IsGameController(device_index)) return;
    // The device index is only a place in SDL's present list and can shift; the instance id stays
    // the same while the controller is plugged in, and later events carry it. Comparing ids also
    // keeps a controller that is announced twice from being opened twice.
    const int instance = SDL_JoystickGetDeviceInstanceID(device_index);
    for (const Pad& p : pads_)
        if (p.instance == instance) return;
    SDL_GameController* c = SDL_GameControllerOpen(device_index);
    if (!c) return;
    const char* name = SDL_GameControllerName(c);
    // SDL may have no name for a controller, and a std::string can't be built from null.
    pads_.push_back({c, instance, name ? name : "game controller"});
    if (in_use_ < 0) use(pads_.back(), input);
}

void Gamepads::close(int instance, engine::Input& input) {
    for (std::size_t i = 0; i < pads_.size(); ++i) {
        if (pads_[i].instance != instance) continue;
        SDL_GameControllerClose(pads_[i].controller);
        pads_.erase(pads_.begin() + std::ptrdiff_t(i));
        break;
    }
    if (in_use_ != instance) return;
    // What the unplugged controller held lets go; another one plugged in takes over.
    in_use_ = -1;
    // in_use_ is -1 by now, so the call to use below doesn't report the disconnection a second
    // time.
    input.set_pad_connected(false);
    if (!pads_.empty()) use(pads_.front(), input);
}

bool Gamepads::handle(const SDL_Event& e, engine::Input& input) {
    if (!started_) return false;
    switch (e.type) {
        // For this event which is a device index; for the removal below it is an instance id.
        case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which, input); return true;
        case SDL_CONTROLLERDEVICEREMOVED: close(e.cdevice.which, input); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // Only a press takes over. A button let go on an idle controller changes nothing.
            for (const Pad& p : pads_)
                if (p.instance == e.cbutton.which && down) use(p, input);
            // Still a controller event, so it counts as taken although the engine isn't told.
            if (e.cbutton.which != in_use_) return true;
            const engine::PadButton b = gamepads_button(e.cbutton.button);
            if (b == engine::PadButton::none) return true;
            if (down) input.set_device(engine::InputDevice::gamepad);
            input.set_pad_button(b, down);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            engine::PadAxis axis{};
            float sign = 1;
            if (!gamepads_axis(e.caxis.axis, axis, sign)) return true;
            // A stick pushed fully up reads -32767 in SDL and becomes 1 here.
            const float value = sign * float(e.caxis.value) / 32767.0f;
            if (value > 0.5f || value < -0.5f)
                for (const Pad& p : pads_)
                    if (p.instance == e.caxis.which) use(p, input);
            if (e.caxis.which != in_use_) return true;
            // Smaller values from the pad in use are still passed on, so the engine sees a stick
            // return to rest, but drift alone doesn't change the device.
            if (value > 0.5f || value < -0.5f) input.set_device(engine::InputDevice::gamepad);
            input.set_pad_axis(axis, value);
            return true;
        }
        default: return false;
    }
}

}  // namespace present
