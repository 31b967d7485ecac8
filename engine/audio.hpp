#pragma once
// Audio clips and sources. A source's play state follows the clip length in real time (sound
// plays on while the game is paused). Headless, playing is bookkeeping; in the window the
// active voices are mixed to the sound device.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/component.hpp"

namespace engine {

class Runtime;

class AudioClip {
public:
    AudioClip(std::string name, float length_seconds) : name_(std::move(name)), length_(length_seconds) {}
    AudioClip(std::string name, int sample_rate, int channels, std::vector<std::int16_t> samples);
    const std::string& name() const { return name_; }
    float length() const { return length_; }
    int sample_rate() const { return sample_rate_; }
    int channels() const { return channels_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }  // interleaved

private:
    std::string name_;
    float length_ = 0;
    int sample_rate_ = 0;
    int channels_ = 0;
    std::vector<std::int16_t> samples_;
};
using Clip = std::shared_ptr<const AudioClip>;

// Reads a 16-bit PCM WAV file; nullptr with `error` set when the file is missing or malformed.
Clip load_wav(const std::filesystem::path& file, std::string name, std::string& error);

class AudioSource : public Component {
public:
    Clip clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    bool play_on_awake = false;

    void play();  // restarts the clip from the beginning
    void stop();  // stops the clip and the one-shots of this source
    void play_one_shot(const Clip& one_shot, float volume_scale = 1);
    // The clip or a one-shot of this source is sounding.
    bool is_playing() const;

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
};

class Audio {
public:
    struct Voice {
        std::uint64_t id;
        Ref<AudioSource> source;
        Clip clip;
        float volume_scale;
        double start;  // real time
        bool one_shot;
        bool loop;
    };
    struct Played {
        std::string clip;
        std::string source;  // object name
        float volume_scale;
        double at;
        bool one_shot;
        float volume;  // the source's volume x volume_scale when it started
        bool muted;    // the source was muted when it started
        std::uint64_t voice;  // Voice::id
    };

    Audio(Runtime& runtime, std::filesystem::path content_dir);

    // The clip content/audio/<name>.wav, else content/generated/audio/<name>.wav (made at build
    // time by tools/). A missing or unreadable clip is logged once and served
    // as a silent clip of length 0.
    Clip clip(std::string_view name);
    // Registers a clip under its name (generated clips, tests).
    void add_clip(Clip clip);

    // Sounding voices; the window's mixer reads them.
    const std::vector<Voice>& voices() const { return voices_; }
    // The last plays (for tests and scenario expectations), oldest first.
    const std::deque<Played>& history() const { return history_; }
    static constexpr std::size_t history_limit = 512;
    // The voice of that id while it sounds, else nullptr.
    const Voice* voice(std::uint64_t id) const;
    // Whether the voice is still within its clip (or loops) at this real time.
    static bool sounding_at(const Voice& v, double now) { return v.loop || now < v.start + v.clip->length(); }
    bool was_played(std::string_view clip_name) const;

    // --- used by AudioSource ---
    void start_voice(AudioSource& source, const Clip& clip, float scale, bool one_shot, bool loop);
    void stop_voices(const AudioSource& source, bool one_shots_too);
    bool sounding(const AudioSource& source) const;
    // Drops finished voices (the runtime calls it each frame).
    void prune();

private:
    Runtime& runtime_;
    std::filesystem::path dir_;
    std::unordered_map<std::string, Clip> clips_;
    std::vector<Voice> voices_;
    std::deque<Played> history_;
    std::uint64_t next_id_ = 1;
};

}  // namespace engine
