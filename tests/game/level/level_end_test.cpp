// The announced end of a level: once per level, voice cue at once, "game_is_ended" 0.4 s later.

#include <gtest/gtest.h>

#include "engine/runtime.hpp"
#include "game/level/GameManager.hpp"
#include "tests/game/level/level_fixture.hpp"

namespace {

using namespace engine;
using game::GameManager;

using level_test::Recorder;

// Reports a level's outcome to the controller and records what reaches the voice object and the
// interface, and when. The interface recorder sits on the controller's own object, while the voice
// recorder is on a separate tagged object. The cue is checked straight after the call; the message
// needs frames to pass, which frames_until_hud_call counts.
struct LevelEnd : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameManager* gm = nullptr;
    Recorder* hud = nullptr;
    Recorder* voice = nullptr;
    void SetUp() override {
        GameObject& o = create_object("GameManager");
        gm = &o.add<GameManager>();
        hud = &o.add<Recorder>();
        GameObject& s = create_object("interactive_sound");
        s.set_tag("interactive_sound");
        voice = &s.add<Recorder>();
        rt.frame(1.0 / 60);
    }
    // Returns the number of the frame in which the first call arrived, counted from 1, or -1 if
    // none came within 60 frames, one second at normal speed.
    int frames_until_hud_call() {
        for (int f = 1; f <= 60; ++f) {
            rt.frame(0.1 / 6);  // 1/60 s
            if (!hud->calls.empty()) return f;
        }
        return -1;
    }
};

TEST_F(LevelEnd, TimeOutAnnouncesOnceWithTheFailCueAndTheMessageAfterPointFourSeconds) {
    gm->game_lost_called();
    EXPECT_EQ(voice->calls, std::vector<std::string>{"cue fail"});
    EXPECT_TRUE(hud->calls.empty());
    EXPECT_TRUE(gm->is_game_ended());
    EXPECT_TRUE(GameManager::game_end_bool);
    // 0.4 s at 1/60 s frames: due in the 24th frame (24/60 = 0.4).
    int f = frames_until_hud_call();
    EXPECT_GE(f, 24);
    EXPECT_LE(f, 25);
    // 30 frames are 0.5 s, longer than the message delay, so a second announcement would have had
    // time to show up.
    for (int i = 0; i < 30; ++i) {
        gm->game_lost_called();  // the timer display keeps reporting
        rt.frame(1.0 / 60);
    }
    EXPECT_EQ(hud->calls, std::vector<std::string>{"game_is_ended false"});
    EXPECT_EQ(voice->calls.size(), 1u);
}

TEST_F(LevelEnd, TheDelayFollowsTheTimeScale) {
    gm->game_won_called();
    EXPECT_EQ(voice->calls, std::vector<std::string>{"cue won"});
    rt.time().set_time_scale(0);
    // Two seconds of frames at time scale 0 must not use up any of the delay.
    for (int i = 0; i < 120; ++i) rt.frame(1.0 / 60);
    EXPECT_TRUE(hud->calls.empty());
    rt.time().set_time_scale(1);
    EXPECT_GT(frames_until_hud_call(), 0);
    EXPECT_EQ(hud->calls, std::vector<std::string>{"game_is_ended true"});
}

TEST_F(LevelEnd, PlayerDeadLeavesTheEndFlagAndWorksWithoutAVoiceObject) {
    destroy(voice->game_object());
    // Steps a frame after the destroy call, before the outcome is reported.
    rt.frame(1.0 / 60);
    gm->player_dead();
    EXPECT_FALSE(GameManager::game_end_bool);
    EXPECT_TRUE(gm->is_game_ended_or_not);
    EXPECT_GT(frames_until_hud_call(), 0);
    EXPECT_EQ(hud->calls, std::vector<std::string>{"game_is_ended false"});
}

TEST_F(LevelEnd, FirstOutcomeWinsWhenBothArrive) {
    gm->game_won_called();
    gm->game_lost_called();  // the timer runs out in the same moment
    EXPECT_EQ(voice->calls, std::vector<std::string>{"cue won"});
    frames_until_hud_call();
    // Half a second more, so that a message from the second report would also have arrived.
    for (int i = 0; i < 30; ++i) rt.frame(1.0 / 60);
    // The interface hears the outcome that was announced, not the later report.
    EXPECT_EQ(hud->calls, std::vector<std::string>{"game_is_ended true"});
}

}  // namespace
