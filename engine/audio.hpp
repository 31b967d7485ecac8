#pragma once
// Audio clips and sources. A source's play state follows the clip length in real time (sound
// plays on while the game is paused). Headless, playing is bookkeeping; in the window the
// active voices are mixed to the sound device.
//
// Sound in space: a source with `spatial_blend` 1 sounds from where its object is (a one-shot
// "at" a point, from that point), heard by the main camera: quieter with distance beyond
// `min_distance` and to the side it comes from; 0 sounds the same everywhere (the interface,
// music). The device layer does the attenuation and balance. A source may take the volume and
// mute of a `group` source on top of its own, so one settings follower governs many sources.

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/component.hpp"
#include "engine/transform.hpp"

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
    float spatial_blend = 0;  // 0 everywhere alike .. 1 from its place
    float min_distance = 1;   // metres: full loudness this close
    float max_distance = 500; // metres: no quieter beyond
    // Volume and mute applied on top of this source's own (empty: none).
    Ref<AudioSource> group;

    void play();  // restarts the clip from the beginning
    void stop();  // stops the clip and the one-shots of this source
    void play_one_shot(const Clip& one_shot, float volume_scale = 1);
    // A one-shot of this source that sounds from `point` (world) rather than from the source.
    void play_one_shot_at(const Clip& one_shot, Vec3 point, float volume_scale = 1);
    // The volume it plays at, its group's included; 0 when it or its group is muted.
    float effective_volume() const;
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
        bool at_point = false;  // sounds from `point`, not from the source's object
        Vec3 point{0};
        // Where it sounds from now (world).
        Vec3 position() const;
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
        Vec3 position{0};     // where it sounded from when it started
        float spatial_blend = 0;
    };
    // The last plays, oldest first: a ring that reuses its entries, so a steady stream of plays
    // (shots, steps) allocates nothing.
    class History {
    public:
        class const_iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = Played;
            using difference_type = std::ptrdiff_t;
            using pointer = const Played*;
            using reference = const Played&;
            const_iterator(const History* h, std::size_t i) : h_(h), i_(i) {}
            const Played& operator*() const { return (*h_)[i_]; }
            const Played* operator->() const { return &(*h_)[i_]; }
            const_iterator& operator++() {
                ++i_;
                return *this;
            }
            bool operator==(const const_iterator& o) const { return i_ == o.i_; }
            bool operator!=(const const_iterator& o) const { return i_ != o.i_; }

        private:
            const History* h_;
            std::size_t i_;
        };
        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        const Played& operator[](std::size_t i) const { return ring_[(first_ + i) % ring_.size()]; }
        const Played& front() const { return (*this)[0]; }
        const Played& back() const { return (*this)[size_ - 1]; }
        const_iterator begin() const { return {this, 0}; }
        const_iterator end() const { return {this, size_}; }
        // The entry to fill for a new play (the oldest one once the ring is full).
        Played& push(std::size_t limit);

    private:
        std::vector<Played> ring_;
        std::size_t first_ = 0, size_ = 0;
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
    const History& history() const { return history_; }
    static constexpr std::size_t history_limit = 512;
    // The voice of that id while it sounds, else nullptr.
    const Voice* voice(std::uint64_t id) const;
    // Whether the voice is still within its clip (or loops) at this real time.
    static bool sounding_at(const Voice& v, double now) { return v.loop || now < v.start + v.clip->length(); }
    bool was_played(std::string_view clip_name) const;

    // --- used by AudioSource ---
    void start_voice(AudioSource& source, const Clip& clip, float scale, bool one_shot, bool loop,
                     const Vec3* point = nullptr);
    void stop_voices(const AudioSource& source, bool one_shots_too);
    bool sounding(const AudioSource& source) const;
    // Drops finished voices (the runtime calls it each frame).
    void prune();

private:
    Runtime& runtime_;
    std::filesystem::path dir_;
    std::unordered_map<std::string, Clip> clips_;
    std::vector<Voice> voices_;
    History history_;
    std::uint64_t next_id_ = 1;
};

}  // namespace engine
