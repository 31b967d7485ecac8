#pragma once
// Mixes the engine's sounding voices into 16-bit stereo for the sound device. The game thread
// hands over the current voice list once a frame (submit); the device's own thread mixes from
// the last list it received (mix), keeping each voice's play position by its id. The two meet
// only in a short copy under a lock, so neither waits on the other for long.

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/game_object.hpp"  // the engine headers below need it complete
#include "engine/audio.hpp"

namespace present {

struct MixVoice {
    std::uint64_t id = 0;
    engine::Clip clip;
    float gain = 1;       // source volume x volume scale, 0 when muted
    bool loop = false;
    double age = 0;       // seconds the engine has been sounding it
    float left = 1, right = 1;  // on top of gain: where it comes from (see spatial_sound.hpp)
};

class Mixer {
public:
    explicit Mixer(int device_rate = 48000) : rate_(device_rate) {}
    void set_rate(int device_rate) { rate_ = device_rate > 0 ? device_rate : 48000; }
    int rate() const { return rate_; }

    // Game thread: the voices sounding now. A voice new to the mixer starts from its
    // beginning (or where the engine says it is, when it has been sounding for a while); one
    // that is gone falls silent; gains apply from the next mixed buffer.
    void submit(const std::vector<MixVoice>& voices);
    // Device thread: `frames` stereo frames of interleaved 16-bit samples.
    void mix(std::int16_t* out, int frames);

    // Voices being mixed (device-thread view; for tests).
    std::size_t playing_count() const { return playing_.size(); }

private:
    struct Playing {
        MixVoice voice;
        double position = 0;  // in source frames
        bool finished = false;
    };
    int rate_;
    std::mutex mutex_;
    std::vector<MixVoice> pending_, incoming_;
    bool has_pending_ = false;
    std::vector<Playing> playing_, next_;
    std::vector<float> accum_;
};

}  // namespace present
