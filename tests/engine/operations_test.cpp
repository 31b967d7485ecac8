// Operations by name: named messages, deferred calls and their arguments.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.hpp"

namespace {

using namespace engine;

// The values are spelled out since the placement row in the argument table sends a plain Value(2),
// which must arrive as level_start and be recorded as 2.
enum class Placement { settings = 0, exit = 1, level_start = 2 };

// Each operation appends a line to got, so a test can read back which operations ran, in what
// order, and what the argument looked like after conversion.
class Receiver : public Component {
public:
    std::vector<std::string> got;
    void plain() { got.push_back("plain"); }
    void flag(bool b) { got.push_back(b ? "flag:true" : "flag:false"); }
    void count(int i) { got.push_back("count:" + std::to_string(i)); }
    // std::to_string prints a float with six decimals, so 2 is recorded as "amount:2.000000".
    void amount(float f) { got.push_back("amount:" + std::to_string(f)); }
    void name(const std::string& s) { got.push_back("name:" + s); }
    // An empty Value arrives here as a null reference, so it is tested before name() is called.
    void target(Ref<GameObject> o) { got.push_back("target:" + (o ? o->name() : std::string("none"))); }
    void placement(Placement p) { got.push_back("placement:" + std::to_string(int(p))); }
    // The sender passes a GameObject, not a Receiver. The object's own Receiver is looked up, and
    // when it has none the operation still runs, with null.
    void receiver(Receiver* r) { got.push_back(r ? "receiver:found" : "receiver:none"); }
    // A coroutine: the part before co_await runs when it starts, the rest once a second has
    // passed.
    Routine later() {
        got.push_back("later:begin");
        co_await wait_seconds(1);
        got.push_back("later:end");
    }
    // The table is a function static: built on the first call and shared by all instances, so it
    // holds member pointers and no object.
    const OpTable& operations() const override {
        static const OpTable table{
            {"plain", &Receiver::plain},       {"flag", &Receiver::flag},
            {"count", &Receiver::count},       {"amount", &Receiver::amount},
            {"name", &Receiver::name},         {"target", &Receiver::target},
            {"placement", &Receiver::placement}, {"receiver", &Receiver::receiver},
            {"later", &Receiver::later},
        };
        return table;
    }
};

// A derived class inherits the operations of its parent and may replace one.
class LoudReceiver : public Receiver {
public:
    void plain_loud() { got.push_back("PLAIN"); }
    const OpTable& operations() const override {
        // The qualified call to Receiver::operations() bypasses virtual dispatch. An unqualified
        // call would enter this function again while its static is still being built. Keeping the
        // address is sound because the parent's table is a static too.
        static const OpTable table{{{"plain", &LoudReceiver::plain_loud}}, &Receiver::operations()};
        return table;
    }
};

class Bystander : public Component {};

// Each test gets a new fixture and so a new Runtime; log lines and pending calls of one test can't
// reach the next.
struct Operations : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
};

TEST_F(Operations, MessagesReachEveryComponentThatHasTheOperation) {
    GameObject& o = create_object("o");
    auto& a = o.add<Receiver>();
    o.add<Bystander>();
    auto& b = o.add<LoudReceiver>();
    EXPECT_TRUE(send_message(o, "plain"));
    // Both components answer to the same name, but b records just "PLAIN": the derived entry
    // replaces the parent's, it does not run in addition to it.
    EXPECT_EQ(a.got, std::vector<std::string>{"plain"});
    EXPECT_EQ(b.got, std::vector<std::string>{"PLAIN"});
    // No receiver: no error, nothing logged.
    EXPECT_FALSE(send_message(o, "nobody_has_this"));
    EXPECT_TRUE(rt.log().lines().empty());
    // Inactive objects receive nothing.
    o.set_active(false);
    EXPECT_FALSE(send_message(o, "plain"));
    // The one entry is from the first message; the refused one added nothing.
    EXPECT_EQ(a.got.size(), 1u);
}

TEST_F(Operations, ArgumentsConvertOrAreRefusedWithALogLine) {
    GameObject& o = create_object("o");
    // Has no Receiver, so it serves both as a plain object argument and as the object on which the
    // component lookup fails.
    GameObject& other = create_object("other");
    auto& r = o.add<Receiver>();
    struct Case {
        const char* op;
        Value arg;
        const char* want;  // nullptr: refused and logged
    } cases[] = {
        {"flag", Value(true), "flag:true"},
        {"count", Value(3), "count:3"},
        {"amount", Value(2), "amount:2.000000"},  // an int widens to a float
        {"amount", Value(0.5f), "amount:0.500000"},
        {"name", Value("1"), "name:1"},
        {"target", Value(other), "target:other"},
        {"target", Value(), "target:none"},
        {"placement", Value(2), "placement:2"},
        {"receiver", Value(o), "receiver:found"},
        {"receiver", Value(other), "receiver:none"},
        {"plain", Value(5), "plain"},  // an operation without parameters ignores the argument
        {"count", Value("three"), nullptr},
        {"count", Value(), nullptr},
        {"flag", Value(1), nullptr},
        {"name", Value(4), nullptr},
        {"target", Value(1.5f), nullptr},
    };
    for (auto& c : cases) {
        // Both records are emptied for each row. Two refused "count" rows follow each other, and
        // the second would otherwise pass on the log line of the first.
        r.got.clear();
        rt.log().clear();
        send_message(o, c.op, c.arg);
        if (c.want) {
            EXPECT_EQ(r.got, std::vector<std::string>{c.want}) << c.op;
            EXPECT_TRUE(rt.log().lines().empty()) << c.op;
        } else {
            // A refused argument means that the operation doesn't run at all, not that it runs
            // with a default value.
            EXPECT_TRUE(r.got.empty()) << c.op;
            EXPECT_TRUE(rt.log().contains(std::string("message ") + c.op)) << c.op;
        }
    }
}

TEST_F(Operations, AnOperationReturningARoutineStartsIt) {
    GameObject& o = create_object("o");
    auto& r = o.add<Receiver>();
    rt.frame(1.0 / 60);
    send_message(o, "later");
    // No frame has passed since the message, so the first part ran inside send_message itself.
    EXPECT_EQ(r.got, std::vector<std::string>{"later:begin"});
    // 60 frames add up to exactly the one second waited for, where rounding could decide either
    // way; the 61st puts it clearly past.
    for (int i = 0; i < 61; ++i) rt.frame(1.0 / 60);
    EXPECT_EQ(r.got.back(), "later:end");
}

TEST_F(Operations, DeferredCallsRunInScaledTimeAndCanBeCancelled) {
    GameObject& o = create_object("o");
    auto& r = o.add<Receiver>();
    // Two calls of the same name are kept as two entries, and both run further down.
    r.invoke("plain", 0.5f);
    r.invoke("plain", 0.5f);
    r.invoke("count", 0.1f);  // a deferred call passes no argument: refused and logged
    EXPECT_TRUE(rt.log().contains("Trying to Invoke method: Receiver.count couldn't be called."));
    // The refusal happens at invoke, not when the delay ends, so nothing is left pending.
    EXPECT_FALSE(r.is_invoking("count"));
    EXPECT_TRUE(r.is_invoking("plain"));
    rt.time().set_time_scale(0);
    // Two seconds of frames, four times the delay, yet at scale 0 none of it counts towards the
    // 0.5 seconds.
    for (int i = 0; i < 120; ++i) rt.frame(1.0 / 60);
    EXPECT_TRUE(r.got.empty());  // frozen while paused
    rt.time().set_time_scale(1);
    // 29 frames are 0.483 s, still short of 0.5. The 30th lands on the limit itself, so two more
    // frames are run before looking, which makes 0.517 s.
    for (int i = 0; i < 29; ++i) rt.frame(1.0 / 60);
    EXPECT_TRUE(r.got.empty());
    rt.frame(1.0 / 60);
    rt.frame(1.0 / 60);
    EXPECT_EQ(r.got, (std::vector<std::string>{"plain", "plain"}));
    // A deferred call runs once and is then no longer pending.
    EXPECT_FALSE(r.is_invoking("plain"));

    r.got.clear();
    r.invoke("plain", 0.2f);
    r.invoke("later", 0.2f);
    // With a name, the calls of that name are dropped and "later" stays; without one, below, the
    // rest of this component's calls go too.
    r.cancel_invoke("plain");
    EXPECT_FALSE(r.is_invoking("plain"));
    EXPECT_TRUE(r.is_invoking("later"));
    r.cancel_invoke();
    for (int i = 0; i < 30; ++i) rt.frame(1.0 / 60);
    EXPECT_TRUE(r.got.empty());

    r.invoke("no_such_operation", 0);
    EXPECT_TRUE(rt.log().contains("Trying to Invoke method: Receiver.no_such_operation couldn't be called."));
}

TEST_F(Operations, DeferredCallsOfADestroyedComponentNeverRun) {
    GameObject& o = create_object("o");
    auto& r = o.add<Receiver>();
    r.invoke("plain", 0.1f);
    // The object goes before the 0.1 s are over. From here r must not be used, so the check below
    // asks the runtime for its count instead of calling is_invoking.
    destroy(o);
    for (int i = 0; i < 20; ++i) rt.frame(1.0 / 60);
    EXPECT_EQ(rt.pending_invoke_count(), 0u);
}

TEST_F(Operations, ValuesParseAsTheScenarioLanguageReadsThem) {
    struct Case {
        const char* text;
        ValueKind kind;
        const char* shown;
    } cases[] = {
        {"12", ValueKind::integer, "12"},   {"-3", ValueKind::integer, "-3"},
        {"+7", ValueKind::integer, "7"},    {"0.5", ValueKind::real, "0.5"},
        {"2.", ValueKind::real, "2"},       {"1e5", ValueKind::string, "1e5"},
        {"main_menu", ValueKind::string, "main_menu"}, {"", ValueKind::string, ""},
        {"99999999999", ValueKind::string, "99999999999"},  // beyond 32 bits: kept as text
        {"nan.", ValueKind::string, "nan."},
    };
    for (auto& c : cases) {
        Value v = Value::parse(c.text);
        EXPECT_EQ(v.kind(), c.kind) << c.text;
        // to_string shows the value and not the source text: "+7" comes back as "7" and "2." as
        // "2". Text that is no plain number, such as "1e5", comes back unchanged.
        EXPECT_EQ(v.to_string(), c.shown) << c.text;
    }
}

}  // namespace
