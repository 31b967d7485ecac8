/*
 * Answers named messages by playing clips on one audio source. Cues take two ways: one_shot plays
 * at once, with random_of first choosing from a list, while generic_player delays a cue when the
 * source is busy and the single slot is free. Both ways check GameManager1::isSoundMute when the
 * cue arrives. Only the delayed way keeps state: generic_player and the routine play_queued_after
 * share current_clip, queued_clip and is_queued.
 */
#include "game/audio/interactive_sound_player.hpp"

#include "engine/runtime.hpp"
#include "game/core/GameManager1.hpp"
#include "game/core/Tags.hpp"

namespace game {

void interactive_sound_player::awake() { game_object().set_tag(std::string(tags::interactive_sound)); }

// Looked up once and kept as a reference; the playing methods test it for null each time, so an
// object without a source drops its cues.
void interactive_sound_player::start() { audio_player = game_object().get<engine::AudioSource>(); }

void interactive_sound_player::one_shot(const engine::Clip& clip, float volume_scale) {
    if (GameManager1::isSoundMute || !clip) return;
    if (engine::AudioSource* source = audio_player.get()) source->play_one_shot(clip, volume_scale);
}

void interactive_sound_player::random_of(const std::vector<engine::Clip>& list, float volume_scale) {
    // The empty test must come before the draw, since the index is taken from 0 up to but not
    // including the size. A list of 3 gives 0, 1 or 2; an empty clip at the drawn index is dropped
    // by one_shot.
    if (GameManager1::isSoundMute || list.empty()) return;
    one_shot(list[std::size_t(engine::random().range(0, int(list.size())))], volume_scale);
}

void interactive_sound_player::play_enemy_die_sound() { random_of(enemy_die_sound, 5); }
void interactive_sound_player::play_mission_accomplished() { random_of(mission_accom, 5); }
void interactive_sound_player::play_generic_mission_fail() { random_of(generic_mission_fail, 2); }
void interactive_sound_player::play_wave_sound() { random_of(wave_sounds, 2); }
void interactive_sound_player::play_you_spotted() { random_of(you_are_spotted, 2); }
void interactive_sound_player::play_dont_waste_bulet() { random_of(dont_waste_bullet, 2); }

void interactive_sound_player::play_golden_shot() {
    if (GameManager1::isSoundMute) return;
    // This cue gives way to whatever the source is playing: it is dropped, not queued.
    if (audio_player && audio_player->is_playing()) return;
    random_of(golden_bullet, 2);
}

// Two message names share one list, so senders may use either.
void interactive_sound_player::play_kill_em_all() { random_of(kill_them_all, 2); }
void interactive_sound_player::play_kill_them_all() { random_of(kill_them_all, 2); }

void interactive_sound_player::play_mans_left(int no) {
    if (GameManager1::isSoundMute) return;
    // The number is the index itself: with 5 entries, 0 to 4 can play and 5 is logged. An empty
    // clip at a valid index is logged too. While muted, the return above skips the log as well.
    if (no >= 0 && no < int(mans_left.size()) && mans_left[std::size_t(no)])
        one_shot(mans_left[std::size_t(no)], generic_vol);
    else
        engine::log().write("check mans left array! there is a problem");
}

void interactive_sound_player::play_head_shot() { one_shot(head_shot, 1); }
void interactive_sound_player::play_fail() { one_shot(fail_music, 1); }
void interactive_sound_player::play_success() { one_shot(success_music, 1); }
void interactive_sound_player::play_looser() { one_shot(looser, 1); }
void interactive_sound_player::play_random_military_sound() { one_shot(random_military_sound, 1); }
void interactive_sound_player::play_request_air_support() { one_shot(request_air_support, 1); }
void interactive_sound_player::barrel_shot_sound() { one_shot(barrel_blast, 1); }
void interactive_sound_player::heli_destroy_sound_func() { one_shot(heli_destroy_sound, 3); }

void interactive_sound_player::play_fire_sound() {
    if (GameManager1::isSoundMute) return;
    // The upper bound is excluded, so the draw is 0, 1 or 2 and about one call in three sounds, at
    // a random scale between 0.01 and 0.5.
    if (engine::random().range(0, 3) != 0) return;
    one_shot(fire_sound, engine::random().range(0.01f, 0.5f));
}

void interactive_sound_player::play_open_fire() { generic_player(open_fire); }
void interactive_sound_player::play_youare_notforjob() { generic_player(you_not_forjob); }
void interactive_sound_player::play_youare_notgood() { generic_player(you_are_notgood); }
void interactive_sound_player::play_shoot_for_head() { generic_player(shoot_for_head); }
void interactive_sound_player::play_try_again() { generic_player(try_again); }
void interactive_sound_player::try_some_othertime() { generic_player(try_some_time); }

void interactive_sound_player::play_spotted_sound() {
    generic_player(spotted_sound);
    one_shot(spotted_sound, 1);
}

void interactive_sound_player::play_under_heavyfire() {
    generic_player(you_not_forjob);
    one_shot(under_heavy_fire, 1);
}

void interactive_sound_player::generic_player(engine::Clip sound_name) {
    if (GameManager1::isSoundMute) return;
    engine::AudioSource* source = audio_player.get();
    // Waits only if a clip went through here before, the source is busy and the slot is free;
    // otherwise the cue plays at once and becomes current_clip. The wait is the full length of
    // current_clip, not what is left of it: with a 3 second clip that began 1 second ago, the cue
    // sounds about 3 seconds from now. Cues sent through one_shot do not update current_clip, so
    // the length may belong to an earlier cue.
    if (current_clip && source && source->is_playing() && !is_queued) {
        is_queued = true;
        queued_clip = std::move(sound_name);
        start_routine(play_queued_after(current_clip->length()));
        return;
    }
    current_clip = sound_name;
    if (source && sound_name) source->play_one_shot(sound_name, generic_vol);
}

engine::Routine interactive_sound_player::play_queued_after(float seconds) {
    co_await engine::wait_seconds(seconds);
    // Frees the slot before playing, so the next cue can queue behind this one, and makes this
    // clip current so that its length sets that wait. An empty queued clip plays nothing and lets
    // the next cue through at once.
    is_queued = false;
    current_clip = queued_clip;
    // The mute flag is not asked again: a cue queued before muting still plays.
    if (engine::AudioSource* source = audio_player.get(); source && current_clip)
        source->play_one_shot(current_clip, generic_vol);
}

const engine::OpTable& interactive_sound_player::operations() const {
    using P = interactive_sound_player;
    // Built once, on the first call. The strings are the names senders use, so renaming a method
    // must leave its string alone.
    static const engine::OpTable table{
        {"play_enemy_die_sound", &P::play_enemy_die_sound},
        {"play_mission_accomplished", &P::play_mission_accomplished},
        {"play_generic_mission_fail", &P::play_generic_mission_fail},
        {"play_wave_sound", &P::play_wave_sound},
        {"play_you_spotted", &P::play_you_spotted},
        {"play_dont_waste_bulet", &P::play_dont_waste_bulet},
        {"play_golden_shot", &P::play_golden_shot},
        {"play_kill_em_all", &P::play_kill_em_all},
        {"play_kill_them_all", &P::play_kill_them_all},
        {"play_mans_left", &P::play_mans_left},
        {"play_head_shot", &P::play_head_shot},
        {"play_fail", &P::play_fail},
        {"play_success", &P::play_success},
        {"play_looser", &P::play_looser},
        {"play_random_military_sound", &P::play_random_military_sound},
        {"play_request_air_support", &P::play_request_air_support},
        {"barrel_shot_sound", &P::barrel_shot_sound},
        {"heli_destroy_sound_func", &P::heli_destroy_sound_func},
        {"play_fire_sound", &P::play_fire_sound},
        {"play_open_fire", &P::play_open_fire},
        {"play_youare_notforjob", &P::play_youare_notforjob},
        {"play_youare_notgood", &P::play_youare_notgood},
        {"play_shoot_for_head", &P::play_shoot_for_head},
        {"play_try_again", &P::play_try_again},
        {"try_some_othertime", &P::try_some_othertime},
        {"play_spotted_sound", &P::play_spotted_sound},
        {"play_under_heavyfire", &P::play_under_heavyfire},
    };
    return table;
}

}  // namespace game
