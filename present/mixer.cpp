/*
 * Turns the latest submitted voice list into interleaved stereo. submit leaves a list in pending_
 * under the lock; mix takes it, matches it by id against playing_ to keep positions, then
 * resamples and sums each voice into a float buffer before converting to 16 bits. Only pending_
 * and its flag pass between the two, so everything after the locked block works on the mixer's own
 * lists.
 */
#include "present/mixer.hpp"

#include <algorithm>
#include <cmath>

namespace present {

namespace {
// Past this, a voice first seen by the mixer is joined where the engine has it (music that
// started before the device opened); below it, the start of a short sound is kept.
constexpr double kJoinLateAfter = 0.15;
}  // namespace

void Mixer::submit(const std::vector<MixVoice>& voices) {
    std::lock_guard lock(mutex_);
    // A list not yet mixed is replaced, so only the newest counts.
    pending_.assign(voices.begin(), voices.end());
    has_pending_ = true;
}

void Mixer::mix(std::int16_t* out, int frames) {
    {
        std::lock_guard lock(mutex_);
        if (has_pending_) {
            incoming_.swap(pending_);
            has_pending_ = false;
        } else {
            // With no new list, the current voices carry on, so a slow game frame leaves no gap in
            // the sound.
            incoming_.clear();
            for (auto& p : playing_) incoming_.push_back(p.voice);
        }
    }
    // Carry play positions over by id; the list order follows the engine's.
    next_.clear();
    for (MixVoice& v : incoming_) {
        if (!v.clip || v.clip->samples().empty() || v.clip->sample_rate() <= 0) continue;
        auto it = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.voice.id == v.id; });
        Playing p;
        if (it != playing_.end()) {
            // Finished voices are carried over too, so a sound that has ended does not restart
            // while the engine still lists it.
            p = *it;
            p.voice.gain = v.gain;
            p.voice.left = v.left;
            p.voice.right = v.right;
        } else {
            p.voice = v;
            // Seconds become source frames: at 44100 Hz an age of 2 gives 88200, while 0.1 starts
            // at 0.
            p.position = v.age > kJoinLateAfter ? v.age * v.clip->sample_rate() : 0;
            double length = double(v.clip->samples().size() / std::size_t(v.clip->channels()));
            if (v.loop && length > 0) p.position = std::fmod(p.position, length);
        }
        next_.push_back(std::move(p));
    }
    playing_.swap(next_);

    accum_.assign(std::size_t(frames) * 2, 0.0f);
    for (Playing& p : playing_) {
        if (p.finished || p.voice.gain <= 0) {
            if (!p.finished) {
                // Muted voices keep time, so unmuting resumes in step with the engine.
                double step = double(p.voice.clip->sample_rate()) / rate_;
                p.position += step * frames;
                double len = double(p.voice.clip->samples().size() / std::size_t(p.voice.clip->channels()));
                if (p.position >= len) {
                    if (p.voice.loop) p.position = std::fmod(p.position, len);
                    else p.finished = true;
                }
            }
            continue;
        }
        const auto& s = p.voice.clip->samples();
        const int ch = p.voice.clip->channels();
        const double len = double(s.size() / std::size_t(ch));
        // Source frames per output frame: a 24000 Hz clip on a 48000 Hz device advances by 0.5.
        const double step = double(p.voice.clip->sample_rate()) / rate_;
        const float gain_l = p.voice.gain * p.voice.left / 32768.0f;
        const float gain_r = p.voice.gain * p.voice.right / 32768.0f;
        for (int f = 0; f < frames; ++f) {
            if (p.position >= len) {
                if (!p.voice.loop) {
                    p.finished = true;
                    break;
                }
                p.position = std::fmod(p.position, len);
            }
            auto i = std::size_t(p.position);
            float t = float(p.position - double(i));
            // Position 10.25 mixes three quarters of frame 10 with a quarter of frame 11. The last
            // frame blends into the first in a loop, otherwise into itself, so nothing past the
            // end is read.
            std::size_t j = i + 1 < std::size_t(len) ? i + 1 : (p.voice.loop ? 0 : i);
            float l = float(s[i * ch]) * (1 - t) + float(s[j * ch]) * t;
            float r = ch == 2 ? float(s[i * 2 + 1]) * (1 - t) + float(s[j * 2 + 1]) * t : l;
            accum_[std::size_t(f) * 2] += l * gain_l;
            accum_[std::size_t(f) * 2 + 1] += r * gain_r;
            p.position += step;
        }
    }
    // Loud sums are clamped first, as they would not fit in 16 bits.
    for (std::size_t i = 0; i < accum_.size(); ++i)
        out[i] = std::int16_t(std::lround(std::clamp(accum_[i], -1.0f, 1.0f) * 32767.0f));
}

}  // namespace present
