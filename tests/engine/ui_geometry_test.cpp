// Canvas space, element rectangles, fill shapes and the painter's walk.

#include <cmath>

#include "engine/ui/canvas_space.hpp"
#include "engine/ui/draw_order.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "ui_fixture.hpp"

namespace ui_test {
namespace {

// Between 4:3 and 21:9 the scale is the smaller of width / 1280 and height / 720, and the other
// axis of the canvas grows to use up the screen. For 1024 x 768 that is min(0.8, 1.067) = 0.8, so
// the canvas is 768 / 0.8 = 960 tall. Past either limit the extent stops growing and the offset
// centres the picture between bars.
TEST(CanvasMapping, GrowsTheCanvasToTheScreenBetweenFourByThreeAndTwentyOneByNine) {
    struct Case {
        Vec2 screen;
        Vec2 extent;
        float scale;
        Vec2 offset;
    };
    // 21:9 is taken as 64:27, the exact shape of 2560 x 1080, which gives 1706.67. A literal 21 /
    // 9 would give 1680 and leave bars on that screen.
    const float wide = 720.0f * 64 / 27;  // the 21:9 canvas's width
    const Case cases[] = {
        {{1280, 720}, {1280, 720}, 1, {0, 0}},
        {{2560, 1440}, {1280, 720}, 2, {0, 0}},
        {{1280, 800}, {1280, 800}, 1, {0, 0}},          // 16:10: taller
        {{1024, 768}, {1280, 960}, 0.8f, {0, 0}},       // 4:3
        {{2560, 1080}, {wide, 720}, 1.5f, {0, 0}},      // 21:9: wider
        {{1920, 720}, {wide, 720}, 1, {(1920 - wide) / 2, 0}},  // wider still: bars left and right
        {{1280, 1024}, {1280, 960}, 1, {0, 32}},        // narrower than 4:3: bars above and below
        {{0, 0}, {1280, 720}, 1, {0, 0}},               // a minimised window maps 1:1 rather than dividing by zero
    };
    for (const Case& c : cases) {
        CanvasMapping m = canvas_mapping(c.screen);
        EXPECT_NEAR(m.extent.x, c.extent.x, 1e-3) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(m.extent.y, c.extent.y, 1e-3);
        EXPECT_FLOAT_EQ(m.scale, c.scale);
        EXPECT_NEAR(m.offset.x, c.offset.x, 1e-3);
        EXPECT_NEAR(m.offset.y, c.offset.y, 1e-3);
        // An arbitrary point off both axes' centres: the trip to the canvas and back must cancel
        // scale and offset in every case, the barred and the zero-sized screens included.
        Vec2 p{123, 456};
        Vec2 back = m.to_screen(m.to_canvas(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
}

using UiGeometry = UiTest;

TEST_F(UiGeometry, RectanglesFollowPivotScaleRotationAndTheParentChain) {
    GameObject& canvas = make_canvas("c");
    GameObject& o = make_rect("bar", canvas, {0, 0}, {100, 50});
    auto* r = o.get<RectTransform>();
    // With the pivot in the lower left corner the element extends right and up from its position,
    // so the scaling below grows it away from (200, 100) and not around its centre.
    r->pivot = {0, 0};
    r->set_anchored_position({-440, -260});  // pivot at canvas (200, 100)
    EXPECT_EQ(r->canvas_rect(), (Rect{{200, 100}, {300, 150}}));
    EXPECT_TRUE(r->contains({250, 120}));
    EXPECT_FALSE(r->contains({199, 120}));

    // Doubled around the pivot it covers 200..400 x 100..200: (390, 190) lies outside the unscaled
    // rectangle but inside this one, and (410, 190) is 10 past the new right edge.
    o.transform().set_local_scale({2, 2, 1});
    EXPECT_TRUE(r->contains({390, 190}));
    EXPECT_FALSE(r->contains({410, 190}));

    // A needle 100 x 20 turned a quarter turn stands upright around its centre.
    GameObject& knob = make_rect("knob", canvas, {0, 0}, {100, 20});
    // Turned, it covers 630..650 x 310..410. The first point below is inside only after the turn
    // and the second only before it; canvas_rect() must give the bounds of the turned shape.
    knob.transform().set_local_euler_angles({0, 0, 90});
    auto* k = knob.get<RectTransform>();
    EXPECT_TRUE(k->contains({640, 400}));
    EXPECT_FALSE(k->contains({680, 360}));
    Rect box = k->canvas_rect();
    EXPECT_NEAR(box.min.x, 630, 1e-3);
    EXPECT_NEAR(box.max.y, 410, 1e-3);

    // A collapsed element covers nothing.
    o.transform().set_local_scale({0, 1, 1});
    // The point lies on the very line the element has shrunk to, x = 200 within its height, so a
    // plain comparison against the edges would accept it.
    EXPECT_FALSE(r->contains({200, 120}));
}

// On screens of another shape the canvas grows; elements anchored to an edge keep to it, a
// stretched page fills the screen, and presses land where the elements now are.
TEST_F(UiGeometry, AnchoredElementsKeepToTheirEdgesAsTheScreenChangesShape) {
    GameObject& canvas = make_canvas("c");
    GameObject& page = make_panel("page", canvas, {0, 0}, {1280, 720});
    // The page is the parent of the anchored elements, so it has to grow with the canvas for their
    // edges to move at all.
    page.get<RectTransform>()->set_stretch({1, 1});
    GameObject& corner = make_rect("pause", page, {590, 310}, {80, 80});  // 10 px in from the top right
    // Positions are given for the 1280 x 720 layout, and setting the anchor afterwards keeps them
    // there. The centre is at (640 + 590, 360 + 310) = (1230, 670), 50 from both edges; on a
    // canvas 960 tall it sits at y = 960 - 50 = 910.
    corner.get<RectTransform>()->set_anchor({1, 1});
    GameObject& bottom = make_rect("fire", page, {520, -220}, {150, 150});
    bottom.get<RectTransform>()->set_anchor({1, 0});
    GameObject& middle = make_rect("play", page, {0, 110}, {320, 100});
    GameObject& knob = make_rect("knob", corner, {0, 0}, {20, 20});  // a child follows its parent

    struct Case {
        Vec2 screen;
        Rect page, pause, fire, play;
    };
    // "play" has no anchor set and keeps its offset from the middle: its centre is at y = 360 +
    // 110 = 470 on the reference canvas and 480 + 110 = 590 at 4:3.
    const Case cases[] = {
        {{1280, 720}, {{0, 0}, {1280, 720}}, {{1190, 630}, {1270, 710}}, {{1085, 65}, {1235, 215}}, {{480, 420}, {800, 520}}},
        // 4:3: 240 canvas pixels taller, the corner and the bottom row keep their margins.
        {{1280, 960}, {{0, 0}, {1280, 960}}, {{1190, 870}, {1270, 950}}, {{1085, 65}, {1235, 215}}, {{480, 540}, {800, 640}}},
        // 21:9 at 2560 x 1080: 1706.67 wide, everything right of the middle moves right by 426.67.
        {{2560, 1080},
         {{0, 0}, {1706.667f, 720}},
         {{1616.667f, 630}, {1696.667f, 710}},
         {{1511.667f, 65}, {1661.667f, 215}},
         {{693.333f, 420}, {1013.333f, 520}}},
    };
    // Compares corner by corner with a tolerance, since the 21:9 figures are rounded thirds.
    auto near = [](const Rect& a, const Rect& b) {
        return glm::all(glm::lessThan(glm::abs(a.min - b.min), Vec2(0.01f))) &&
               glm::all(glm::lessThan(glm::abs(a.max - b.max), Vec2(0.01f)));
    };
    for (const Case& c : cases) {
        rt.input().set_screen_size(c.screen);
        frame();
        SCOPED_TRACE(std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)));
        EXPECT_TRUE(near(page.get<RectTransform>()->canvas_rect(), c.page));
        EXPECT_TRUE(near(corner.get<RectTransform>()->canvas_rect(), c.pause));
        EXPECT_TRUE(near(bottom.get<RectTransform>()->canvas_rect(), c.fire));
        EXPECT_TRUE(near(middle.get<RectTransform>()->canvas_rect(), c.play));
        EXPECT_NEAR(knob.get<RectTransform>()->canvas_center().x, c.pause.center().x, 0.01f);
        // The event system finds the corner element where it is now.
        const Vec2 at_corner = canvas_mapping(c.screen).to_screen(c.pause.center());
        EXPECT_EQ(rt.ui_events().hit_test(canvas_mapping(c.screen).to_canvas(at_corner)), &page)
            << "a bare rectangle takes no press: the page under it does";
    }
}

TEST_F(UiGeometry, ACanvasShownOrBuiltAfterTheScreenChangedFitsTheNewShape) {
    // The screen changes before the canvas exists, so the canvas must take its shape when built
    // and not wait for the next change.
    rt.input().set_screen_size({1280, 960});
    frame();
    GameObject& later = make_canvas("built_later");
    GameObject& top = make_rect("title", later, {0, 290}, {800, 70});
    top.get<RectTransform>()->set_anchor({0.5f, 1});
    // No frame has run since the canvas was built. The title's reference height is 360 + 290 =
    // 650, 70 below the top, and it keeps those 70 on a canvas 240 taller.
    EXPECT_FLOAT_EQ(top.get<RectTransform>()->canvas_center().y, 650 + 240);

    GameObject& hidden = make_canvas("hidden");
    GameObject& strip = make_rect("strip", hidden, {0, -325}, {640, 70});
    strip.get<RectTransform>()->set_anchor({0.5f, 0});
    hidden.set_active(false);
    rt.input().set_screen_size({1280, 720});
    frame();
    EXPECT_FLOAT_EQ(top.get<RectTransform>()->canvas_center().y, 650);
    // A second change while hidden: 800 differs both from the 960 the canvas was built at and from
    // the reference 720, so neither an old nor a default layout can pass below.
    rt.input().set_screen_size({1280, 800});
    frame();
    // Showing the canvas must refit it at once; no frame runs before the checks.
    hidden.set_active(true);
    EXPECT_FLOAT_EQ(hidden.get<RectTransform>()->canvas_rect().max.y, 800);
    EXPECT_FLOAT_EQ(strip.get<RectTransform>()->canvas_center().y, 35) << "kept to the bottom edge";
}

TEST_F(UiGeometry, AnElementMovedToAnotherParentIsPlacedFromItsEdges) {
    rt.input().set_screen_size({2560, 1080});
    frame();
    GameObject& canvas = make_canvas("c");
    GameObject& fixed = make_rect("fixed", canvas, {0, 0}, {600, 300});
    GameObject& badge = make_rect("badge", canvas, {-600, 0}, {40, 40});
    auto* r = badge.get<RectTransform>();
    // The reference x is 640 - 600 = 40 from the left edge. Left on the middle of this 1706.67
    // wide canvas, the badge would stand at 853.33 - 600 = 253.33.
    r->set_anchor({0, 0.5f});
    const float left = r->canvas_center().x;
    EXPECT_NEAR(left, 40, 0.01f);
    // Kept where it is on the screen, then placed from the new parent's edges: the panel does
    // not grow, so its edges are where the reference layout has them.
    badge.transform().set_parent(&fixed, true);
    EXPECT_NEAR(r->canvas_center().x, left, 0.01f);
    badge.transform().set_parent(&canvas, true);
    EXPECT_NEAR(r->canvas_center().x, left, 0.01f);
    // Narrowing the canvas tells the anchors apart: a badge still tied to the middle would shift
    // left by 213.33 and leave the canvas, while one tied to the left edge stays at 40.
    rt.input().set_screen_size({1280, 720});
    frame();
    EXPECT_NEAR(r->canvas_center().x, 40, 0.01f) << "back on the canvas it keeps to the left edge again";
}

// Area of the fan from point 0 (the polygon is star-shaped around it).
float fan_area(const Image::FillPolygon& f) {
    float a = 0;
    // Written as i + 1 < count because count - 1 would wrap around for an empty polygon. Fewer
    // than three points give no triangle and an area of 0.
    for (std::size_t i = 1; i + 1 < f.count; ++i) {
        Vec2 u = f.points[i] - f.points[0], v = f.points[i + 1] - f.points[0];
        // Half the cross product is a triangle's area; the absolute value makes clockwise and
        // counter-clockwise fills both add up.
        a += std::abs(u.x * v.y - u.y * v.x) / 2;
    }
    return a;
}

// Looks for a triangle of the fan that has the point on the same side of all three edges. Either
// winding is accepted and a point on an edge counts as covered; an empty polygon covers nothing.
bool covers(const Image::FillPolygon& f, Vec2 p) {
    for (std::size_t i = 1; i + 1 < f.count; ++i) {
        Vec2 a = f.points[0], b = f.points[i], c = f.points[i + 1];
        auto side = [](Vec2 p1, Vec2 p2, Vec2 q) { return (p2.x - p1.x) * (q.y - p1.y) - (p2.y - p1.y) * (q.x - p1.x); };
        float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

TEST_F(UiGeometry, FilledImagesShowTheRightPart) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        Vec2 inside, outside;
    };
    // Points are fractions of the image, with y upwards, and -1 means there is no such point to
    // check. The radial amounts fall where the share of the angle equals the share of the square's
    // area. A sixteenth of a turn would not do: its wedge has an area of about 0.052, not 0.0625.
    const Case cases[] = {
        {"bar from the left", FillMethod::horizontal, 0, true, 0.3f, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
        {"bar from the right", FillMethod::horizontal, 1, true, 0.3f, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
        {"bar from the top", FillMethod::vertical, 1, true, 0.25f, 0.25f, {0.5f, 0.9f}, {0.5f, 0.7f}},
        // From the bottom, clockwise: first the lower left, then the upper left quarter.
        {"ring, an eighth", FillMethod::radial360, 0, true, 0.125f, 0.125f, {0.4f, 0.1f}, {0.6f, 0.1f}},
        {"ring, a half", FillMethod::radial360, 0, true, 0.5f, 0.5f, {0.1f, 0.9f}, {0.9f, 0.1f}},
        {"ring, a half the other way", FillMethod::radial360, 0, false, 0.5f, 0.5f, {0.9f, 0.1f}, {0.1f, 0.9f}},
        {"ring from the top, three quarters", FillMethod::radial360, 2, true, 0.75f, 0.75f, {0.1f, 0.1f}, {0.1f, 0.9f}},
        {"quarter from a corner", FillMethod::radial90, 0, true, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        {"half turn on the bottom edge", FillMethod::radial180, 0, true, 0.5f, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
        {"empty", FillMethod::radial360, 0, true, 0, 0, {-1, -1}, {0.5f, 0.5f}},
        {"full", FillMethod::radial360, 0, true, 1, 1, {0.99f, 0.99f}, {-1, -1}},
    };
    GameObject& canvas = make_canvas("c");
    Image& img = make_image("ring", canvas, {0, 0}, {100, 100});
    img.type = ImageType::filled;
    for (const Case& c : cases) {
        // One image serves all the cases, so each must set every fill setting or it would inherit
        // the previous one's.
        img.fill_method = c.method;
        img.fill_origin = c.origin;
        img.fill_clockwise = c.clockwise;
        img.set_fill_amount(c.amount);
        Image::FillPolygon f = img.fill_polygon();
        EXPECT_NEAR(fan_area(f), c.area, 1e-4) << c.name;
        if (c.inside.x >= 0) {
            EXPECT_TRUE(covers(f, c.inside)) << c.name;
        }
        if (c.outside.x >= 0) {
            EXPECT_FALSE(covers(f, c.outside)) << c.name;
        }
    }
    img.set_fill_amount(1.7f);
    EXPECT_EQ(img.fill_amount(), 1);
    img.set_fill_amount(-0.2f);
    EXPECT_EQ(img.fill_amount(), 0);
    // The amount is still 0 from the clamping check above, so a full area here can only come from
    // the type.
    img.type = ImageType::simple;
    EXPECT_NEAR(fan_area(img.fill_polygon()), 1, 1e-6);  // the amount only matters when filled
}

TEST_F(UiGeometry, ThePainterWalksBackToFrontWithViewportClips) {
    // Made first but with the higher order, so "popup" must come last in the walk: the order
    // decides, not the time of creation.
    GameObject& top = make_canvas("top", 2);
    make_image("popup", top, {-500, 250}, {100, 100});
    GameObject& base = make_canvas("base", 0);
    make_image("background", base, {0, 0}, {1280, 720});
    ScrollRect& sr = make_scroll_view("list", base, {0, 0}, {400, 200}, {1000, 200});
    make_image("item", sr.content->game_object(), {800, -100}, {100, 100});
    // Two separate ways to be left out of the walk: an inactive object here, a disabled component
    // on an active object below.
    make_image("hidden", base, {0, 0}, {10, 10}).game_object().set_active(false);
    make_image("off", base, {0, 0}, {10, 10}).set_enabled(false);

    std::vector<std::string> names;
    std::vector<bool> clipped;
    for_each_graphic([&](Graphic& g, RectTransform&, const Rect* clip) {
        names.push_back(g.game_object().name());
        clipped.push_back(clip != nullptr);
        // The clip is null for graphics outside a viewport. The scroll view's own "list" graphic
        // is not clipped; only what lies in its content is.
        if (clip) {
            EXPECT_EQ(*clip, sr.clip_rect());
        }
    });
    EXPECT_EQ(names, (std::vector<std::string>{"background", "list", "item", "popup"}));
    EXPECT_EQ(clipped, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(sr.clip_rect(), (Rect{{440, 260}, {840, 460}}));

    // The part of the content outside the viewport is not hit either.
    GameObject& item = *sr.content->game_object().transform().find("item");
    Vec2 item_centre = item.get<RectTransform>()->canvas_center();
    EXPECT_GT(item_centre.x, 840);
    GameObject* hit = rt.ui_events().hit_test(item_centre);
    // An assertion that stops the test, since the next line would dereference a null hit.
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "background");
    // Content 1000 wide in a viewport of 400 has 600 to travel, so position 1 shows its part from
    // 400 to 1000, which takes in the item around 800. The item's centre is read again afterwards
    // because scrolling has moved it.
    sr.set_horizontal_normalized_position(1);
    hit = rt.ui_events().hit_test(item.get<RectTransform>()->canvas_center());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "item");
}

}  // namespace
}  // namespace ui_test
