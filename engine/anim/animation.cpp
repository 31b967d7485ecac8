/*
 * Keeps the play time and blend weight of each named clip in `states_`, an array that runs
 * parallel to `clips`. play() and cross_fade() both go through begin(), which only sets targets
 * and fade speeds (or jumps when there is no fade); update() then moves times and weights and
 * clears the states that have ended or faded out. A default ClipState means stopped, so a stopped
 * clip reads as time 0 and weight 0. `main_` is the index of the clip last started, or -1 once
 * that clip has stopped.
 */
#include "engine/anim/animation.hpp"

#include <algorithm>

#include "engine/runtime.hpp"

namespace engine {

// The returned reference points into the `clips` vector, so adding another clip may leave it
// dangling.
AnimationClip& Animation::add_clip(std::string name, float length, bool loop, std::string effect) {
    clips.push_back({std::move(name), length, loop, std::move(effect)});
    sync_states();
    return clips.back();
}

// State i belongs to clips[i] by position alone, and only the counts are compared. It runs at the
// start of begin(), on_enable() and update() because `clips` is public and can be changed without
// add_clip().
void Animation::sync_states() {
    if (states_.size() != clips.size()) states_.resize(clips.size());
}

int Animation::index_of(std::string_view name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return int(i);
    return -1;
}

const AnimationClip* Animation::find_clip(std::string_view name) const {
    int i = index_of(name);
    return i < 0 ? nullptr : &clips[std::size_t(i)];
}

float Animation::clip_length(std::string_view name) const {
    const AnimationClip* c = find_clip(name);
    return c ? c->length : 0.f;
}

bool Animation::begin(std::string_view name, float fade_length) {
    sync_states();
    int i = index_of(name);
    if (i < 0) {
        runtime().log().error("animation on '" + game_object().name() + "' has no clip " + std::string(name));
        return false;
    }
    // Weight per second: a fade of 0.5 s gives 2, so a frame of 0.1 s moves the weight by 0.2.
    // Zero stands for a jump.
    const float speed = fade_length > 0 ? 1 / fade_length : 0;
    for (std::size_t k = 0; k < states_.size(); ++k) {
        ClipState& s = states_[k];
        if (int(k) == i) {
            // A clip that is still fading out counts as playing, so fading back to it keeps its
            // time and climbs from its present weight.
            if (!s.playing) {
                s.playing = true;
                s.time = 0;
                if (speed == 0) s.weight = 1;
            }
            s.target = 1;
            s.fade_speed = speed;
            if (speed == 0) s.weight = 1;
        } else if (s.playing) {
            s.target = 0;
            s.fade_speed = speed;
            // Without a fade the other clips stop right here; with one they keep playing until
            // update() brings their weight to 0.
            if (speed == 0) s = ClipState{};
        }
    }
    main_ = i;
    return true;
}

bool Animation::play(std::string_view name) { return begin(name, 0); }

bool Animation::play() {
    if (!default_clip.empty()) return play(default_clip);
    if (clips.empty()) return false;
    return play(clips.front().name);
}

bool Animation::cross_fade(std::string_view name, float fade_length) { return begin(name, fade_length); }

void Animation::stop() {
    for (auto& s : states_) s = ClipState{};
    main_ = -1;
}

void Animation::stop(std::string_view name) {
    int i = index_of(name);
    if (i < 0 || std::size_t(i) >= states_.size()) return;
    states_[std::size_t(i)] = ClipState{};
    if (main_ == i) main_ = -1;
}

bool Animation::is_playing() const {
    for (auto& s : states_)
        if (s.playing) return true;
    return false;
}

bool Animation::is_playing(std::string_view name) const {
    int i = index_of(name);
    // The bound check matters because `clips` may have grown since the last sync, and a const
    // method cannot sync.
    return i >= 0 && std::size_t(i) < states_.size() && states_[std::size_t(i)].playing;
}

std::string_view Animation::playing_clip() const {
    if (main_ < 0 || std::size_t(main_) >= states_.size() || !states_[std::size_t(main_)].playing) return {};
    return clips[std::size_t(main_)].name;
}

float Animation::clip_time(std::string_view name) const {
    int i = index_of(name);
    if (i < 0 || std::size_t(i) >= states_.size()) return 0;
    return states_[std::size_t(i)].time;
}

float Animation::weight(std::string_view name) const {
    int i = index_of(name);
    if (i < 0 || std::size_t(i) >= states_.size()) return 0;
    return states_[std::size_t(i)].weight;
}

void Animation::on_enable() {
    sync_states();
    if (play_automatically && !clips.empty()) play();
}

void Animation::on_disable() { stop(); }

void Animation::update() {
    sync_states();
    const float dt = engine::time().delta_time();
    for (std::size_t i = 0; i < states_.size(); ++i) {
        ClipState& s = states_[i];
        if (!s.playing) continue;
        s.time += dt;
        if (s.fade_speed > 0) {
            float step = s.fade_speed * dt;
            // The min and max stop the weight at its target, so a long frame cannot overshoot 0 or
            // 1.
            s.weight = s.target > s.weight ? std::min(s.target, s.weight + step) : std::max(s.target, s.weight - step);
        }
        const AnimationClip& c = clips[i];
        const bool ended = !c.loop && s.time >= c.length;
        // Testing the target as well spares a clip that has just begun to fade in and may still
        // have weight 0.
        const bool faded_out = s.target == 0 && s.weight <= 0;
        if (ended || faded_out) {
            s = ClipState{};
            if (main_ == int(i)) main_ = -1;
        }
    }
}

}  // namespace engine
