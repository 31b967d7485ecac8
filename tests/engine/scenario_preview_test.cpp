// The headless preview of a launch without a window: what happened, with times, and an early
// end when the game quits.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/runtime.hpp"
#include "engine/scenario/preview.hpp"

namespace {

using namespace engine;

// Two small scenes are played through the preview, and the text it prints is compared whole. Boot
// logs, opens a link and loads the scene of Quitter a second later, which then quits.
class Boot : public Component {
public:
    void start() override {
        log().write("booting");
        app().open_url("https://example.com/news");
        start_routine(next());
    }
    Routine next() {
        co_await wait_seconds(1);
        scenes().load("menu");
    }
};

class Quitter : public Component {
public:
    void start() override { start_routine(quit_later()); }
    Routine quit_later() {
        co_await wait_seconds(0.5);
        log().write("bye");
        app().quit();
    }
};

TEST(ScenarioPreview, TellsWhatHappenedUntilTheGameQuits) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    rt.scenes().add("boot", [] { create_object("boot").add<Boot>(); });
    rt.scenes().add("menu", [] { create_object("menu").add<Quitter>(); });
    std::ostringstream out;
    EXPECT_EQ(scenario::run_preview(rt, 5, out), 0);
    // Frame 1 ends with the switch to boot (0.02 s) and Boot starts in frame 2 (0.03 s). Its wait
    // of 60 frames ends in frame 62 (1.03 s), Quitter starts in frame 63, and 30 frames later, in
    // frame 93 (1.55 s), it quits, well before the 5 s limit.
    EXPECT_EQ(out.str(),
              "playing the start-up scene boot headless for 5 s\n"
              "[   0.02 s] scene boot\n"
              "[   0.03 s] booting\n"
              "[   0.03 s] open link: https://example.com/news\n"
              "[   1.03 s] scene menu\n"
              "[   1.55 s] bye\n"
              "the game asked to quit\n"
              "played 93 frames (1.55 s) headless\n");
}

TEST(ScenarioPreview, SaysSoWhenThereIsNothingToPlay) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    std::ostringstream out;
    EXPECT_EQ(scenario::run_preview(rt, 5, out), 0);
    EXPECT_EQ(out.str(), "no scene is registered in this build; nothing to play\n");
    // Having no scene is not an error: the result is 0 and no frame is run.
    EXPECT_EQ(rt.time().frame_count(), 0u);
}

}  // namespace
