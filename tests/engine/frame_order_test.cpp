// The frame order of the runtime, pinned by recording the callbacks of a small scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.hpp"

namespace {

using namespace engine;

std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    std::string tag;
    Prefab spawn;                   // instantiated during the first update
    Ref<GameObject> hide_in_update;  // deactivated during the second update
    bool waited = false;

    void awake() override { g_calls.push_back(tag + ".awake"); }
    void on_enable() override { g_calls.push_back(tag + ".on_enable"); }
    void start() override {
        g_calls.push_back(tag + ".start");
        if (spawn) start_routine(wait_one_frame());
    }
    void update() override {
        g_calls.push_back(tag + ".update" + std::to_string(time().frame_count()));
        if (spawn && time().frame_count() == 2) {
            instantiate(spawn, {}, {});
            invoke("deferred", 0);  // due in this same frame
        }
        if (hide_in_update && time().frame_count() == 3) hide_in_update->set_active(false);
    }
    void late_update() override { g_calls.push_back(tag + ".late" + std::to_string(time().frame_count())); }
    void on_disable() override { g_calls.push_back(tag + ".on_disable"); }
    void on_destroy() override { g_calls.push_back(tag + ".on_destroy"); }
    void deferred() { g_calls.push_back(tag + ".deferred" + std::to_string(time().frame_count())); }
    Routine wait_one_frame() {
        g_calls.push_back(tag + ".routine_begin" + std::to_string(time().frame_count()));
        co_await next_frame();
        g_calls.push_back(tag + ".routine_end" + std::to_string(time().frame_count()));
    }
    const OpTable& operations() const override {
        static const OpTable table{{"deferred", &Recorder::deferred}};
        return table;
    }
};

TEST(FrameOrder, CallbacksOfASmallSceneOverThreeFrames) {
    g_calls.clear();
    RuntimeConfig cfg;
    cfg.log_echo = false;
    Runtime rt(cfg);
    rt.scenes().add("order", [] {
        GameObject& a = create_object("a");
        auto& ra = a.add<Recorder>();
        ra.tag = "A";
        ra.spawn = Prefab("spawned", [](GameObject& root) { root.add<Recorder>().tag = "S"; });
        GameObject& b = create_object("b");
        b.add<Recorder>().tag = "B";
        ra.hide_in_update = Ref<GameObject>(b);
    });
    rt.scenes().load("order");
    rt.frame(1.0 / 60);  // the load happens at the end of this frame
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.awake", "A.on_enable", "B.awake", "B.on_enable"}));
    g_calls.clear();

    for (int i = 0; i < 3; ++i) rt.frame(1.0 / 60);
    // Frame 1 was the loading frame; the scene's first update is in frame 2.
    std::vector<std::string> want = {
        // frame 2
        "A.start", "A.routine_begin2", "B.start",
        "A.update2", "S.awake", "S.on_enable", "B.update2",
        "A.deferred2",
        "A.late2", "B.late2",
        // frame 3: S starts (created last frame), A hides B in its update
        "S.start",
        "A.update3", "B.on_disable", "S.update3",
        "A.routine_end3",
        "A.late3", "S.late3",
        // frame 4: B stays hidden
        "A.update4", "S.update4", "A.late4", "S.late4",
    };
    EXPECT_EQ(g_calls, want);
}

}  // namespace
