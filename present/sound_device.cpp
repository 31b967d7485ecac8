/*
 * Turns the engine's sounding voices into stereo mixer input and runs the SDL device that plays
 * the result. On each update, voices are collected with their gains and playing positions and
 * submitted to mixer_. SDL calls callback on its own audio thread, which draws samples from that
 * same mixer_, so the two sides meet only there. Opening tries a real output first and falls back
 * to the dummy driver, leaving a note for the caller.
 */
#include "present/sound_device.hpp"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"

namespace present {

void collect_voices(const engine::Audio& audio, double real_time, const Listener& listener, std::vector<MixVoice>& out) {
    out.clear();
    for (const engine::Audio::Voice& v : audio.voices()) {
        const engine::AudioSource* source = v.source.get();
        if (!source || !v.clip) continue;
        float gain = source->effective_volume() * v.volume_scale;
        StereoGain ears;
        // A source with no spatial blend keeps the default gain of 1 in both ears.
        if (source->spatial_blend > 0)
            ears = spatial_gain(v.position(), listener, source->min_distance, source->max_distance, source->spatial_blend);
        // The playing position is the time since the start, on the same clock as real_time: start
        // 12.0 at 12.5 gives 0.5 seconds. A start still ahead gives 0.
        out.push_back({v.id, v.clip, gain, v.loop, std::max(0.0, real_time - v.start), ears.left, ears.right});
    }
}

Listener camera_listener(const engine::Runtime& runtime) {
    Listener l;
    if (const engine::GameObject* cam = runtime.main_camera()) {
        l.position = cam->transform().position();
        engine::Vec3 r = cam->transform().right();
        // Normalizing a near-zero vector would give NaN gains, so a camera scaled to nothing keeps
        // the default right ear.
        if (glm::dot(r, r) > 1e-8f) l.right = glm::normalize(r);
    }
    return l;
}

SoundDevice::~SoundDevice() {
    // Closing the device ends the callbacks, which must happen before mixer_ is destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {
// Without a sound card or a sound server, trying them only fills the terminal with the sound
// library's complaints; go straight to the dummy driver.
bool sound_output_possible() {
    // An explicit driver or server setting wins over probing, since a sound server may be on
    // another machine.
    if (SDL_getenv("SDL_AUDIODRIVER") || SDL_getenv("PULSE_SERVER")) return true;
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    const char* runtime_dir = SDL_getenv("XDG_RUNTIME_DIR");
    if (runtime_dir && *runtime_dir) {
        std::filesystem::path dir(runtime_dir);
        if (std::filesystem::exists(dir / "pulse" / "native", ec) || std::filesystem::exists(dir / "pipewire-0", ec))
            return true;
    }
    return false;
}
}  // namespace

std::string SoundDevice::open() {
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // 1024 frames at 48000 a second is about 21 ms for each callback.
    want.samples = 1024;
    want.callback = &SoundDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    std::string problem;
    if (!sound_output_possible()) {
        problem = "no sound card or sound server";
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        // Only the rate may differ from the request, so have.freq is what the mixer must use; SDL
        // converts the rest.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (!device_) problem = SDL_GetError();
    } else {
        problem = SDL_GetError();
    }
    if (device_ && have.format == AUDIO_S16SYS && have.channels == 2) {
        silent_ = SDL_GetCurrentAudioDriver() && std::string(SDL_GetCurrentAudioDriver()) == "dummy";
    } else {
        if (device_) {
            SDL_CloseAudioDevice(device_);
            device_ = 0;
            problem = "unexpected device format";
        }
        // No sound card here: the dummy driver consumes the mix at the real rate, silently.
        if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // SDL picks its driver during initialisation, so the hint has to come after the shutdown
        // and before the next init.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
            device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        silent_ = true;
        if (!device_) {
            driver_ = "none";
            return "sound: no audio device (" + problem + "), and the dummy driver failed too (" +
                   SDL_GetError() + "); the game plays silently";
        }
    }
    driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?";
    // A device opens paused. Setting the rate before unpausing keeps the first callback from
    // mixing at the wrong one.
    mixer_.set_rate(have.freq);
    SDL_PauseAudioDevice(device_, 0);
    if (!problem.empty()) return "sound: no audio device (" + problem + "); using the silent dummy driver";
    return {};
}

void SoundDevice::update(const engine::Audio& audio, double real_time, const Listener& listener) {
    collect_voices(audio, real_time, listener, voices_);
    mixer_.submit(voices_);
}

void SoundDevice::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SoundDevice*>(self);
    // A stereo frame of 16-bit samples is 4 bytes, so 4096 bytes ask for 1024 frames.
    device->mixer_.mix(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

}  // namespace present
