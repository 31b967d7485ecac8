#pragma once
// The game controllers plugged into the machine, as SDL's game-controller layer maps them:
// opened when one is plugged in (and those already there at start), closed when it goes. The
// controller last used feeds the engine's pad; any button or a stick or trigger pushed past
// half makes the gamepad the device in use.

#include <string>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {
class Input;
}

namespace present {

class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's controller layer; false (with a note) where it is not available.
    bool start(std::string& note);
    // Takes the controller events (plugged, unplugged, buttons, axes); true when it was one.
    bool handle(const SDL_Event& event, engine::Input& input);
    std::size_t count() const { return pads_.size(); }

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        int instance = -1;
        std::string name;
    };
    void open(int device_index, engine::Input& input);
    void close(int instance, engine::Input& input);
    void use(const Pad& pad, engine::Input& input);
    std::vector<Pad> pads_;
    int in_use_ = -1;  // instance id feeding the engine
    bool started_ = false;
};

}  // namespace present
