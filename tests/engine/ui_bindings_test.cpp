// Bindings of interface controls, and the button helpers tools use.

#include "engine/ui/binding.hpp"
#include "engine/ui/buttons.hpp"
#include "engine/ui/slider.hpp"
#include "ui_fixture.hpp"

namespace ui_test {
namespace {

using UiBindings = UiTest;

// An object with a component that lacks the operations, then the recorder that has them.
struct Target {
    // Both pointers are borrowed: Target frees neither the object nor its component.
    GameObject* object;
    Recorder* recorder;
};
Target make_target(std::string name) {
    GameObject& o = create_object(std::move(name));
    o.add<RectTransform>();  // has no operations: the recorder behind it must be found
    return {&o, &o.add<Recorder>()};
}

TEST_F(UiBindings, RunTheOperationWithItsArgumentOnTheFirstComponentThatHasIt) {
    Target t = make_target("menu");
    struct Case {
        const char* op;
        Value argument;
        Value event;
        const char* want;
    };
    // Each row gives the binding's fixed argument, then the value passed to run(). The string "1"
    // reaches take_string as text, and the float rows use values that print exactly with six
    // decimals.
    const Case cases[] = {
        {"hit", {}, {}, "hit"},
        {"take_int", 3, {}, "int 3"},
        {"take_string", "1", {}, "string 1"},
        {"take_float", 0.5f, {}, "float 0.500000"},
        // Without a fixed argument a float operation takes the event's value ...
        {"take_float", {}, 0.25f, "float 0.250000"},
        // ... but a fixed argument wins, and an operation without a parameter ignores the value.
        {"take_float", 2.0f, 0.25f, "float 2.000000"},
        {"hit", {}, 0.25f, "hit"},
    };
    for (const Case& c : cases) {
        // The recorder is shared by the rows, so it is emptied for each; comparing the whole list
        // afterwards also proves that the operation ran just once.
        t.recorder->got.clear();
        Binding b{Ref<GameObject>(*t.object), c.op, c.argument};
        EXPECT_TRUE(b.run(c.event)) << c.op;
        EXPECT_EQ(t.recorder->got, std::vector<std::string>{c.want}) << c.op;
    }
}

// Whether the target is active does not matter to a binding. Being inactive blocks a press only
// when it is the button itself, as the hidden button in the last test shows.
TEST_F(UiBindings, RunOnAnInactiveTargetAsControlsDo) {
    Target t = make_target("hidden_panel");
    t.object->set_active(false);
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_TRUE((Binding{Ref<GameObject>(*t.object), "hit", {}}.run()));
    EXPECT_EQ(t.recorder->got.size(), 1u);
}

TEST_F(UiBindings, FailuresAreLoggedAndNothingRuns) {
    Target t = make_target("menu");
    // The types must agree: text is not parsed into a number, and the operation is not called.
    EXPECT_FALSE((Binding{Ref<GameObject>(*t.object), "take_int", "three"}.run()));
    EXPECT_TRUE(logged("take_int expects int, got string"));
    EXPECT_FALSE((Binding{Ref<GameObject>(*t.object), "no_such_op", {}}.run()));
    EXPECT_TRUE(logged("no component of 'menu' has that operation"));

    GameObject& gone = create_object("gone");
    // It does have the operation, so the missing object is the only possible cause of the failure
    // below.
    gone.add<Recorder>();
    Binding stale{Ref<GameObject>(gone), "hit", {}};
    destroy(gone);
    // destroy() only marks the object; it goes at the end of this frame. The binding holds a Ref,
    // which lets run() notice that and return false.
    frame();
    EXPECT_FALSE(stale.run());
    EXPECT_TRUE(logged("the target object no longer exists"));
    EXPECT_TRUE(t.recorder->got.empty());
}

TEST_F(UiBindings, ButtonRunsBindingsThenListenersAndCanLoseThemAll) {
    GameObject& canvas = make_canvas("c");
    Target t = make_target("menu");
    Button& b = make_button("rate", canvas, {0, 0}, {100, 40});
    b.on_click.add(*t.object, "hit");
    int code_clicks = 0;
    b.add_listener([&] {
        ++code_clicks;
        t.recorder->got.push_back("listener");
    });
    EXPECT_TRUE(b.click());
    EXPECT_EQ(t.recorder->got, (std::vector<std::string>{"hit", "listener"}));

    // Every click action goes, and the new one is the only one.
    b.remove_all_listeners();
    b.on_click.add(*t.object, "take_int", 7);
    t.recorder->got.clear();
    b.click();
    EXPECT_EQ(t.recorder->got, std::vector<std::string>{"int 7"});
    // Still 1 from the first click, which shows that the listener did not run again.
    EXPECT_EQ(code_clicks, 1);
}

// The listener removes itself while it is running and puts a binding in its place. The first click
// therefore records nothing, and the second runs the new binding alone, giving "int 2".
TEST_F(UiBindings, AnActionThatReplacesTheListRunsOnlyTheOldList) {
    GameObject& canvas = make_canvas("c");
    Target t = make_target("menu");
    Button& b = make_button("rebind", canvas, {0, 0}, {100, 40});
    b.add_listener([&] {
        b.remove_all_listeners();
        // b and t are captures of the listener just removed, so click() has to keep the running
        // closure alive until it returns.
        b.on_click.add(*t.object, "take_int", 2);
    });
    b.click();
    EXPECT_TRUE(t.recorder->got.empty());
    b.click();
    EXPECT_EQ(t.recorder->got, std::vector<std::string>{"int 2"});
}

// One set_value() notifies all three receivers: take_float gets 0.75 as the event value, hit has
// no parameter and drops it, and the listener receives it as a float. The bindings run in the
// order they were added.
TEST_F(UiBindings, SliderPassesItsValueToFloatBindingsAndNothingToOthers) {
    GameObject& canvas = make_canvas("c");
    Target t = make_target("settings");
    Slider& s = make_slider("music", canvas, {0, 0}, {400, 20});
    s.on_value_changed.add(*t.object, "take_float");
    s.on_value_changed.add(*t.object, "hit");
    // A start value other than 0.75, so a listener that was not called would be noticed.
    float seen = -1;
    s.on_value_changed.add_listener([&](float v) { seen = v; });
    s.set_value(0.75f);
    EXPECT_EQ(t.recorder->got, (std::vector<std::string>{"float 0.750000", "hit"}));
    EXPECT_FLOAT_EQ(seen, 0.75f);
}

TEST_F(UiBindings, ToolsListPressAndFindButtons) {
    GameObject& canvas = make_canvas("c");
    Target t = make_target("menu");
    Button& map1 = make_button("MapSelected_1", canvas, {-200, 0}, {100, 40}, "MAP 1");
    map1.on_click.add(*t.object, "take_int", 1);
    Button& map2 = make_button("MapSelected_2", canvas, {0, 0}, {100, 40});
    map2.on_click.add(*t.object, "take_int", 2);
    Button& locked = make_button("locked", canvas, {200, 0}, {100, 40});
    locked.on_click.add(*t.object, "take_int", 3);
    locked.set_interactable(false);
    Button& hidden = make_button("hidden", canvas, {0, 200}, {100, 40});
    hidden.on_click.add(*t.object, "take_int", 4);
    hidden.game_object().set_active(false);

    // Without an argument any fixed argument matches, yet only clickable buttons are listed: 1 and
    // 2 qualify, 3 is locked and 4 is inactive.
    EXPECT_EQ(buttons_bound_to("take_int"), (std::vector<Button*>{&map1, &map2}));
    EXPECT_EQ(buttons_bound_to("take_int", 2), std::vector<Button*>{&map2});
    // A button with argument 3 exists, but it is not interactable. For "hit", the recorder has the
    // operation and no button is bound to it.
    EXPECT_TRUE(buttons_bound_to("take_int", 3).empty());
    EXPECT_TRUE(buttons_bound_to("hit").empty());

    // The label of a button leads to the button.
    GameObject* label = map1.game_object().transform().find("Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(button_of(*label), &map1);
    // The search goes from an object up through its parents, not down, so the canvas yields
    // nothing although it contains buttons.
    EXPECT_EQ(button_of(canvas), nullptr);

    // Twice the 1280 x 720 canvas. Its centre is (640, 360), so the button's offset of -200 puts
    // it at x = 440 before scaling.
    rt.input().set_screen_size({2560, 1440});
    auto at = screen_point_of(map1.game_object());
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(*at, Vec2(880, 720));  // canvas (440, 360), doubled
    // Without a rectangle there is no point to give, and the result is empty rather than (0, 0).
    EXPECT_EQ(screen_point_of(create_object("no_rect")), std::nullopt);

    EXPECT_TRUE(engine::press(map2));
    // A refused press returns false and runs nothing, so the recorder holds only the "int 2" of
    // the press before it.
    EXPECT_FALSE(engine::press(locked));
    EXPECT_FALSE(engine::press(hidden));
    EXPECT_EQ(t.recorder->got, std::vector<std::string>{"int 2"});
}

}  // namespace
}  // namespace ui_test
