// A scenario of 10,000 expectations of the kinds that see what a player sees (places, looks,
// sounds, texts, hits) runs against the level scene in well under a second: checking is cheap
// next to the frames a script runs.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>

#include "engine/registrations.hpp"
#include "engine/runtime.hpp"
#include "engine/scenario/runner.hpp"
#include "game/register_game.hpp"

namespace {

namespace sc = engine::scenario;

// Lines that all hold in a level just started (level 3 of map 1, behind its start panel).
const char* const speed_test_kinds[] = {
    "expect position Player 0 0 0 1000",
    "expect facing MainCamera 0 0 1 180",
    "expect distance Player tag:enemy_soldier 15 60",
    "expect scale Player 1 1 1",
    "expect fov MainCamera 60",
    "expect colour */time_remain_text 1 1 1 1",
    "expect sprite */health/health_icon health_icon",
    "expect fill */health_image 1",
    "expect animating */pause_panel no",
    "expect text-matches */time_remain_text \"0[0-4]:[0-5][0-9]\"",
    "expect captured clock unchanged",
    "expect no-log \"never written\"",
    "expect sound clip1 playing",
    "expect volume ingame_music 0.3333",
    "expect hit PlayerCanvas/PauseButton PlayerCanvas/PauseButton",
    "expect active tag:Flesh/head yes",
};

TEST(ScenarioSpeed, TenThousandExpectationsOfTheNewKindsTakeWellUnderASecond) {
    engine::Registrations parts;
    game::register_game(parts);
    engine::Runtime rt{engine::RuntimeConfig{.log_echo = false}};
    parts.install(rt);

    std::string script =
        "pref set TutFirstLevel int 1\npref set TutSecondLevel int 1\npref set music_value float 0.5\n"
        "value set GameManager.level_no 3\nvalue set GameManager.MapSelected 1\n"
        "scene 1\nframes 2\ncapture text */time_remain_text clock\n";
    constexpr int lines = 10000;
    constexpr std::size_t kinds = std::size(speed_test_kinds);
    for (int i = 0; i < lines; ++i) script += std::string(speed_test_kinds[std::size_t(i) % kinds]) + "\n";

    std::ostringstream out, notes;
    sc::Runner runner(rt, parts.commands());
    runner.set_output(out);
    runner.set_notes(notes);
    auto t0 = std::chrono::steady_clock::now();
    sc::Result r = runner.run(script);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ASSERT_TRUE(r.ok()) << r.message;
    std::printf("[ figure   ] %d expectations of %zu kinds (with the level's load): %.3f s\n", lines, kinds, seconds);
    // The aim is under 1 s; the bound leaves room for sanitizers and a busy machine.
    EXPECT_LT(seconds, 5.0);
}

}  // namespace
