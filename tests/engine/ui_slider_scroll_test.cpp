// Sliders and scroll views driven by the pointer.

#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/draw_order.hpp"
#include "ui_fixture.hpp"

namespace ui_test {
namespace {

using UiSlider = UiTest;

// A 400 x 20 slider in the middle: its track runs from x = 440 to x = 840.
TEST_F(UiSlider, PressAndDragSetTheValueAndReportEachChange) {
    GameObject& canvas = make_canvas("c");
    Slider& s = make_slider("sen_slider", canvas, {0, 0}, {400, 20});
    std::vector<float> changes;
    s.on_value_changed.add_listener([&](float v) { changes.push_back(v); });

    press({540, 360});  // a quarter along: the value jumps there
    EXPECT_FLOAT_EQ(s.value(), 0.25f);
    move({545, 360});   // a slider follows without waiting for a drag threshold
    EXPECT_FLOAT_EQ(s.value(), 0.2625f);
    move({740, 365});
    EXPECT_FLOAT_EQ(s.value(), 0.75f);
    move({2000, 360});  // beyond the end: held at the end
    EXPECT_FLOAT_EQ(s.value(), 1);
    release({2000, 360});
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.2625f, 0.75f, 1}));

    // The fill spans the track up to the value; the handle sits at the value.
    s.set_value_without_notify(0.5f);
    Rect fill = s.fill_rect->canvas_rect();
    EXPECT_FLOAT_EQ(fill.min.x, 440);
    EXPECT_FLOAT_EQ(fill.max.x, 640);
    EXPECT_FLOAT_EQ(s.handle_rect->canvas_center().x, 640);
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(UiSlider, PressingTheHandleDoesNotMoveIt) {
    GameObject& canvas = make_canvas("c");
    Slider& s = make_slider("music", canvas, {0, 0}, {400, 20});
    s.set_value(0.5f);
    press({645, 360});  // 5 pixels right of the handle's centre, on the handle
    EXPECT_FLOAT_EQ(s.value(), 0.5f);
    move({745, 360});   // and the grab point stays under the pointer
    EXPECT_FLOAT_EQ(s.value(), 0.75f);
    release({745, 360});
}

TEST_F(UiSlider, ValuesAreClampedRoundedAndOnlyChangesNotify) {
    GameObject& canvas = make_canvas("c");
    Slider& s = make_slider("count", canvas, {0, 0}, {400, 20});
    int notified = 0;
    s.on_value_changed.add_listener([&](float) { ++notified; });
    struct Case {
        float min, max;
        bool whole;
        float set;
        float want;
    };
    const Case cases[] = {
        {0, 1, false, 1.5f, 1},
        {0, 1, false, -2, 0},
        {0, 10, true, 2.6f, 3},
        {0.1f, 2, false, 0.05f, 0.1f},
    };
    for (const Case& c : cases) {
        s.min_value = c.min;
        s.max_value = c.max;
        s.whole_numbers = c.whole;
        s.set_value(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.want) << c.set;
    }
    notified = 0;
    s.set_value(s.value());
    EXPECT_EQ(notified, 0);
    s.set_value_without_notify(1.5f);
    EXPECT_EQ(notified, 0);
    EXPECT_FLOAT_EQ(s.value(), 1.5f);

    // A slider that cannot be used ignores the pointer.
    s.set_interactable(false);
    press({840, 360});
    release({840, 360});
    EXPECT_FLOAT_EQ(s.value(), 1.5f);
}

TEST_F(UiSlider, AVerticalReversedSliderRunsFromTheTop) {
    GameObject& canvas = make_canvas("c");
    Slider& s = make_slider("v", canvas, {0, 0}, {20, 400});  // y from 160 to 560
    s.direction = SliderDirection::top_to_bottom;
    press({640, 460});
    EXPECT_FLOAT_EQ(s.value(), 0.25f);
    release({640, 460});
}

using UiScroll = UiTest;

// A 400 x 200 horizontal list in the middle (x 440..840) over a 1200-wide content.
ScrollRect& make_list(GameObject& canvas) {
    ScrollRect& sr = make_scroll_view("MyScrolletc", canvas, {0, 0}, {400, 200}, {1200, 200});
    sr.vertical = false;
    return sr;
}

float content_left(const ScrollRect& sr) { return sr.content->canvas_rect().min.x; }

TEST_F(UiScroll, DraggingMovesTheContentWithinItsBounds) {
    GameObject& canvas = make_canvas("c");
    ScrollRect& sr = make_list(canvas);
    sr.inertia = false;
    EXPECT_FLOAT_EQ(sr.horizontal_normalized_position(), 0);

    press(mid);
    drag(mid, mid - Vec2(100, 30), 4);  // vertical movement is ignored
    EXPECT_FLOAT_EQ(content_left(sr), 340);
    EXPECT_FLOAT_EQ(sr.content->canvas_rect().max.y, 460);
    EXPECT_FLOAT_EQ(sr.horizontal_normalized_position(), 0.125f);
    EXPECT_TRUE(sr.dragging());
    release(mid - Vec2(100, 30));
    EXPECT_FALSE(sr.dragging());

    // Past either end the content stops at the edge.
    press(mid);
    drag(mid, mid + Vec2(500, 0), 5);
    EXPECT_FLOAT_EQ(content_left(sr), 440);
    drag(mid + Vec2(500, 0), mid - Vec2(1500, 0), 5);
    EXPECT_FLOAT_EQ(sr.content->canvas_rect().max.x, 840);
    EXPECT_FLOAT_EQ(sr.horizontal_normalized_position(), 1);
    release(mid - Vec2(1500, 0));
}

TEST_F(UiScroll, NormalizedPositionsMoveTheContent) {
    GameObject& canvas = make_canvas("c");
    ScrollRect& sr = make_list(canvas);
    sr.set_horizontal_normalized_position(0.5f);
    EXPECT_FLOAT_EQ(content_left(sr), 40);
    EXPECT_FLOAT_EQ(sr.horizontal_normalized_position(), 0.5f);
    EXPECT_FLOAT_EQ(sr.content->anchored_position().x, -600);
    sr.set_horizontal_normalized_position(0);  // back to the start, as a store does when shown
    EXPECT_FLOAT_EQ(content_left(sr), 440);
    // A content no wider than the view has nowhere to go.
    sr.content->size.x = 300;
    sr.set_horizontal_normalized_position(1);
    frame();
    EXPECT_FLOAT_EQ(sr.horizontal_normalized_position(), 0);
}

TEST_F(UiScroll, InertiaCarriesTheContentOnAfterAFlickAndTheEdgeStopsIt) {
    GameObject& canvas = make_canvas("c");
    ScrollRect& sr = make_list(canvas);
    press(mid);
    drag(mid, mid - Vec2(120, 0), 3);  // 40 pixels a frame
    release(mid - Vec2(120, 0));
    float at_release = content_left(sr);
    EXPECT_LT(sr.velocity().x, 0);  // moving left
    for (int i = 0; i < 10; ++i) frame();
    float glided = at_release - content_left(sr);
    EXPECT_GT(glided, 50);
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_FLOAT_EQ(sr.velocity().x, 0);
    EXPECT_GE(sr.content->canvas_rect().max.x, 840 - 1e-3f);
    EXPECT_LE(sr.horizontal_normalized_position(), 1 + 1e-5f);

    // The glide runs in real time, so a paused game does not freeze a list.
    sr.set_horizontal_normalized_position(0);
    rt.time().set_time_scale(0);
    press(mid);
    drag(mid, mid - Vec2(120, 0), 3);
    release(mid - Vec2(120, 0));
    at_release = content_left(sr);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_LT(content_left(sr), at_release - 50);
}

TEST_F(UiScroll, AnElasticListStretchesPastTheEdgeAndSpringsBack) {
    GameObject& canvas = make_canvas("c");
    ScrollRect& sr = make_list(canvas);
    sr.movement = ScrollMovement::elastic;
    press(mid);
    drag(mid, mid + Vec2(200, 0), 4);
    float stretched = content_left(sr) - 440;
    EXPECT_GT(stretched, 10);
    EXPECT_LT(stretched, 200);
    release(mid + Vec2(200, 0));
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_NEAR(content_left(sr), 440, 0.5f);
}

// A list that cannot be dragged yet still shows and takes presses only inside its viewport.
TEST_F(UiScroll, AnInactiveScrollViewIgnoresDragsAndStillClips) {
    GameObject& canvas = make_canvas("c");
    ScrollRect& sr = make_list(canvas);
    Button& far = make_button("far", sr.content->game_object(), {1000, -100}, {100, 100});  // x 1390..1490: past the viewport
    Button& near = make_button("near", sr.content->game_object(), {100, -100}, {100, 100});
    for (bool first : {true, false}) {
        sr.set_enabled(false);
        press(mid);
        drag(mid, mid - Vec2(100, 0), 4);
        release(mid - Vec2(100, 0));
        EXPECT_FLOAT_EQ(content_left(sr), 440);
        EXPECT_EQ(rt.ui_events().hit_test({1400, 360}), nullptr) << (first ? "disabled" : "disabled again");
        EXPECT_EQ(rt.ui_events().hit_test({500, 360}), &near.game_object());
        bool drawn = false;
        for_each_graphic([&](Graphic& g, RectTransform&, const Rect* clip) {
            if (&g.game_object() == &far.game_object()) drawn = clip && clip->intersect(far.game_object().get<RectTransform>()->canvas_rect()).empty();
        });
        EXPECT_TRUE(drawn) << "drawn cut to the viewport, which leaves nothing of it";
        sr.set_enabled(true);
        frame();
    }
}

}  // namespace
}  // namespace ui_test
