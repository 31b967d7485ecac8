/*
 * Plays one interface clip per named message. The message methods pick a clip and a volume scale
 * and hand both to play, which checks the sound setting, the clip and the source in turn. Nothing
 * is queued or remembered between calls, and a cue that cannot play is dropped.
 */
#include "game/audio/play_fx.hpp"

#include "engine/runtime.hpp"
#include "game/core/GameManager1.hpp"

namespace game {

// SOUND OFF silences the interface sounds whatever the slider says; with sound on, the source's
// volume follows the slider (a volume follower sits on the same object).
bool play_fx::audible() { return !GameManager1::isSoundMute; }

void play_fx::play(const engine::Clip& clip, float volume_scale) {
    // An unassigned clip is skipped here, so the methods below need no check of their own.
    if (!audible() || !clip) return;
    if (auto* source = game_object().get<engine::AudioSource>()) source->play_one_shot(clip, volume_scale);
}

// Click and play_click_sound are two message names for the same clip at the same scale.
void play_fx::Click() { play(click, 1); }
void play_fx::play_click_sound() { play(click, 1); }
void play_fx::LockButton() { play(Lock, 1); }
void play_fx::play_buy_sound() { play(buy_btn, 0.8f); }
void play_fx::play_request_air_strike() { play(request_air_strike, 1); }
void play_fx::play_back_sound() { play(back_btn, 0.8f); }
void play_fx::play_upgrade_sound() { play(upgrade_btn, 0.8f); }
void play_fx::play_equip_sound() { play(weapon_equip_btn, 0.8f); }
void play_fx::play_medic_sound() { play(medic_sound, 0.3f); }
void play_fx::play_btn_pressed() { play(play_sound, 0.3f); }
void play_fx::play_open_fire_sound() { play(open_fire, 1); }
void play_fx::play_mission_accomplish_sound() { play(mission_accomplish, 1); }
void play_fx::play_under_heavy_fire() { play(under_heavy_fire, 1); }
void play_fx::play_player_killed_sound() {
    // An empty list has no valid index, so it returns before the draw. The upper bound is
    // excluded: with 4 clips the index is 0 to 3.
    if (player_killed.empty()) return;
    play(player_killed[static_cast<std::size_t>(engine::random().range(0, static_cast<int>(player_killed.size())))], 1);
}

const engine::OpTable& play_fx::operations() const {
    // Maps message names to methods; a new sound method needs a row here before a named message
    // can reach it.
    static const engine::OpTable table{
        {"Click", &play_fx::Click},
        {"play_click_sound", &play_fx::play_click_sound},
        {"LockButton", &play_fx::LockButton},
        {"play_buy_sound", &play_fx::play_buy_sound},
        {"play_request_air_strike", &play_fx::play_request_air_strike},
        {"play_back_sound", &play_fx::play_back_sound},
        {"play_upgrade_sound", &play_fx::play_upgrade_sound},
        {"play_equip_sound", &play_fx::play_equip_sound},
        {"play_medic_sound", &play_fx::play_medic_sound},
        {"play_btn_pressed", &play_fx::play_btn_pressed},
        {"play_open_fire_sound", &play_fx::play_open_fire_sound},
        {"play_mission_accomplish_sound", &play_fx::play_mission_accomplish_sound},
        {"play_under_heavy_fire", &play_fx::play_under_heavy_fire},
        {"play_player_killed_sound", &play_fx::play_player_killed_sound},
    };
    return table;
}

}  // namespace game
