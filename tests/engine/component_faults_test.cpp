// An exception that escapes a component never ends the game: the engine logs it with the
// component's and the object's names, disables that component, and the rest of the frame and
// the following frames go on for everyone else.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/runtime.hpp"

namespace {

using namespace engine;

enum class Fault { awake, on_enable, start, update, late_update, on_gui, message, deferred, routine, on_destroy };

// Throws in the one callback it is told to, counting its calls of that callback.
class Faulty : public Component {
public:
    static inline Fault where = Fault::awake;
    static inline int calls = 0;

    void hit(Fault f) {
        if (f != where) return;
        ++calls;
        throw std::runtime_error("boom in the " + std::to_string(calls) + ". call");
    }
    void awake() override { hit(Fault::awake); }
    void on_enable() override { hit(Fault::on_enable); }
    void start() override {
        hit(Fault::start);
        if (where == Fault::deferred) invoke("poke", 0);
        if (where == Fault::routine) start_routine(fail_later());
    }
    void update() override { hit(Fault::update); }
    void late_update() override { hit(Fault::late_update); }
    void on_gui(Gui&) override { hit(Fault::on_gui); }
    void on_destroy() override { hit(Fault::on_destroy); }
    void poke() { hit(where == Fault::deferred ? Fault::deferred : Fault::message); }
    Routine fail_later() {
        co_await next_frame();
        hit(Fault::routine);
    }
    const OpTable& operations() const override {
        static const OpTable table{{"poke", &Faulty::poke}};
        return table;
    }
};

// A healthy neighbour on the same object and one on another: both keep their frames.
class Steady : public Component {
public:
    int updates = 0;
    void update() override { ++updates; }
};

TEST(ComponentFaults, AnExceptionIsLoggedWithTheNamesAndOnlyThatComponentStops) {
    struct Case {
        Fault fault;
        const char* callback;
    } cases[] = {
        {Fault::awake, "awake"},           {Fault::on_enable, "on_enable"},
        {Fault::start, "start"},           {Fault::update, "update"},
        {Fault::late_update, "late_update"}, {Fault::on_gui, "on_gui"},
        {Fault::message, "message"},       {Fault::deferred, "a deferred call"},
        {Fault::routine, "a routine"},     {Fault::on_destroy, "on_destroy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callback);
        Faulty::where = c.fault;
        Faulty::calls = 0;
        RuntimeConfig cfg;
        cfg.log_echo = false;
        Runtime rt(cfg);
        Faulty* faulty = nullptr;
        Steady* beside = nullptr;
        Steady* elsewhere = nullptr;
        // Built like a scene: awake runs when the construction closes, inside a destructor,
        // where an escaping exception would end the process.
        rt.scenes().add("scene", [&] {
            GameObject& o = create_object("faulty_object");
            faulty = &o.add<Faulty>();
            beside = &o.add<Steady>();
            elsewhere = &create_object("other").add<Steady>();
        });
        rt.scenes().load("scene");
        rt.frame(1.0 / 60);
        for (int i = 0; i < 5; ++i) {
            if (c.fault == Fault::message) send_message(faulty->game_object(), "poke");
            rt.frame(1.0 / 60);
        }
        if (c.fault == Fault::on_destroy) {
            destroy(faulty->game_object());
            rt.frame(1.0 / 60);
            rt.frame(1.0 / 60);
            EXPECT_EQ(elsewhere->updates, 7);
        } else {
            EXPECT_FALSE(faulty->enabled());
            EXPECT_EQ(beside->updates, 5);
            EXPECT_EQ(elsewhere->updates, 5);
        }
        // A disabled component gets no more frames; named messages reach disabled components
        // too, so each one throws (and is logged) again.
        EXPECT_EQ(Faulty::calls, c.fault == Fault::message ? 5 : 1);
        EXPECT_TRUE(rt.log().contains(std::string("error: Faulty on 'faulty_object' threw in ") + c.callback +
                                      ": boom in the 1. call"))
            << (rt.log().lines().empty() ? std::string("no log") : rt.log().lines().back());
    }
}

// A scene builder that throws half way leaves what it built so far, awake and updating.
TEST(ComponentFaults, ASceneBuilderThatThrowsLeavesWhatItBuilt) {
    RuntimeConfig cfg;
    cfg.log_echo = false;
    Runtime rt(cfg);
    Steady* built = nullptr;
    rt.scenes().add("broken", [&] {
        built = &create_object("built").add<Steady>();
        throw std::runtime_error("no such table");
    });
    rt.scenes().load("broken");
    rt.frame(1.0 / 60);
    rt.frame(1.0 / 60);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->updates, 1);
    EXPECT_EQ(rt.scenes().active_name(), "broken");
    EXPECT_TRUE(rt.log().contains("error: scene broken: building it stopped with an exception: no such table"));
}

}  // namespace
