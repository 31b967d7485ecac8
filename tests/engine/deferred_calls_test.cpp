// Deferred calls keep their frame whatever other calls schedule during the same phase.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.hpp"

namespace {

using namespace engine;

class Timer : public Component {
public:
    std::vector<std::string> ran;
    bool cancels_follow_up = false;
    void due() {
        ran.push_back("due@" + std::to_string(time().frame_count()));
        if (cancels_follow_up) cancel_invoke("follow_up");
    }
    // Runs first in the same phase and schedules another call for "now", which belongs to the next frame.
    void earlier() {
        ran.push_back("earlier@" + std::to_string(time().frame_count()));
        invoke("follow_up", 0);
    }
    void follow_up() { ran.push_back("follow_up@" + std::to_string(time().frame_count())); }
    const OpTable& operations() const override {
        static const OpTable table{
            {"due", &Timer::due}, {"earlier", &Timer::earlier}, {"follow_up", &Timer::follow_up}};
        return table;
    }
};

// At 50 frames a second the clock reads a hair under 0.1 s after five frames, so a 0.1 s call is
// due in frame 5. A call that an earlier one schedules for "now" in that phase must not hold it back.
TEST(DeferredCalls, ACallDueThisFrameIsNotHeldBackByOneScheduledDuringThePhase) {
    struct Case {
        const char* name;
        bool with_earlier, cancels_follow_up;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"alone", false, false, {"due@5"}},
        {"after a call that schedules another", true, false, {"earlier@5", "due@5", "follow_up@6"}},
        {"cancelling what was scheduled in the same phase", true, true, {"earlier@5", "due@5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt(RuntimeConfig{.log_echo = false});
        Timer& t = create_object("timer").add<Timer>();
        t.cancels_follow_up = c.cancels_follow_up;
        t.invoke("due", 0.1f);
        if (c.with_earlier) t.invoke("earlier", 0.09f);
        for (int i = 0; i < 8; ++i) rt.frame(0.02);
        EXPECT_EQ(t.ran, c.want);
        EXPECT_EQ(rt.pending_invoke_count(), 0u);
    }
}

}  // namespace
