#pragma once
// Applies the stored volume to every audio source of this object, every frame: music sources
// at "music_value" / 1.5 (never muted here: AudioPause does that), sound sources at
// "sound_value", muted at 0 and while sound is off.

#include <vector>

#include "engine/audio.hpp"

namespace game {

class music_sound_on_off : public engine::Component {
public:
    bool isMusic = false;
    engine::Clip victory_sound;
    std::vector<engine::Ref<engine::AudioSource>> AudioSources;

    // On a music object: the victory clip once, at full volume, on the first source.
    void stop_ingame_play_vic();

    void awake() override { apply(false); }
    void start() override { apply(false); }
    void on_enable() override { apply(false); }
    void update() override { apply(true); }
    const engine::OpTable& operations() const override;

private:
    void apply(bool every_frame_pass);
};

}  // namespace game
