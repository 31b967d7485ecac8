// Objects, hierarchy, activation, references, destruction and copies of templates.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.hpp"

namespace {

using namespace engine;

// gtest builds a new fixture for each test, so neither objects nor recorded events carry over from
// one to the next. create_object, destroy and the other free functions work on the runtime held
// here.
struct Quiet : ::testing::Test {
    std::vector<std::string> ev;  // declared first: the runtime's teardown still reports into it
    Runtime rt{RuntimeConfig{.log_echo = false}};
};

class Events : public Component {
public:
    // Keeps a pointer to the caller's list, so the list must outlive the component; the name is
    // the component's own copy.
    Events(std::vector<std::string>& o, std::string n) : out(&o), name(std::move(n)) {}
    std::vector<std::string>* out;
    std::string name;
    void awake() override { out->push_back(name + ".awake"); }
    void on_enable() override { out->push_back(name + ".enable"); }
    void on_disable() override { out->push_back(name + ".disable"); }
    void on_destroy() override { out->push_back(name + ".destroy"); }
};

// Outside scene construction a component is awoken as it is added, so it gets its fields first.
Events& add_events(GameObject& o, std::vector<std::string>& out) { return o.add<Events>(out, o.name()); }

using ObjectModel = Quiet;

TEST_F(ObjectModel, WorldPlacementFollowsTheParentChain) {
    GameObject& parent = create_object("parent");
    parent.transform().set_position({10, 0, 0});
    parent.transform().set_rotation(euler(0, 90, 0));
    parent.transform().set_local_scale({2, 2, 2});
    GameObject& child = create_object("child", &parent);
    child.transform().set_local_position({0, 0, 1});
    // Forward (+Z) of a parent turned 90 degrees about Y points along +X; scale 2 doubles it.
    Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 12, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    // The offset from the parent is (0, 5, 0); the turn about Y leaves it alone and the parent's
    // scale of 2 halves it, giving a local y of 2.5.
    child.transform().set_position({10, 5, 0});
    EXPECT_NEAR(child.transform().local_position().y, 2.5f, 1e-4);
}

TEST_F(ObjectModel, ReparentingKeepsTheWorldPlacementWhenAsked) {
    GameObject& a = create_object("a");
    a.transform().set_position({1, 2, 3});
    GameObject& b = create_object("b");
    b.transform().set_position({-5, 0, 0});
    b.transform().set_rotation(euler(0, 45, 0));
    GameObject& c = create_object("c");
    c.transform().set_position({4, 4, 4});

    c.transform().set_parent(&b, true);
    Vec3 kept = c.transform().position();
    EXPECT_NEAR(glm::length(kept - Vec3(4, 4, 4)), 0, 1e-4);

    // a has no rotation and a scale of 1, so c's world position is simply a's position plus c's
    // local one, which is what the check adds up.
    c.transform().set_parent(&a, false);  // local values stay, so the world position moves
    Vec3 moved = c.transform().position();
    EXPECT_NEAR(glm::length(moved - (Vec3(1, 2, 3) + c.transform().local_position())), 0, 1e-4);

    c.transform().set_parent(&c, true);  // its own child: refused
    EXPECT_EQ(c.transform().parent(), &a);
}

TEST_F(ObjectModel, EulerAnglesRoundTripAndLookAtFacesTheTarget) {
    struct Case {
        Vec3 angles;
    } cases[] = {{{0, 0, 0}}, {{30, 0, 0}}, {{0, 200, 0}}, {{10, 20, 30}}, {{350, 90, 5}}};
    for (auto& c : cases) {
        Vec3 back = euler_angles_of(euler(c.angles));
        Quat q1 = euler(c.angles), q2 = euler(back);
        // Rotations are compared, not angles, since different triples can mean the same turn, such
        // as 200 and -160 degrees about Y. q and -q are also the same rotation, so the absolute
        // value of the dot product must be 1.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1, 1e-4) << c.angles.x << "," << c.angles.y << "," << c.angles.z;
    }
    GameObject& o = create_object("o");
    o.transform().look_at({0, 0, -10});
    EXPECT_NEAR(glm::length(o.transform().forward() - Vec3(0, 0, -1)), 0, 1e-4);
    EXPECT_NEAR(o.transform().euler_angles().y, 180, 1e-3);
}

TEST_F(ObjectModel, ActivationCascadesEnableAndDisableThroughChildren) {
    GameObject* root;
    {
        // While this scope is open, added components are not awoken; that happens when it closes,
        // so ev is read only after the brace. off is inactive by then and records nothing until it
        // is first shown.
        Runtime::Construction build(rt);
        root = &create_object("root");
        GameObject& mid = create_object("mid", root);
        GameObject& leaf = create_object("leaf", &mid);
        GameObject& off = create_object("off", &mid);
        off.set_active(false);
        for (GameObject* o : {root, &mid, &leaf, &off}) add_events(*o, ev);
    }
    EXPECT_EQ(ev, (std::vector<std::string>{"root.awake", "root.enable", "mid.awake", "mid.enable", "leaf.awake",
                                            "leaf.enable"}));
    ev.clear();
    // Only root's own flag changes. mid and leaf keep active_self true and merely lose
    // active_in_hierarchy, which is why showing root brings them back. off was never enabled, so
    // it is not told of a disable.
    root->set_active(false);
    EXPECT_EQ(ev, (std::vector<std::string>{"root.disable", "mid.disable", "leaf.disable"}));
    EXPECT_FALSE(rt.find_path("root/mid/leaf")->active_in_hierarchy());
    EXPECT_TRUE(rt.find_path("root/mid/leaf")->active_self());
    ev.clear();
    root->set_active(true);
    EXPECT_EQ(ev, (std::vector<std::string>{"root.enable", "mid.enable", "leaf.enable"}));
    ev.clear();
    // An object first shown later is awoken then.
    rt.find_path("*/off")->set_active(true);
    EXPECT_EQ(ev, (std::vector<std::string>{"off.awake", "off.enable"}));
}

TEST_F(ObjectModel, ComponentEnableFlagGatesCallbacksButNotAwake) {
    GameObject& o = create_object("o");
    auto& e = add_events(o, ev);
    ev.clear();
    e.set_enabled(false);
    // Setting the flag to the value it has is no change, so three calls give two events.
    e.set_enabled(false);
    e.set_enabled(true);
    EXPECT_EQ(ev, (std::vector<std::string>{"o.disable", "o.enable"}));
    ev.clear();
    e.set_enabled(false);
    o.set_active(false);  // no second disable
    o.set_active(true);   // still disabled: nothing
    EXPECT_EQ(ev, (std::vector<std::string>{"o.disable"}));
}

TEST_F(ObjectModel, ReferencesReadEmptyOnceTheTargetIsDestroyedAtTheEndOfTheFrame) {
    GameObject& parent = create_object("p");
    GameObject& child = create_object("c", &parent);
    auto& e = add_events(child, ev);
    Ref<GameObject> rp(parent), rc(child);
    Ref<Events> re(e);
    ev.clear();
    destroy(parent);
    // Marked at once, destroyed at the end of the frame.
    EXPECT_TRUE(parent.pending_destroy());
    EXPECT_TRUE(child.pending_destroy());
    EXPECT_TRUE(rp && rc && re);
    // After this frame parent, child and e no longer refer to living objects, so the test asks
    // only the handles from here on. p has no Events component, which is why c alone appears in
    // the list.
    rt.frame(1.0 / 60);
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(re);
    EXPECT_EQ(ev, (std::vector<std::string>{"c.disable", "c.destroy"}));
    // A new object reusing the slot does not revive the old handle.
    GameObject& fresh = create_object("fresh");
    EXPECT_FALSE(rp);
    EXPECT_EQ(Ref<GameObject>(fresh).get(), &fresh);
}

TEST_F(ObjectModel, DestroyingAComponentAloneKeepsTheObject) {
    GameObject& o = create_object("o");
    auto& e = add_events(o, ev);
    Ref<Events> re(e);
    destroy(e);
    rt.frame(1.0 / 60);
    EXPECT_FALSE(re);
    EXPECT_EQ(o.get<Events>(), nullptr);
    EXPECT_EQ(rt.find_path("o"), &o);
}

TEST_F(ObjectModel, DelayedDestructionFollowsScaledTime) {
    GameObject& o = create_object("o");
    Ref<GameObject> r(o);
    destroy(o, 0.5f);
    // With a scale of 0 the clock stands still, so a full second of frames does not use up any of
    // the 0.5 s.
    rt.time().set_time_scale(0);
    for (int i = 0; i < 60; ++i) rt.frame(1.0 / 60);
    EXPECT_TRUE(r);
    rt.time().set_time_scale(1);
    // 29 frames of 1/60 s make about 0.483 s, short of the delay. The 30th reaches 0.5 s, where
    // rounding may leave the clock a hair below it, so one more frame runs before the check.
    for (int i = 0; i < 29; ++i) rt.frame(1.0 / 60);
    EXPECT_TRUE(r);
    rt.frame(1.0 / 60);
    rt.frame(1.0 / 60);
    EXPECT_FALSE(r);
}

class Stamp : public Component {
public:
    int value = 0;
    // Tells three cases apart: -1 if awake never ran, 0 if it ran before the builder set value, 7
    // if it ran after.
    int seen_in_awake = -1;
    void awake() override { seen_in_awake = value; }
};

TEST_F(ObjectModel, TemplateCopiesArePlacedAndAwokenAfterTheirBuilderFilledThem) {
    Prefab p("enemy", [](GameObject& root) {
        root.add<Stamp>().value = 7;
        root.set_tag("enemy_soldier");
        GameObject& head = create_object("head", &root);
        head.transform().set_local_position({0, 1.7f, 0});
    });
    GameObject& copy = instantiate(p, {5, 0, 5}, euler(0, 90, 0));
    EXPECT_EQ(copy.name(), "enemy(Clone)");
    EXPECT_EQ(copy.get<Stamp>()->seen_in_awake, 7);
    // The head lies on the axis of the turn, so 90 degrees about Y leaves its offset (0, 1.7, 0)
    // as it is, and the copy's position (5, 0, 5) is added.
    Vec3 head = copy.transform().find("head")->transform().position();
    EXPECT_NEAR(glm::length(head - Vec3(5, 1.7f, 5)), 0, 1e-4);
    EXPECT_EQ(find_with_tag("enemy_soldier"), &copy);
}

TEST_F(ObjectModel, TagLookupsSeeActiveObjectsInCreationOrder) {
    GameObject& a = create_object("a");
    GameObject& b = create_object("b");
    // b gets the tag before a, so finding a shows that creation order counts, not tagging order.
    b.set_tag("Player");
    a.set_tag("Player");
    EXPECT_EQ(find_with_tag("Player"), &a);
    a.set_active(false);
    EXPECT_EQ(find_with_tag("Player"), &b);
    b.set_tag("Untagged");
    EXPECT_EQ(find_with_tag("Player"), nullptr);
    EXPECT_EQ(rt.find_all_with_tag("Player").size(), 0u);
    GameObject& cam = create_object("cam");
    cam.set_tag("MainCamera");
    EXPECT_EQ(main_camera(), &cam);
}

TEST_F(ObjectModel, PathsFindRootsChildrenAndAnywhere) {
    GameObject& root = create_object("Canvas");
    GameObject& panel = create_object("pause_panel", &root);
    GameObject& btn = create_object("resume_pressed", &panel);
    // Lookup by path ignores activity, unlike lookup by tag: the button below this hidden panel is
    // still found.
    panel.set_active(false);
    struct Case {
        const char* path;
        GameObject* want;
    } cases[] = {
        {"Canvas", &root},
        {"Canvas/pause_panel", &panel},
        {"Canvas/pause_panel/resume_pressed", &btn},
        {"Canvas/resume_pressed", &btn},  // deeper search below the named object
        {"*/resume_pressed", &btn},       // anywhere, inactive too
        {"pause_panel", nullptr},         // not a root
        {"Canvas/nothing", nullptr},
        {"", nullptr},
    };
    for (auto& c : cases) EXPECT_EQ(rt.find_path(c.path), c.want) << c.path;
}

TEST_F(ObjectModel, ObjectsMarkedToSurviveOutliveASceneLoad) {
    rt.scenes().add("one", [&] {
        GameObject& keep = create_object("keep");
        add_events(keep, ev);
        rt.dont_destroy_on_load(keep);
        add_events(create_object("drop"), ev);
    });
    rt.scenes().add("two", [&] { add_events(create_object("fresh"), ev); });
    rt.scenes().load("one");
    rt.frame(1.0 / 60);
    ev.clear();
    rt.scenes().load("two");
    rt.frame(1.0 / 60);
    // The old scene's objects go before the new builder's are awoken. keep records nothing at all:
    // it is neither disabled nor awoken again.
    EXPECT_EQ(ev, (std::vector<std::string>{"drop.disable", "drop.destroy", "fresh.awake", "fresh.enable"}));
    EXPECT_NE(rt.find_path("keep"), nullptr);
    EXPECT_EQ(rt.find_path("drop"), nullptr);
    EXPECT_EQ(rt.scenes().active_name(), "two");
}

}  // namespace
