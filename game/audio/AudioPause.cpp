#include "game/audio/AudioPause.hpp"

#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "game/core/GameManager1.hpp"
#include "game/core/PrefKeys.hpp"

namespace game {

void AudioPause::load() {
    GameManager1::isSoundMute = GameManager1::is_yes(engine::prefs().get_string(keys::Sound, "no"));
    if (auto* source = game_object().get<engine::AudioSource>())
        source->mute = isMusic ? GameManager1::isMusicMute : GameManager1::isSoundMute;
}

void AudioPause::update() {
    auto* source = game_object().get<engine::AudioSource>();
    if (!source) return;
    // Off silences the channel whatever its slider says; on leaves the volume to the slider.
    source->mute = isMusic ? GameManager1::isMusicMute : GameManager1::isSoundMute;
}

}  // namespace game
