// The interface without a mouse: the first arrow shows the focus on the screen's first control,
// the next ones move it to the nearest control in that direction (its own row or column first),
// Enter presses, Esc presses the screen's back button, left and right move a slider; only what
// can be pressed where it is counts, and only the top layer; a held arrow repeats; a scroll view
// scrolls to show the focused control; the immediate-mode layer takes the focus while it draws
// buttons (its top layer only, starting on a question's safe answer); the mouse hides the focus,
// and a suspended navigator does nothing.

#include "engine/gui.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "ui_fixture.hpp"

namespace ui_test {
namespace {

struct Navigation : UiTest {
    Recorder* rec = nullptr;
    GameObject* canvas = nullptr;
    Slider* slider = nullptr;

    Navigator& nav() { return rt.ui_events().navigator(); }
    Vec2 canvas_point_of(const char* name) { return rt.find_active(name)->get<RectTransform>()->canvas_rect().center(); }
    void key(Key k, int held_frames = 1) {
        rt.input().set_key(k, true);
        for (int i = 0; i < held_frames; ++i) frame();
        rt.input().set_key(k, false);
        frame();
    }
    std::string focus() {
        if (!nav().shown()) return "none";
        if (Selectable* s = nav().focused()) return s->game_object().name();
        return "gui " + nav().focused_gui_button();
    }
    Button& button(const char* name, GameObject& parent, Vec2 at, Vec2 size = {200, 80}) {
        Button& b = make_button(name, parent, at, size, name);
        b.on_click.add(rec->game_object(), "take_string", Value(std::string(name)));
        return b;
    }
    // a b c
    // d e [slider]        back (bottom left, the way back)
    void build() {
        rec = &create_object("rec").add<Recorder>();
        canvas = &make_canvas("menu");
        button("a", *canvas, {-300, 100});
        button("b", *canvas, {0, 100});
        button("c", *canvas, {300, 100});
        button("d", *canvas, {-300, -50});
        button("e", *canvas, {0, -50});
        slider = &make_slider("s", *canvas, {300, -50}, {200, 30});
        button("back", *canvas, {-500, -250}).cancel = true;
        frame();
    }
};

TEST_F(Navigation, ArrowsMoveTheFocusToTheNearestControlInTheirDirection) {
    build();
    EXPECT_EQ(focus(), "none");
    struct Step {
        Key key;
        const char* focus;
    } steps[] = {
        {Key::down, "a"},   // the first arrow shows the focus on the first control, in reading order
        {Key::right, "b"}, {Key::right, "c"}, {Key::right, "c"},  // nothing further right
        {Key::down, "s"},   // the slider below
        {Key::up, "c"},     {Key::left, "b"}, {Key::down, "e"}, {Key::left, "d"},
        {Key::down, "back"}, {Key::up, "d"},  {Key::up, "a"},   {Key::up, "a"},
    };
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(focus(), s.focus) << "after " << key_name(s.key);
    }
    ASSERT_TRUE(nav().focus_rect());
    EXPECT_EQ(nav().focus_rect()->center(), canvas_point_of("a"));
    key(Key::enter);
    EXPECT_EQ(rec->got, (std::vector<std::string>{"string a"}));
    // Esc needs no focus: it presses the screen's back button.
    rt.input().add_mouse_motion({3, 0});
    frame();
    EXPECT_EQ(focus(), "none") << "the mouse takes over from the keys";
    key(Key::escape);
    EXPECT_EQ(rec->got.back(), "string back");
    // A controller's pad and A work the same.
    rt.input().set_pad_button(PadButton::dpad_right, true);
    frame();
    rt.input().set_pad_button(PadButton::dpad_right, false);
    frame();
    EXPECT_EQ(focus(), "a");
    rt.input().set_pad_axis(PadAxis::left_x, 0.9f);
    frame();
    rt.input().set_pad_axis(PadAxis::left_x, 0);
    frame();
    EXPECT_EQ(focus(), "b") << "the stick pushed past half";
    rt.input().set_pad_button(PadButton::a, true);
    frame();
    EXPECT_EQ(rec->got.back(), "string b");
}

TEST_F(Navigation, AMoveKeepsToItsRowOrColumnUnlessToldOtherwise) {
    // A settings page: tabs on top, rows of choices on the right, BACK far below the first tab.
    rec = &create_object("rec").add<Recorder>();
    canvas = &make_canvas("page");
    button("tab0", *canvas, {-375, 218}, {230, 52});
    button("tab1", *canvas, {-125, 218}, {230, 52});
    button("music", *canvas, {-200, 130}, {220, 80});  // nearer than tab1 along, but off the row
    button("choice0", *canvas, {90, 150}, {180, 52});
    button("choice1", *canvas, {290, 150}, {180, 52});
    button("back", *canvas, {-520, -300}, {200, 70});
    button("low", *canvas, {-20, 40}, {60, 30});  // below music and to its right: not in its row
    rt.find_active("tab1")->get<Button>()->next_down = rt.find_active("choice0")->get<Button>();
    frame();
    struct Step {
        const char* from;
        Key key;
        const char* to;
    } steps[] = {
        {"tab0", Key::right, "tab1"},      // along its row, though music is nearer
        {"music", Key::right, "choice0"},  // its row, past the nearer one below it
        {"tab0", Key::down, "music"},      // the nearest in its column
        {"tab1", Key::down, "choice0"},    // told: its page's first row
        {"choice0", Key::right, "choice1"},
        {"choice1", Key::up, "tab1"},      // nothing straight above: the nearest off the column
    };
    for (const Step& st : steps) {
        ASSERT_TRUE(nav().focus(*rt.find_active(st.from)->get<Button>())) << st.from;
        key(st.key);
        EXPECT_EQ(focus(), st.to) << st.from << " " << key_name(st.key);
    }
}

TEST_F(Navigation, LeftAndRightMoveAFocusedSliderInTwentiethsOfItsRange) {
    build();
    slider->min_value = 60;
    slider->max_value = 110;
    slider->whole_numbers = true;
    slider->set_value(80);
    float told = 0;
    slider->on_value_changed.add_listener([&told](float v) { told = v; });
    ASSERT_TRUE(nav().focus(*slider));
    key(Key::right);
    EXPECT_FLOAT_EQ(slider->value(), 83) << "a step of 2.5 rounds to 3 on whole numbers";
    EXPECT_FLOAT_EQ(told, 83) << "as a drag tells it";
    key(Key::left);
    key(Key::left);
    EXPECT_FLOAT_EQ(slider->value(), 77);
    EXPECT_EQ(focus(), "s");
}

TEST_F(Navigation, OnlyControlsThatCanBePressedWhereTheyAreOnTheTopLayerCount) {
    build();
    // A picture over c: it cannot be pressed, so the focus cannot go there.
    make_image("cover", *canvas, {300, 100}, {260, 120});
    Button& d = *rt.find_active("d")->get<Button>();
    d.set_interactable(false);
    frame();
    std::vector<std::string> names;
    for (Selectable* s : nav().candidates()) names.push_back(s->game_object().name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "e", "s", "back"}));
    // A dialog on a canvas above: its controls are the only ones, its marked one first.
    GameObject& dialog = make_canvas("dialog", 1);
    make_image("shade", dialog, {0, 0}, {600, 300}).raycast_target = true;
    button("no", dialog, {-120, 0});
    button("yes", dialog, {120, 0}).default_focus = true;
    frame();
    key(Key::down);
    EXPECT_EQ(focus(), "yes");
    key(Key::left);
    EXPECT_EQ(focus(), "no");
    key(Key::escape);
    EXPECT_TRUE(rec->got.empty()) << "the dialog has no back button; the screen's is behind it";
    destroy(dialog);
    frame();
    frame();
    EXPECT_EQ(focus(), "a") << "the focus went with the dialog; the screen's first control takes it";
}

TEST_F(Navigation, AHeldArrowRepeatsAfterAPause) {
    rec = &create_object("rec").add<Recorder>();
    canvas = &make_canvas("row");
    for (int i = 0; i < 8; ++i) button(("k" + std::to_string(i)).c_str(), *canvas, {-560 + 160 * float(i), 0}, {120, 60});
    frame();
    rt.input().set_key(Key::right, true);
    for (int i = 0; i < 20; ++i) frame();  // a third of a second
    EXPECT_EQ(focus(), "k0") << "shown, and no repeat yet";
    for (int i = 0; i < 20; ++i) frame();  // two thirds: repeats at 0.4, 0.52 and 0.64 s
    EXPECT_EQ(focus(), "k3");
    rt.input().set_key(Key::right, false);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(focus(), "k3");
}

TEST_F(Navigation, AScrollViewScrollsToShowTheFocusedControl) {
    rec = &create_object("rec").add<Recorder>();
    canvas = &make_canvas("levels");
    ScrollRect& view = make_scroll_view("row", *canvas, {0, 0}, {400, 120}, {1600, 120});
    view.vertical = false;
    for (int i = 0; i < 10; ++i) button(("level" + std::to_string(i)).c_str(), view.content->game_object(), {80 + 150 * float(i), -60}, {120, 80});
    frame();
    key(Key::right);
    ASSERT_EQ(focus(), "level0");
    for (int i = 0; i < 5; ++i) key(Key::right);
    EXPECT_EQ(focus(), "level5") << "off view at first, reached through the view";
    const Rect shown = rt.find_active("level5")->get<RectTransform>()->canvas_rect();
    EXPECT_GE(shown.min.x, view.clip_rect().min.x - 0.5f);
    EXPECT_LE(shown.max.x, view.clip_rect().max.x + 0.5f) << "scrolled into the view";
    key(Key::enter);
    EXPECT_EQ(rec->got, (std::vector<std::string>{"string level5"}));
}

// Draws an immediate-mode dialog of two buttons while asked to.
struct GuiDialog : Component {
    bool on = true;
    std::vector<std::string> clicked;
    void on_gui(Gui& gui) override {
        if (!on) return;
        if (gui.button({400, 300, 200, 80}, "Buy")) clicked.push_back("Buy");
        if (gui.cancel_button({680, 300, 200, 80}, "Cancel")) clicked.push_back("Cancel");
    }
};

TEST_F(Navigation, TheImmediateModeLayerTakesTheFocusWhileItDrawsButtons) {
    build();
    auto& dialog = create_object("dialog").add<GuiDialog>();
    frame();
    frame();
    key(Key::right);
    EXPECT_EQ(focus(), "gui Buy") << "over every canvas";
    key(Key::right);
    EXPECT_EQ(focus(), "gui Cancel");
    key(Key::enter);
    frame();
    EXPECT_EQ(dialog.clicked, (std::vector<std::string>{"Cancel"}));
    key(Key::escape);
    frame();
    EXPECT_EQ(dialog.clicked.back(), "Cancel") << "Esc presses the layer's cancel button";
    EXPECT_TRUE(rec->got.empty()) << "not the screen's back button behind it";
    dialog.on = false;
    for (int i = 0; i < 3; ++i) frame();  // what the layer drew is known a frame after it is drawn
    EXPECT_EQ(focus(), "a") << "the layer gone, the screen's first control";
}

// A page of the immediate-mode layer and, while asked, a question drawn over it on a higher layer.
struct GuiPageAndQuestion : Component {
    bool asking = false;
    std::vector<std::string> clicked;
    void on_gui(Gui& gui) override {
        if (gui.button({100, 300, 200, 80}, "Page item")) clicked.push_back("Page item");
        if (gui.cancel_button({100, 500, 200, 80}, "Page back")) clicked.push_back("Page back");
        if (!asking) return;
        gui.set_layer(1);
        gui.shade({0, 0, 1280, 720});
        if (gui.button({400, 300, 200, 80}, "Yes")) clicked.push_back("Yes");
        if (gui.safe_cancel_button({680, 300, 200, 80}, "No")) clicked.push_back("No");
    }
};

TEST_F(Navigation, AQuestionOverTheImmediateModeLayerKeepsTheFocusAndStartsItOnItsSafeAnswer) {
    build();
    auto& gui = create_object("gui").add<GuiPageAndQuestion>();
    frame();
    frame();
    key(Key::down);
    EXPECT_EQ(focus(), "gui Page item") << "without a marked answer, the first button drawn";
    gui.asking = true;
    for (int i = 0; i < 3; ++i) frame();  // what the layer drew is known a frame after it is drawn
    EXPECT_EQ(focus(), "gui No") << "the question takes the focus, on its safe answer";
    for (Key k : {Key::left, Key::up, Key::down, Key::left}) key(k);
    EXPECT_EQ(focus(), "gui Yes") << "only the question's buttons are reached";
    key(Key::escape);
    frame();
    EXPECT_EQ(gui.clicked, (std::vector<std::string>{"No"})) << "Esc answers the question, not the page under it";
}

TEST_F(Navigation, ASuspendedNavigatorAndACapturedPointerLeaveTheKeysAlone) {
    build();
    nav().set_suspended(true);
    key(Key::down);
    key(Key::escape);
    EXPECT_EQ(focus(), "none");
    EXPECT_TRUE(rec->got.empty());
    nav().set_suspended(false);
    rt.input().set_pointer_locked(true);
    key(Key::down);
    key(Key::enter);
    EXPECT_EQ(focus(), "none");
    EXPECT_TRUE(rec->got.empty());
}

}  // namespace
}  // namespace ui_test
