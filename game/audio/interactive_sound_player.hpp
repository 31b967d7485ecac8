#pragma once
// The level's voice cues on one audio source. The object is tagged "interactive_sound"; other
// components send a cue's operation name as a named message. Nothing sounds while sound is
// muted. Some cues play at once over whatever sounds; the queued ones wait for the clip that
// is playing (one slot: a cue that finds the slot taken plays at once). A list cue picks a
// clip at random; an empty list plays nothing.

#include <vector>

#include "engine/audio.hpp"
#include "engine/component.hpp"
#include "engine/routine.hpp"

namespace game {

class interactive_sound_player : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audio_player;
    engine::Clip head_shot, looser, open_fire, random_military_sound, request_air_support, shoot_for_head, try_again,
        try_some_time, under_heavy_fire, you_are_notgood, you_not_forjob, spotted_sound, fire_sound, barrel_blast,
        fail_music, success_music, heli_destroy_sound;
    std::vector<engine::Clip> mans_left, dont_waste_bullet, golden_bullet, kill_them_all, mission_accom, you_are_spotted,
        generic_mission_fail, wave_sounds, enemy_die_sound;
    float generic_vol = 1;
    bool is_queued = false;
    engine::Clip queued_clip;
    engine::Clip current_clip;

    // --- at once ---
    void play_enemy_die_sound();
    void play_mission_accomplished();
    void play_generic_mission_fail();
    void play_wave_sound();
    void play_you_spotted();
    void play_dont_waste_bulet();
    void play_golden_shot();
    void play_kill_em_all();
    void play_kill_them_all();
    void play_mans_left(int no);
    void play_head_shot();
    void play_fail();
    void play_success();
    void play_looser();
    void play_random_military_sound();
    void play_request_air_support();
    void barrel_shot_sound();
    void heli_destroy_sound_func();
    void play_fire_sound();
    // --- through the queue ---
    void play_open_fire();
    void play_youare_notforjob();
    void play_youare_notgood();
    void play_shoot_for_head();
    void play_try_again();
    void try_some_othertime();
    void play_spotted_sound();
    void play_under_heavyfire();
    void generic_player(engine::Clip sound_name);

    void awake() override;
    void start() override;
    const engine::OpTable& operations() const override;

private:
    void one_shot(const engine::Clip& clip, float volume_scale);
    void random_of(const std::vector<engine::Clip>& list, float volume_scale);
    engine::Routine play_queued_after(float seconds);
};

}  // namespace game
