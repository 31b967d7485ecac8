#pragma once
// The interface sound player on the main camera of every scene. Screens send it named messages
// ("Click", "LockButton", "play_buy_sound", ...); each plays its clip once on this object's
// source. Sounds are skipped while sound is off ("Sound" = "yes"); their loudness is the
// source's volume, which the sound slider sets.

#include <vector>

#include "engine/audio.hpp"

namespace game {

class play_fx : public engine::Component {
public:
    engine::Clip click, back_btn, buy_btn, upgrade_btn, weapon_equip_btn, medic_sound, request_air_strike, open_fire,
        mission_accomplish, under_heavy_fire, play_sound, Lock;
    std::vector<engine::Clip> player_killed;

    void Click();
    void play_click_sound();
    void LockButton();
    void play_buy_sound();
    void play_request_air_strike();
    void play_back_sound();
    void play_upgrade_sound();
    void play_equip_sound();
    void play_medic_sound();
    void play_btn_pressed();
    void play_open_fire_sound();
    void play_mission_accomplish_sound();
    void play_under_heavy_fire();
    void play_player_killed_sound();

    // The audibility rule of interface sounds.
    static bool audible();
    const engine::OpTable& operations() const override;

private:
    void play(const engine::Clip& clip, float volume_scale);
};

}  // namespace game
