#pragma once
// The sound card: an SDL audio device fed by the Mixer. Without a device (a server, CI, a
// virtual display) SDL's dummy driver takes its place, so the game runs the same and is
// silent. Each frame the engine's sounding voices, with their live volume and mute, are
// handed to the mixer; this never waits for the device.

#include <cstdint>
#include <string>
#include <vector>

#include "present/mixer.hpp"
#include "present/spatial_sound.hpp"

namespace engine {
class Audio;
class Runtime;
class Time;
}  // namespace engine

namespace present {

class SoundDevice {
public:
    SoundDevice() = default;
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // Opens the default device, or the dummy driver when there is none. Returns a one-line
    // note for the log when it had to fall back (empty when a real device opened).
    std::string open();
    bool is_open() const { return device_ != 0; }
    bool silent() const { return silent_; }
    const std::string& driver() const { return driver_; }
    int rate() const { return mixer_.rate(); }

    // Hands the engine's current voices to the mixer (once a frame), heard by `listener`.
    void update(const engine::Audio& audio, double real_time, const Listener& listener);

    Mixer& mixer() { return mixer_; }

private:
    static void callback(void* self, std::uint8_t* stream, int bytes);
    std::uint32_t device_ = 0;
    bool silent_ = true;
    std::string driver_;
    Mixer mixer_;
    std::vector<MixVoice> voices_;
};

// The voices of the engine as the mixer takes them: gain = volume x scale (the source's group
// included, 0 when muted), left and right from where each voice sounds for `listener`.
void collect_voices(const engine::Audio& audio, double real_time, const Listener& listener, std::vector<MixVoice>& out);
// The main camera's ears (a listener at the origin facing +z when there is no camera).
Listener camera_listener(const engine::Runtime& runtime);

}  // namespace present
