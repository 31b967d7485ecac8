#pragma once
// Legacy animation: a set of named clips, each with a length, played one at a time or cross-
// faded by name. It keeps the books (which clips play, their time and blend weight, in game
// time); what a clip looks like is left to the painter, which reads the clip's `effect`.
//
// A clip that does not loop stops when its length has played. play() and cross_fade() start a
// stopped clip from its beginning and leave a playing one where it is. When the component is
// switched on it plays `default_clip` (or the first clip) if `play_automatically`; switched off,
// it stops.

#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.hpp"

namespace engine {

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::string effect;
};

class Animation : public Component {
public:
    std::vector<AnimationClip> clips;
    std::string default_clip;  // empty: the first clip
    bool play_automatically = true;

    AnimationClip& add_clip(std::string name, float length, bool loop = false, std::string effect = {});
    const AnimationClip* find_clip(std::string_view name) const;
    bool has_clip(std::string_view name) const { return find_clip(name) != nullptr; }
    // 0 when there is no such clip.
    float clip_length(std::string_view name) const;

    // Plays the clip alone at once; false (and a log line) when there is no such clip.
    bool play(std::string_view name);
    bool play();  // the default clip
    // Fades the clip in over `fade_length` seconds while every other clip fades out.
    bool cross_fade(std::string_view name, float fade_length = 0.3f);
    void stop();
    void stop(std::string_view name);

    bool is_playing() const;
    // Some clip plays while the component is active and enabled.
    bool animating() const override { return is_active_and_enabled() && is_playing(); }
    bool is_playing(std::string_view name) const;
    // The clip last played or faded to, while it plays; empty otherwise.
    std::string_view playing_clip() const;
    // Seconds the clip has played (0 when it is stopped).
    float clip_time(std::string_view name) const;
    float time() const { return clip_time(playing_clip()); }
    // Blend weight 0..1 (a cross-fade moves it).
    float weight(std::string_view name) const;

    void on_enable() override;
    void on_disable() override;
    void update() override;

private:
    struct ClipState {
        bool playing = false;
        float time = 0;
        float weight = 0;
        float target = 0;
        float fade_speed = 0;  // weight per second; 0 = jump
    };
    int index_of(std::string_view name) const;
    bool begin(std::string_view name, float fade_length);
    void sync_states();

    std::vector<ClipState> states_;
    int main_ = -1;
};

}  // namespace engine
