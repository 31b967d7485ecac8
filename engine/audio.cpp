/*
 * Loads and caches sound clips and tracks which voices are sounding, by the runtime's real time
 * rather than by a device. An AudioSource reaches the shared Audio through its game object's
 * runtime; start_voice() adds a voice and a history entry under one id. The voice stays until its
 * source stops it or prune() finds it finished or without a source, while the history entry can
 * outlive it.
 */
#include "engine/audio.hpp"

#include <bit>
#include <cstring>
#include <fstream>

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"

namespace engine {

AudioClip::AudioClip(std::string name, int sample_rate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sample_rate_(sample_rate), channels_(channels), samples_(std::move(samples)) {
    // Samples are interleaved, so 88200 of them in 2 channels at 44100 Hz are 44100 frames, or 1
    // second. A zero rate or channel count gives length 0 instead of a division by zero.
    length_ = (sample_rate_ > 0 && channels_ > 0) ? float(samples_.size() / std::size_t(channels_)) / float(sample_rate_) : 0;
}

namespace {
std::uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
}  // namespace

Clip load_wav(const std::filesystem::path& file, std::string name, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return nullptr;
    }
    constexpr std::size_t kMaxBytes = 64u << 20;  // a clip is seconds long, never this big
    // Read whole, in one go: a music loop is megabytes, and every scene load asks for its clips.
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg() gives -1 on failure, so the sign is tested before the cast to an unsigned size.
    if (length < 0 || std::size_t(length) > kMaxBytes) {
        error = file.string() + " is not a WAV file";
        return nullptr;
    }
    std::vector<unsigned char> data(static_cast<std::size_t>(length));
    if (!data.empty() && !in.read(reinterpret_cast<char*>(data.data()), length)) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 ||
        std::memcmp(data.data() + 8, "WAVE", 4) != 0) {
        error = file.string() + " is not a WAV file";
        return nullptr;
    }
    int channels = 0, rate = 0, bits = 0, format = 0;
    const unsigned char* pcm = nullptr;
    std::size_t pcm_bytes = 0;
    for (std::size_t pos = 12; pos + 8 <= data.size();) {
        std::uint32_t size = le32(&data[pos + 4]);
        const unsigned char* body = &data[pos + 8];
        std::size_t avail = data.size() - pos - 8;
        if (size > avail) size = std::uint32_t(avail);  // tolerate a truncated last chunk
        if (std::memcmp(&data[pos], "fmt ", 4) == 0 && size >= 16) {
            format = le16(body);
            channels = le16(body + 2);
            rate = int(le32(body + 4));
            bits = le16(body + 14);
        } else if (std::memcmp(&data[pos], "data", 4) == 0) {
            pcm = body;
            pcm_bytes = size;
        }
        // Chunks are padded to an even length: a 5-byte body moves pos on by 8 + 5 + 1 = 14. The
        // clamp above also keeps this sum from wrapping in 32 bits.
        pos += 8 + size + (size & 1);
    }
    if (format != 1 || bits != 16 || channels < 1 || channels > 2 || rate < 8000 || rate > 192000 || !pcm) {
        error = file.string() + ": only 16-bit PCM mono or stereo WAV is supported";
        return nullptr;
    }
    // An odd last byte is dropped: 7 bytes make 3 samples.
    std::vector<std::int16_t> samples(pcm_bytes / 2);
    if constexpr (std::endian::native == std::endian::little) {
        if (!samples.empty()) std::memcpy(samples.data(), pcm, samples.size() * 2);
    } else {
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::int16_t(le16(pcm + 2 * i));
    }
    return std::make_shared<AudioClip>(std::move(name), rate, channels, std::move(samples));
}

Audio::Audio(Runtime& runtime, std::filesystem::path content_dir) : runtime_(runtime), dir_(std::move(content_dir) / "audio") {}

Clip Audio::clip(std::string_view name) {
    auto it = clips_.find(std::string(name));
    if (it != clips_.end()) return it->second;
    std::string error;
    std::string file = std::string(name) + ".wav";
    // Clips made at build time live in <content>/generated/audio; a hand-made one wins.
    std::filesystem::path path = dir_ / file;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) path = dir_.parent_path() / "generated" / "audio" / file;
    Clip c = load_wav(path, std::string(name), error);
    if (!c) {
        runtime_.log().warning("missing sound clip '" + std::string(name) + "' (" + error + ")");
        c = std::make_shared<AudioClip>(std::string(name), 0.0f);
    }
    // The silent clip is cached like a real one, so later calls neither search the disk nor warn
    // again.
    clips_.emplace(std::string(name), c);
    return c;
}

void Audio::add_clip(Clip clip) {
    // Replaces a clip of the same name; voices already started hold their own reference to the old
    // one.
    if (clip) clips_[clip->name()] = std::move(clip);
}

bool Audio::was_played(std::string_view clip_name) const {
    for (auto& p : history_)
        if (p.clip == clip_name) return true;
    return false;
}

Vec3 Audio::Voice::position() const {
    if (at_point) return point;
    const AudioSource* s = source.get();
    // Once the source is gone, the place stored at the start is used.
    return s ? s->transform().position() : point;
}

// Grows the ring until `limit` entries are in use, then hands out the oldest and moves first_ on:
// with 512, play 513 gets slot 0 and first_ becomes 1. A reused entry still holds its old play, so
// the caller must set every field. `limit` has to stay the same between calls, as the wrap uses
// the ring's size.
Audio::Played& Audio::History::push(std::size_t limit) {
    if (size_ < limit) {
        if (ring_.size() < limit) ring_.reserve(limit);
        if (first_ + size_ == ring_.size()) ring_.emplace_back();
        return ring_[(first_ + size_++) % ring_.size()];
    }
    Played& oldest = ring_[first_];
    first_ = (first_ + 1) % ring_.size();
    return oldest;
}

void Audio::start_voice(AudioSource& source, const Clip& clip, float scale, bool one_shot, bool loop, const Vec3* point) {
    if (!clip) return;
    double now = runtime_.time().real_time();
    const Vec3 at = point ? *point : source.transform().position();
    voices_.push_back({next_id_++, Ref<AudioSource>(source), clip, scale, now, one_shot, loop, point != nullptr, at});
    // Assigned field by field into a reused entry: its strings keep their storage.
    Played& p = history_.push(history_limit);
    p.clip.assign(clip->name());
    p.source.assign(source.game_object().name());
    p.volume_scale = scale;
    p.at = now;
    p.one_shot = one_shot;
    // The source's own volume only; a group's volume and mute are left out here and in `muted`.
    p.volume = source.volume * scale;
    p.muted = source.mute;
    p.voice = voices_.back().id;
    p.position = at;
    p.spatial_blend = source.spatial_blend;
}

const Audio::Voice* Audio::voice(std::uint64_t id) const {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void Audio::stop_voices(const AudioSource& source, bool one_shots_too) {
    std::erase_if(voices_, [&](const Voice& v) { return v.source.get() == &source && (one_shots_too || !v.one_shot); });
}

bool Audio::sounding(const AudioSource& source) const {
    double now = runtime_.time().real_time();
    // The time is checked here too, as a finished voice stays in the list until the next prune().
    for (auto& v : voices_)
        if (v.source.get() == &source && sounding_at(v, now)) return true;
    return false;
}

void Audio::prune() {
    double now = runtime_.time().real_time();
    std::erase_if(voices_, [&](const Voice& v) { return !v.source || !sounding_at(v, now); });
}

void AudioSource::play() {
    Audio& a = game_object().runtime().audio();
    // One-shots are spared, so restarting the clip doesn't cut them off. With no clip set, the old
    // one still stops.
    a.stop_voices(*this, false);
    // `loop` is copied into the voice, so changing it later has no effect until the next play().
    a.start_voice(*this, clip, 1.0f, false, loop);
}

void AudioSource::stop() { game_object().runtime().audio().stop_voices(*this, true); }

void AudioSource::play_one_shot(const Clip& one_shot, float volume_scale) {
    game_object().runtime().audio().start_voice(*this, one_shot, volume_scale, true, false);
}

void AudioSource::play_one_shot_at(const Clip& one_shot, Vec3 point, float volume_scale) {
    game_object().runtime().audio().start_voice(*this, one_shot, volume_scale, true, false, &point);
}

float AudioSource::effective_volume() const {
    if (mute) return 0;
    float v = volume > 0 ? volume : 0;
    // One level of group is applied: 0.5 under a group at 0.4 gives 0.2, and the group's own group
    // is not looked at.
    if (const AudioSource* g = group.get()) v *= g->mute ? 0.0f : (g->volume > 0 ? g->volume : 0.0f);
    return v;
}

bool AudioSource::is_playing() const { return game_object().runtime().audio().sounding(*this); }

void AudioSource::on_enable() {
    if (play_on_awake && clip) play();
}

// Disabling ends the one-shots as well, not just the clip.
void AudioSource::on_disable() { stop(); }
void AudioSource::on_destroy() { stop(); }

}  // namespace engine
