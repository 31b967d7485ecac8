// The voice cue player: the one-slot queue, list cues, the mute flag.

#include <gtest/gtest.h>

#include "engine/runtime.hpp"
#include "game/audio/interactive_sound_player.hpp"
#include "game/core/GameManager1.hpp"

namespace {

using namespace engine;

// Sends cue messages to one voice object and reads the audio history to see which clips sounded
// and in what order. A cue that finds the source busy can take a single waiting slot, which
// empties once the playing clip's length has passed in game time. The tests therefore advance time
// by counted frames of 1/60 s, and the lengths given to the clips decide how many frames a wait
// takes.
Clip clip(const std::string& name, float length = 1) { return std::make_shared<AudioClip>(name, length); }

struct Cues : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject* o = nullptr;
    game::interactive_sound_player* cues = nullptr;

    // Cue lists that are not filled here stay empty, which EmptyListsPlayNothing relies on.
    void SetUp() override {
        o = &create_object("voice");
        o->add<AudioSource>();
        cues = &o->add<game::interactive_sound_player>();
        cues->open_fire = clip("open_fire", 1);
        cues->try_again = clip("try_again", 0.5f);
        cues->shoot_for_head = clip("shoot_for_head", 0.5f);
        cues->golden_bullet = {clip("golden")};
        cues->fire_sound = clip("fire");
        // Six entries make 0 to 5 the valid indexes; 7 and -1 serve below as the ones out of
        // range.
        for (int i = 0; i < 6; ++i) cues->mans_left.push_back(clip("mans_left_" + std::to_string(i)));
        frame();
    }
    void frame() { rt.frame(1.0 / 60); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Clip names played so far, in order.
    std::vector<std::string> played() {
        std::vector<std::string> out;
        for (const auto& p : rt.audio().history()) out.push_back(p.clip);
        return out;
    }
};

TEST_F(Cues, TagsItsObject) { EXPECT_EQ(rt.find_with_tag("interactive_sound"), o); }

TEST_F(Cues, SecondQueuedCueWaitsForTheFirstAndTheThirdPlaysAtOnce) {
    send_message(*o, "play_open_fire");
    send_message(*o, "play_try_again");
    send_message(*o, "play_shoot_for_head");
    EXPECT_EQ(played(), (std::vector<std::string>{"open_fire", "shoot_for_head"}));
    // 58 frames are 0.97 s, short of the 1 s of open_fire; four more make 1.03 s and release the
    // queued clip.
    frames(58);
    EXPECT_EQ(played().size(), 2u);
    frames(4);  // the length of open_fire in game time
    EXPECT_EQ(played(), (std::vector<std::string>{"open_fire", "shoot_for_head", "try_again"}));
    EXPECT_FALSE(cues->is_queued);
    EXPECT_EQ(cues->current_clip->name(), "try_again");
}

TEST_F(Cues, QueueWaitsInGameTimeAndAQueuedClipPlaysAfterMuting) {
    send_message(*o, "play_open_fire");
    send_message(*o, "play_try_again");
    rt.time().set_time_scale(0);
    // Two seconds of frames at time scale 0 add no game time, so the queued clip goes on waiting.
    frames(120);
    EXPECT_EQ(played().size(), 1u);
    // Muting stops a cue when it arrives, not when the queue plays: try_again was accepted earlier
    // and still sounds.
    game::GameManager1::isSoundMute = true;
    send_message(*o, "play_shoot_for_head");  // muted: nothing
    rt.time().set_time_scale(1);
    frames(62);
    EXPECT_EQ(played(), (std::vector<std::string>{"open_fire", "try_again"}));
}

TEST_F(Cues, MansLeftPlaysItsEntryOrLogsAProblem) {
    send_message(*o, "play_mans_left", 2);
    EXPECT_EQ(played(), std::vector<std::string>{"mans_left_2"});
    send_message(*o, "play_mans_left", 7);
    send_message(*o, "play_mans_left", -1);
    EXPECT_EQ(played().size(), 1u);
    EXPECT_TRUE(rt.log().contains("check mans left array! there is a problem"));
}

TEST_F(Cues, GoldenShotStaysQuietWhileTheSourceSounds) {
    send_message(*o, "play_open_fire");
    send_message(*o, "play_golden_shot");
    EXPECT_EQ(played().size(), 1u);
    // 70 frames are 1.17 s, enough for the 1 s clip to end.
    frames(70);
    send_message(*o, "play_golden_shot");
    EXPECT_EQ(played().back(), "golden");
}

TEST_F(Cues, EmptyListsPlayNothing) {
    // The true result shows that the object took the message, so the silence comes from the empty
    // list and not from a misspelt cue.
    for (const char* cue : {"play_mission_accomplished", "play_enemy_die_sound", "play_generic_mission_fail",
                            "play_wave_sound", "play_you_spotted", "play_dont_waste_bulet", "play_kill_them_all"})
        EXPECT_TRUE(send_message(*o, cue)) << cue;
    EXPECT_TRUE(played().empty());
}

TEST_F(Cues, FireSoundOnAboutOneCallInThreeAtMostHalfVolume) {
    // At one in three, 900 calls give 300 plays with a standard deviation of about 14, so the
    // bounds lie some four deviations out. The history's 512 plays exceed 360, so its cap cannot
    // hide an excess.
    for (int i = 0; i < 900; ++i) send_message(*o, "play_fire_sound");
    int n = 0;
    for (const auto& p : rt.audio().history()) {
        ++n;
        EXPECT_GE(p.volume_scale, 0.01f);
        EXPECT_LE(p.volume_scale, 0.5f);
    }
    EXPECT_GT(n, 240);  // 300 expected (the history keeps the last 512 plays)
    EXPECT_LT(n, 360);
}

TEST_F(Cues, MutedNoCueSounds) {
    game::GameManager1::isSoundMute = true;
    for (const char* cue : {"play_open_fire", "play_golden_shot", "play_fire_sound", "play_head_shot"}) send_message(*o, cue);
    send_message(*o, "play_mans_left", 1);
    EXPECT_TRUE(played().empty());
}

}  // namespace
