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
    void due() { ran.push_back("due@" + std::to_string(time().frame_count())); }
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
    for (const bool with_earlier : {false, true}) {
        SCOPED_TRACE(with_earlier ? "with an earlier call scheduling another" : "alone");
        Runtime rt(RuntimeConfig{.log_echo = false});
        Timer& t = create_object("timer").add<Timer>();
        t.invoke("due", 0.1f);
        if (with_earlier) t.invoke("earlier", 0.09f);
        for (int i = 0; i < 8; ++i) rt.frame(0.02);
        const std::vector<std::string> want =
            with_earlier ? std::vector<std::string>{"earlier@5", "due@5", "follow_up@6"} : std::vector<std::string>{"due@5"};
        EXPECT_EQ(t.ran, want);
    }
}

}  // namespace
