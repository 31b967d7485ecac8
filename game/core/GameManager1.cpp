/*
 * Holds the process-wide settings that the audio components read, shared by every instance because
 * they are static.
 */
#include "game/core/GameManager1.hpp"

#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "game/core/PrefKeys.hpp"

namespace game {

bool GameManager1::isMusicMute = false;
bool GameManager1::isSoundMute = false;
float GameManager1::music_volume = 0;
float GameManager1::sound_volume = 0;
float GameManager1::PLayerSen = 0;
bool GameManager1::make_weapon_selection = false;

void GameManager1::reset_statics() {
    isMusicMute = isSoundMute = make_weapon_selection = false;
    music_volume = sound_volume = PLayerSen = 0;
}

namespace {
// Registers the reset with the engine; a new static needs a line in reset_statics too.
const engine::StaticReset reset_GameManager1{[] { GameManager1::reset_statics(); }};
}  // namespace

void GameManager1::awake() {
    // Loads only the mute flags, and a missing key reads as "no", not muted. The volumes are
    // filled by load_volume.
    auto& p = engine::prefs();
    isMusicMute = is_yes(p.get_string(keys::Music, "no"));
    isSoundMute = is_yes(p.get_string(keys::Sound, "no"));
}

}  // namespace game
