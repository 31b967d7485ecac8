// Scene registry, scene switches at the end of the frame, and background loads.

#include <gtest/gtest.h>

#include "engine/runtime.hpp"

namespace {

using namespace engine;

// Registers two scenes as builder functions and steps the runtime frame by frame to see when their
// objects appear and vanish. A plain load only requests the switch, which the next frame carries
// out; a background load returns an operation that reports progress and can hold the switch back.
// Marker has no behaviour and serves to count objects by type.
class Marker : public Component {};

struct Scenes : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    void SetUp() override {
        rt.scenes().add("start", [] { create_object("start_root").add<Marker>(); });
        rt.scenes().add("main_menu", [] {
            GameObject& cam = create_object("Main Camera");
            cam.set_tag("MainCamera");
            create_object("menu_root").add<Marker>();
            create_object("hidden").add<Marker>();
            find_path_or_die("hidden").set_active(false);
        });
    }
    // Goes through the current runtime because it is static: the scene builders calling it capture
    // nothing, so they have no fixture to ask.
    static GameObject& find_path_or_die(const char* p) { return *Runtime::current().find_path(p); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
    }
};

TEST_F(Scenes, TheFirstRegisteredSceneIsTheStartUpScene) {
    EXPECT_EQ(rt.scenes().first(), "start");
    // This is registration order; sorting by name would put main_menu first.
    EXPECT_EQ(rt.scenes().names(), (std::vector<std::string>{"start", "main_menu"}));
    EXPECT_FALSE(rt.scenes().load("nowhere"));
    EXPECT_TRUE(rt.log().contains("Scene 'nowhere' couldn't be loaded"));
    EXPECT_EQ(rt.scenes().load_async("nowhere"), nullptr);
}

TEST_F(Scenes, ALoadTakesEffectAtTheEndOfTheFrame) {
    rt.scenes().load("start");
    // Still absent right after the request, since no frame has run.
    EXPECT_EQ(rt.find_path("start_root"), nullptr);
    frames(1);
    EXPECT_EQ(rt.scenes().active_name(), "start");
    rt.scenes().load("main_menu");
    frames(1);
    EXPECT_EQ(rt.find_path("start_root"), nullptr);
    ASSERT_NE(main_camera(), nullptr);
    EXPECT_EQ(main_camera()->name(), "Main Camera");
    // Lookups by type see active objects only.
    EXPECT_EQ(rt.find_all_of_type<Marker>().size(), 1u);
}

TEST_F(Scenes, ABackgroundLoadReportsProgressHoldsAtNinetyAndSwitchesWhenAllowed) {
    rt.scenes().load("start");
    frames(1);
    // The 0.9 that precedes activation is spread evenly over these frames: 0.9 / 4 = 0.225 per
    // frame.
    rt.scenes().set_load_frames(4);
    auto op = rt.scenes().load_async("main_menu");
    ASSERT_NE(op, nullptr);
    // Cleared before any frame runs, so the scene cannot switch by itself once loading is
    // complete.
    op->allow_activation = false;
    std::vector<float> seen;
    // Four frames complete the loading; the other two show that progress then stays where it is.
    for (int i = 0; i < 6; ++i) {
        frames(1);
        seen.push_back(op->progress());
    }
    const float want[] = {0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(seen[std::size_t(i)], want[i], 1e-6) << i;
    EXPECT_EQ(seen[3], 0.9f);  // exactly 0.9 once only activation is pending
    EXPECT_FALSE(op->is_done());
    EXPECT_EQ(rt.scenes().active_name(), "start");
    op->allow_activation = true;
    // One frame suffices, because only the permission was outstanding.
    frames(1);
    EXPECT_TRUE(op->is_done());
    EXPECT_EQ(rt.scenes().active_name(), "main_menu");
    EXPECT_NE(rt.find_path("menu_root"), nullptr);
}

}  // namespace
