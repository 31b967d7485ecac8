// Destruction at the end of the frame when callbacks or the hierarchy change things meanwhile:
// nothing marked escapes, nothing freed stays listed.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/runtime.hpp"

namespace {

using namespace engine;

struct Teardown : ::testing::Test {
    std::vector<std::string> ev;  // declared first: the runtime's teardown still reports into it
    Runtime rt{RuntimeConfig{.log_echo = false}};
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
    }
};

class Tracked : public Component {
public:
    Tracked(std::vector<std::string>& out, std::string name) : out(&out), name(std::move(name)) {}
    void on_destroy() override { out->push_back(name + ".destroy"); }
    std::vector<std::string>* out;
    std::string name;
};

class Updating : public Tracked {
public:
    using Tracked::Tracked;
    void update() override { out->push_back(name + ".update"); }
};

// Destroys another component from its own on_destroy, as a part that takes its partner with it.
class TakesAlong : public Component {
public:
    Ref<Component> partner;
    void on_destroy() override {
        if (Component* p = partner.get()) destroy(*p);
    }
};

// A component destroyed from an on_destroy while its whole object goes is destroyed once, and
// nothing of it is left queued for a later frame (AddressSanitizer catches a stale entry).
TEST_F(Teardown, AComponentDestroyedDuringItsObjectsDestructionLeavesNothingBehind) {
    struct Case {
        const char* name;
        bool by_scene_switch;
    };
    for (const Case c : {Case{"object destroyed", false}, Case{"scene replaced", true}}) {
        SCOPED_TRACE(c.name);
        ev.clear();
        rt.scenes().add("empty", [] {});
        GameObject& o = create_object("pair");
        auto& along = o.add<TakesAlong>();
        along.partner = &o.add<Tracked>(ev, "partner");
        frames(1);
        ev.clear();
        if (c.by_scene_switch) rt.scenes().load("empty");
        else destroy(o);
        frames(3);
        EXPECT_EQ(ev, std::vector<std::string>{"partner.destroy"});
        EXPECT_TRUE(rt.objects().empty());
    }
}

// An object marked for destruction stays marked when it is moved out of the destroyed parent
// before the frame ends: it is destroyed with its callbacks and leaves its new parent.
TEST_F(Teardown, AChildMovedOutOfADestroyedParentIsStillDestroyedProperly) {
    struct Case {
        const char* name;
        bool to_live_parent;
    };
    for (const Case c : {Case{"to the top", false}, Case{"under a live parent", true}}) {
        SCOPED_TRACE(c.name);
        ev.clear();
        GameObject& keeper = create_object("keeper");
        GameObject& parent = create_object("parent");
        GameObject& child = create_object("child", &parent);
        child.add<Updating>(ev, "child");
        const Ref<GameObject> child_ref(child);
        frames(1);
        ev.clear();

        destroy(parent);
        EXPECT_TRUE(child.pending_destroy());
        child.transform().set_parent(c.to_live_parent ? &keeper : nullptr);
        frames(2);

        EXPECT_FALSE(child_ref.alive());
        // It updates in the frame it was marked (as everything marked does), then never again.
        EXPECT_EQ(ev, (std::vector<std::string>{"child.update", "child.destroy"}));
        EXPECT_EQ(keeper.transform().child_count(), 0u);
        EXPECT_EQ(rt.objects().size(), 1u);
        destroy(keeper);
        frames(1);
    }
}

class Looper : public Component {
public:
    explicit Looper(int& resumes) : resumes_(&resumes) {}
    Routine loop() {
        for (;;) {
            co_await next_frame();
            ++*resumes_;
        }
    }

private:
    int* resumes_;
};

// Hiding an object stops its routines at once, also when it is already marked for destruction.
TEST_F(Teardown, HidingAnObjectMarkedForDestructionStopsItsRoutinesAtOnce) {
    int resumes = 0;
    GameObject& o = create_object("looper");
    Looper& l = o.add<Looper>(resumes);
    l.start_routine(l.loop());
    frames(2);
    const int before = resumes;
    ASSERT_GT(before, 0);
    destroy(o);
    o.set_active(false);
    frames(1);  // the routine phase of this frame must not resume it
    EXPECT_EQ(resumes, before);
    EXPECT_TRUE(rt.objects().empty());
}

// Runs a callback from its own on_destroy.
class OnDestroy : public Component {
public:
    explicit OnDestroy(std::function<void()> fn) : fn_(std::move(fn)) {}
    void on_destroy() override { fn_(); }

private:
    std::function<void()> fn_;
};

// Whatever an on_destroy hangs on an object that is being destroyed goes with it: nothing is
// left pointing at the freed object (AddressSanitizer catches a stale parent or update entry).
TEST_F(Teardown, WhatADestroyCallbackHangsOnTheDyingObjectGoesWithIt) {
    struct Case {
        const char* name;
        void (*act)(GameObject& dying, GameObject& first, GameObject& outsider, std::vector<std::string>& ev);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a live object moved under it",
         [](GameObject& dying, GameObject&, GameObject& outsider, std::vector<std::string>&) {
             outsider.transform().set_parent(&dying);
         },
         {"outsider.update", "outsider.destroy"}},
        {"a new child created under it",
         [](GameObject& dying, GameObject&, GameObject&, std::vector<std::string>& ev) {
             create_object("late", &dying).add<Updating>(ev, "late");
         },
         {"outsider.update", "outsider.update", "outsider.update"}},
        {"a component added to a part already torn down",
         [](GameObject&, GameObject& first, GameObject&, std::vector<std::string>& ev) {
             first.add<Updating>(ev, "added");
         },
         {"outsider.update", "outsider.update", "outsider.update"}},
        {"a collider added to a part torn down and shown again",
         [](GameObject& dying, GameObject& first, GameObject&, std::vector<std::string>&) {
             dying.set_active(false);
             dying.set_active(true);
             EXPECT_FALSE(first.add<BoxCollider>().in_world());
         },
         {"outsider.update", "outsider.update", "outsider.update"}},
        {"a tag given to a part already torn down",
         [](GameObject&, GameObject& first, GameObject&, std::vector<std::string>&) { first.set_tag("Respawn"); },
         {"outsider.update", "outsider.update", "outsider.update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ev.clear();
        GameObject& dying = create_object("dying");
        GameObject& first = create_object("first", &dying);
        GameObject& second = create_object("second", &dying);
        GameObject& outsider = create_object("outsider");
        outsider.add<Updating>(ev, "outsider");
        second.add<OnDestroy>([&, act = c.act] { act(dying, first, outsider, ev); });
        const Ref<GameObject> outsider_ref(outsider);
        frames(1);
        ev.clear();

        destroy(dying);
        frames(3);

        // Never awoken, the late parts get no on_destroy; the moved object gets its own.
        EXPECT_EQ(ev, c.expected);
        EXPECT_EQ(outsider_ref.alive(), c.expected.size() == 3);
        for (auto& o : rt.objects()) EXPECT_EQ(o->name(), "outsider");
        EXPECT_EQ(rt.find_with_tag("Respawn"), nullptr);
        if (GameObject* o = outsider_ref.get()) destroy(*o);
        frames(1);
        EXPECT_TRUE(rt.objects().empty());
    }
}

}  // namespace
