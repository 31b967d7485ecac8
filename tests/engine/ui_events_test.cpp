// The interface event system: what a press reaches, when a button clicks, how events bubble.

#include "engine/gui.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "ui_alloc_count.hpp"
#include "ui_fixture.hpp"

namespace ui_test {
namespace {

using UiEvents = UiTest;

// A canvas with one button in the middle (540..740 x 310..410) bound to a recorder.
struct OneButton {
    GameObject* canvas;
    Button* button;
    Recorder* recorder;
};
OneButton one_button() {
    GameObject& canvas = make_canvas("canvas");
    GameObject& menu = create_object("menu");
    auto& rec = menu.add<Recorder>();
    Button& b = make_button("play_btn", canvas, {0, 0}, {200, 100}, "PLAY");
    b.on_click.add(menu, "hit");
    return {&canvas, &b, &rec};
}

TEST_F(UiEvents, AClickIsAPressAndReleaseOverTheSameInteractableButton) {
    struct Case {
        const char* name;
        Vec2 down;
        std::vector<Vec2> moves;  // while held, one frame each
        Vec2 up;
        bool interactable;
        int clicks;
    };
    const Case cases[] = {
        {"in place", mid, {}, mid, true, 1},
        {"moved but still over it", mid, {{700, 390}}, {700, 390}, true, 1},
        {"moved off", mid, {{900, 360}}, {900, 360}, true, 0},
        {"off and back again", mid, {{900, 360}, {650, 360}}, {650, 360}, true, 1},
        {"pressed elsewhere, released over it", {900, 360}, {mid}, mid, true, 0},
        {"not interactable", mid, {}, mid, false, 0},
    };
    for (const Case& c : cases) {
        OneButton ui = one_button();
        ui.button->set_interactable(c.interactable);
        press(c.down);
        for (Vec2 m : c.moves) move(m);
        release(c.up);
        frame();
        EXPECT_EQ(int(ui.recorder->got.size()), c.clicks) << c.name;
        destroy(*ui.canvas);
        destroy(ui.recorder->game_object());
        frame();
    }
}

TEST_F(UiEvents, APressAndReleaseInsideOneFrameStillClicks) {
    OneButton ui = one_button();
    rt.input().press_mouse(0, mid);
    rt.input().release_mouse(0, mid);
    frame();
    EXPECT_TRUE(ui.recorder->got.empty());  // the press this frame, the release the next
    frame();
    EXPECT_EQ(ui.recorder->got.size(), 1u);
}

TEST_F(UiEvents, TheClickRunsInTheInputPhase) {
    OneButton ui = one_button();
    Runtime::Phase seen = Runtime::Phase::idle;
    ui.button->add_listener([&] { seen = rt.phase(); });
    tap(mid);
    EXPECT_EQ(seen, Runtime::Phase::input);
}

TEST_F(UiEvents, TheTopmostElementTakesThePress) {
    std::vector<std::string> ev;
    GameObject& low = make_canvas("low", 0);
    GameObject& high = make_canvas("high", 1);  // created later, but its order alone decides
    GameObject& under = make_canvas("under", -1);
    for (auto [canvas, name] : {std::pair{&under, "under"}, {&low, "low"}, {&high, "high"}}) {
        Image& img = make_image(name, *canvas, {0, 0}, {100, 100});
        img.game_object().add<PointerLog>(ev, name);
    }
    // Inside "low": a later sibling draws (and takes presses) over an earlier one.
    Image& first = make_image("first", low, {300, 0}, {100, 100});
    first.game_object().add<PointerLog>(ev, "first");
    Image& second = make_image("second", low, {320, 0}, {100, 100});
    second.game_object().add<PointerLog>(ev, "second");
    // A label that takes no presses lets them through to what lies below it.
    Text& label = make_text("label", second.game_object(), {0, 0}, {100, 100}, "x");
    label.raycast_target = false;
    label.game_object().add<PointerLog>(ev, "label");

    struct Case {
        Vec2 at;
        const char* want;
    };
    const Case cases[] = {
        {mid, "high.down"},
        {{950, 360}, "second.down"},  // where first and second overlap
        {{900, 360}, "first.down"},
    };
    for (const Case& c : cases) {
        ev.clear();
        press(c.at);
        release(c.at);
        ASSERT_FALSE(ev.empty()) << c.want;
        EXPECT_EQ(ev.front(), c.want);
    }

    high.set_active(false);
    EXPECT_EQ(rt.ui_events().hit_test(mid)->name(), "low");
    high.get<Canvas>()->sort_order = -5;
    high.set_active(true);
    EXPECT_EQ(rt.ui_events().hit_test(mid)->name(), "low");
    EXPECT_EQ(rt.ui_events().hit_test({100, 100}), nullptr);
}

// Draws an immediate-mode box (an advert, a confirmation) over the middle while `shown`, and a
// label (text only) over the left.
class Overlay : public Component {
public:
    bool shown = true;
    void on_gui(Gui& gui) override {
        gui.label({0, 0, 640, 720}, "tip");
        if (shown) gui.box({440, 210, 400, 300}, "Advert");
    }
};

TEST_F(UiEvents, TheImmediateModeLayerTakesWhatItCoversFromTheInterface) {
    OneButton b = one_button();
    Button& left = make_button("left_btn", *b.canvas, {-400, 0}, {100, 100});
    left.on_click.add(b.recorder->game_object(), "hit");
    Overlay& overlay = create_object("overlay").add<Overlay>();
    frame();  // the overlay is drawn once before any press
    EXPECT_EQ(rt.ui_events().hit_test(mid), nullptr);
    tap(mid);
    EXPECT_TRUE(b.recorder->got.empty()) << "the press went through the advert to the button behind it";
    // A label alone covers nothing: the button on the left still clicks.
    EXPECT_EQ(rt.ui_events().hit_test({240, 360}), &left.game_object());
    tap({240, 360});
    EXPECT_EQ(b.recorder->got.size(), 1u);
    // Once the advert is gone the button takes presses again.
    overlay.shown = false;
    frame();
    tap(mid);
    EXPECT_EQ(b.recorder->got.size(), 2u);
    EXPECT_EQ(rt.ui_events().hit_test(mid)->name(), "play_btn");
}

TEST_F(UiEvents, EventsGoToTheNearestHandlerAndAllItsHandlingComponents) {
    std::vector<std::string> ev;
    GameObject& canvas = make_canvas("c");
    GameObject& grand = make_rect("grand", canvas, {0, 0}, {400, 400});
    grand.add<PointerLog>(ev, "grand");
    GameObject& parent = make_rect("parent", grand, {0, 0}, {300, 300});
    parent.add<PointerLog>(ev, "parent1");
    parent.add<PointerLog>(ev, "parent2");
    make_image("leaf", parent, {0, 0}, {100, 100});  // draws, handles nothing

    tap(mid);
    EXPECT_EQ(ev, (std::vector<std::string>{"parent1.down", "parent2.down", "parent1.up", "parent2.up",
                                            "parent1.click", "parent2.click"}));

    // A handler switched off does not count: the event goes on up.
    ev.clear();
    for (auto* log : parent.get_all<PointerLog>()) log->set_enabled(false);
    tap(mid);
    EXPECT_EQ(ev, (std::vector<std::string>{"grand.down", "grand.up", "grand.click"}));
}

TEST_F(UiEvents, AnEventTriggerTakesOnlyTheKindsItHasActionsFor) {
    std::vector<std::string> ev;
    GameObject& canvas = make_canvas("c");
    GameObject& list = make_rect("list", canvas, {0, 0}, {400, 400});
    list.add<PointerLog>(ev, "list");
    GameObject& item = make_image("item", list, {0, 0}, {100, 100}).game_object();
    GameObject& scroller = create_object("scroller");
    auto& rec = scroller.add<Recorder>();
    auto& trigger = item.add<EventTrigger>();
    trigger.add(PointerEventType::begin_drag, {Ref<GameObject>(scroller), "hit", {}});

    // Its begin-drag actions run, and the presses still reach the list above it.
    press(mid);
    drag(mid, mid + Vec2(40, 0), 2);
    release(mid + Vec2(40, 0));
    EXPECT_EQ(rec.got, std::vector<std::string>{"hit"});
    EXPECT_EQ(ev.front(), "list.down");
}

TEST_F(UiEvents, ADragStartsAfterTheThresholdAndTakesThePressAwayFromAButton) {
    std::vector<std::string> ev;
    GameObject& canvas = make_canvas("c");
    GameObject& list = make_rect("list", canvas, {0, 0}, {600, 400});
    list.add<PointerLog>(ev, "list");
    GameObject& menu = create_object("menu");
    auto& rec = menu.add<Recorder>();
    Button& b = make_button("item", list, {0, 0}, {200, 100});
    b.on_click.add(menu, "hit");

    press(mid);
    move(mid + Vec2(5, 0));  // under the threshold: still a press on the button
    EXPECT_EQ(b.state(), SelectionState::pressed);
    EXPECT_TRUE(ev.empty());
    move(mid + Vec2(30, 0));
    EXPECT_EQ(ev, (std::vector<std::string>{"list.begin_drag", "list.drag"}));
    EXPECT_FALSE(b.pointer_down());  // the drag took the press
    move(mid + Vec2(30, 0));         // no movement, no drag event
    release(mid + Vec2(30, 0));
    EXPECT_EQ(ev.back(), "list.end_drag");
    EXPECT_TRUE(rec.got.empty());
}

// Turns a step on every drag event, as a turntable does.
class Turntable : public Component {
public:
    bool at_once = false;
    int steps = 0;
    void on_pointer_down(const PointerEvent& e) override {
        if (at_once) e.use_drag_threshold = false;
    }
    void on_drag(const PointerEvent& e) override { ++steps; }
};

TEST_F(UiEvents, APressedObjectMayTakeItsDragFromTheFirstPixel) {
    GameObject& canvas = make_canvas("c");
    for (bool at_once : {false, true}) {
        auto& t = make_image("Character", canvas, {0, 0}, {300, 300}).game_object().add<Turntable>();
        t.at_once = at_once;
        press(mid);
        move(mid + Vec2(1, 0));
        move(mid + Vec2(1, 0));  // no movement: no event
        release(mid + Vec2(1, 0));
        EXPECT_EQ(t.steps, at_once ? 1 : 0);
        destroy(t.game_object());
        frame();
    }
}

TEST_F(UiEvents, HoverAndPressDriveTheButtonsLook) {
    OneButton ui = one_button();
    Button& b = *ui.button;
    Graphic* g = b.target_graphic.get();
    ASSERT_NE(g, nullptr);
    frame();
    EXPECT_EQ(b.state(), SelectionState::normal);
    move(mid);
    EXPECT_EQ(b.state(), SelectionState::highlighted);
    EXPECT_EQ(g->tint, b.colors.highlighted);
    // Hovering the label counts as hovering the button.
    move(mid + Vec2(0, 30));
    EXPECT_EQ(b.state(), SelectionState::highlighted);
    press(mid);
    EXPECT_EQ(b.state(), SelectionState::pressed);
    EXPECT_EQ(g->display_color(), g->color * b.colors.pressed);
    move({900, 360});
    EXPECT_EQ(b.state(), SelectionState::normal);
    release({900, 360});
    b.set_interactable(false);
    EXPECT_EQ(g->tint, b.colors.disabled);
}

TEST_F(UiEvents, TheScreenMapsToTheCanvasWithItsAspectKept) {
    OneButton ui = one_button();
    rt.input().set_screen_size({1920, 720});  // wider than 21:9: bars of 107 pixels left and right
    tap({960, 360});
    EXPECT_EQ(ui.recorder->got.size(), 1u);
    tap(mid);  // canvas (533, 360): beside the button
    EXPECT_EQ(ui.recorder->got.size(), 1u);
    rt.input().set_screen_size({640, 480});  // 4:3 at half scale: a taller canvas, its middle in the middle
    tap({320, 240});
    EXPECT_EQ(ui.recorder->got.size(), 2u);
}

// The immediate-mode layer draws on the screen's canvas too: a rectangle of canvas_size() covers
// the picture, and screen pixels follow the canvas's scale and bars.
TEST_F(UiEvents, TheImmediateModeLayerSpansTheScreensCanvas) {
    struct Box : Component {
        void on_gui(Gui& gui) override {
            const Vec2 c = gui.canvas_size();
            gui.box({0, 0, c.x, c.y});
            gui.set_origin({100, 50});
            gui.set_scale({2, 2});
            gui.button({0, 0, 10, 10}, "corner");
        }
    };
    create_object("box").add<Box>();
    struct Case {
        Vec2 screen;
        GuiRect whole, corner;
    } cases[] = {
        {{1280, 720}, {0, 0, 1280, 720}, {100, 50, 20, 20}},
        {{2560, 1080}, {0, 0, 2560, 1080}, {150, 75, 30, 30}},     // 21:9 at 1.5 pixels per canvas pixel
        {{1280, 1024}, {0, 32, 1280, 960}, {100, 82, 20, 20}},     // narrower than 4:3: bars above and below
    };
    for (const Case& c : cases) {
        rt.gui().screen_size = c.screen;
        frame();
        frame();
        const auto& items = rt.gui().items();
        ASSERT_EQ(items.size(), 2u);
        const GuiRect w = items[0].rect, k = items[1].rect;
        EXPECT_NEAR(w.x, c.whole.x, 0.01f) << c.screen.x;
        EXPECT_NEAR(w.y, c.whole.y, 0.01f) << c.screen.x;
        EXPECT_NEAR(w.w, c.whole.w, 0.01f) << c.screen.x;
        EXPECT_NEAR(w.h, c.whole.h, 0.01f) << c.screen.x;
        EXPECT_NEAR(k.x, c.corner.x, 0.01f) << c.screen.x;
        EXPECT_NEAR(k.y, c.corner.y, 0.01f) << c.screen.x;
        EXPECT_NEAR(k.w, c.corner.w, 0.01f) << c.screen.x;
    }
}

TEST_F(UiEvents, NothingReachesTheInterfaceWhileThePointerIsCaptured) {
    OneButton ui = one_button();
    press(mid);
    rt.input().set_pointer_locked(true);
    release(mid);
    tap(mid);
    EXPECT_TRUE(ui.recorder->got.empty());
    EXPECT_FALSE(ui.button->pointer_down());
    rt.input().set_pointer_locked(false);
    tap(mid);
    EXPECT_EQ(ui.recorder->got.size(), 1u);
}

// Panels that hide themselves, or destroy the button, from its click.
class Closer : public Component {
public:
    Ref<GameObject> panel;
    bool destroy_it = false;
    void close() {
        if (destroy_it) destroy(*panel);
        else panel->set_active(false);
    }
    const OpTable& operations() const override {
        static const OpTable table{{"close", &Closer::close}};
        return table;
    }
};

TEST_F(UiEvents, AButtonMayHideOrDestroyItsOwnPanelWhenClicked) {
    for (bool destroy_it : {false, true}) {
        GameObject& canvas = make_canvas("c");
        GameObject& panel = make_panel("panel", canvas, {0, 0}, {400, 300});
        Button& b = make_button("close_btn", panel, {0, 0}, {200, 100});
        auto& closer = canvas.add<Closer>();
        closer.panel = panel;
        closer.destroy_it = destroy_it;
        b.on_click.add(canvas, "close");
        Ref<GameObject> panel_ref(panel);
        tap(mid);
        if (destroy_it) {
            EXPECT_FALSE(panel_ref);
        } else {
            EXPECT_FALSE(panel_ref->active_self());
        }
        tap(mid);  // over the canvas alone now
        frame();
        EXPECT_EQ(rt.ui_events().hit_test(mid), nullptr);
        destroy(canvas);
        frame();
    }
}

TEST_F(UiEvents, AFingerThatVanishesEndsItsPressWithoutAClick) {
    OneButton ui = one_button();
    press(mid);
    rt.input().reset();
    frame();
    EXPECT_FALSE(ui.button->pointer_down());
    EXPECT_TRUE(ui.recorder->got.empty());
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

// A graphic of the game's own, unknown to the engine: found as a graphic like the engine's.
class Swatch : public Graphic {};

// The hit and hover tests find the interface's components by the kind their base class marks
// them with, so each class must carry exactly the kinds a type query would give it.
TEST_F(UiEvents, EveryInterfaceClassCarriesTheKindsOfItsBases) {
    GameObject& o = create_object("parts");
    std::vector<Component*> parts = {
        &o.add<RectTransform>(), &o.add<Canvas>(), &o.add<Image>(),   &o.add<RawImage>(),
        &o.add<Text>(),          &o.add<Swatch>(), &o.add<Button>(),  &o.add<Slider>(),
        &o.add<EventTrigger>(),  &o.add<ScrollRect>(), &o.add<Recorder>(),
    };
    for (Component* c : parts) {
        SCOPED_TRACE(std::string(c->type_name()));
        EXPECT_EQ(c->is_kind(Component::kind_rect_transform), dynamic_cast<RectTransform*>(c) != nullptr);
        EXPECT_EQ(c->is_kind(Component::kind_canvas), dynamic_cast<Canvas*>(c) != nullptr);
        EXPECT_EQ(c->is_kind(Component::kind_graphic), dynamic_cast<Graphic*>(c) != nullptr);
        EXPECT_EQ(c->is_kind(Component::kind_selectable), dynamic_cast<Selectable*>(c) != nullptr);
        EXPECT_EQ(c->is_kind(Component::kind_event_trigger), dynamic_cast<EventTrigger*>(c) != nullptr);
    }
    // The first of a kind, as get<T>() finds it, also once the first has been destroyed.
    EXPECT_EQ(o.get_kind<Graphic>(Component::kind_graphic), parts[2]);
    destroy(*parts[2]);
    frame();
    EXPECT_EQ(o.get_kind<Graphic>(Component::kind_graphic), parts[3]);
    EXPECT_EQ(o.get_kind<Graphic>(Component::kind_graphic), o.get<Graphic>());
}

// A graphic class of the game's own takes presses and hover like the engine's images.
TEST_F(UiEvents, AGraphicOfTheGamesOwnIsHitAndHovered) {
    GameObject& canvas = make_canvas("canvas");
    Button& b = make_button("swatch_btn", canvas, {0, 0}, {200, 100}, "");
    GameObject& swatch = create_object("swatch");
    swatch.transform().set_parent(&b.game_object(), false);
    auto& r = swatch.add<RectTransform>();
    r.size = {60, 60};
    swatch.add<Swatch>();
    if (Graphic* face = b.game_object().get<Graphic>()) face->raycast_target = false;
    move(mid);
    EXPECT_EQ(rt.ui_events().hit_test(mid), &swatch);
    EXPECT_EQ(rt.ui_events().hovered(), &swatch);
    EXPECT_TRUE(b.pointer_inside());
    move(mid + Vec2(50, 0));  // on the button, off the swatch: its face takes nothing now
    EXPECT_EQ(rt.ui_events().hovered(), nullptr);
    EXPECT_FALSE(b.pointer_inside());
}

TEST_F(UiEvents, ASteadyFrameAllocatesNothing) {
    OneButton ui = one_button();
    GameObject& canvas = *ui.canvas;
    ScrollRect& sr = make_scroll_view("list", canvas, {0, 200}, {400, 200}, {1200, 200});
    for (int i = 0; i < 8; ++i) make_button("item" + std::to_string(i), sr.content->game_object(), {100 + 150.f * i, -100}, {120, 80}, "x");
    move(mid);         // hovering the button
    press(mid + Vec2(0, 10));  // and holding it
    frame();
    alloc_count::Counting counting;
    for (int i = 0; i < 10; ++i) rt.ui_events().process();
    EXPECT_EQ(counting.allocations(), 0);
    EXPECT_TRUE(ui.button->pointer_down());
}

}  // namespace
}  // namespace ui_test
