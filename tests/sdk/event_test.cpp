// A service's event and a listener it calls back: a handler that throws is reported against its
// component, which is disabled, and the other handlers are still called.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/runtime.hpp"
#include "sdk/event.hpp"
#include "sdk/listener.hpp"

namespace {

struct Hearer : engine::Component {
    int heard = 0;
    bool faulty = false;
    void hear() {
        ++heard;
        if (faulty) throw std::runtime_error("no such prize");
    }
};

TEST(ServiceCallbacks, AThrowingHandlerDisablesOnlyItsComponent) {
    engine::Runtime rt{engine::RuntimeConfig{.log_echo = false}};
    auto& first = engine::create_object("first_hearer").add<Hearer>();
    auto& second = engine::create_object("second_hearer").add<Hearer>();
    first.faulty = true;
    sdk::Event<> prize;
    prize.add(first, [&] { first.hear(); });
    prize.add(second, [&] { second.hear(); });
    prize.raise();
    EXPECT_EQ(first.heard, 1);
    EXPECT_EQ(second.heard, 1);
    EXPECT_FALSE(first.enabled());
    EXPECT_TRUE(second.enabled());
    EXPECT_TRUE(rt.log().contains("Hearer on 'first_hearer' threw in an event handler: no such prize"));

    sdk::ListenerRef<Hearer> listener(second);
    second.faulty = true;
    listener.notify([](Hearer& h) { h.hear(); });
    EXPECT_FALSE(second.enabled());
    EXPECT_TRUE(rt.log().contains("Hearer on 'second_hearer' threw in a service callback: no such prize"));
}

}  // namespace
