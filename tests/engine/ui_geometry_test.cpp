// Canvas space, element rectangles, fill shapes and the painter's walk.

#include <cmath>

#include "engine/ui/canvas_space.hpp"
#include "engine/ui/draw_order.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "ui_fixture.hpp"

namespace ui_test {
namespace {

TEST(CanvasMapping, KeepsTheAspectWithBarsOnTheLongerSide) {
    struct Case {
        Vec2 screen;
        float scale;
        Vec2 offset;
    };
    const Case cases[] = {
        {{1280, 720}, 1, {0, 0}},
        {{2560, 1440}, 2, {0, 0}},
        {{1920, 720}, 1, {320, 0}},    // wider: bars left and right
        {{1280, 1024}, 1, {0, 152}},   // taller: bars above and below
        {{640, 480}, 0.5f, {0, 60}},
        {{0, 0}, 1, {0, 0}},           // a minimised window maps 1:1 rather than dividing by zero
    };
    for (const Case& c : cases) {
        CanvasMapping m = canvas_mapping(c.screen);
        EXPECT_FLOAT_EQ(m.scale, c.scale) << c.screen.x << "x" << c.screen.y;
        EXPECT_FLOAT_EQ(m.offset.x, c.offset.x);
        EXPECT_FLOAT_EQ(m.offset.y, c.offset.y);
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
    r->pivot = {0, 0};
    r->set_anchored_position({-440, -260});  // pivot at canvas (200, 100)
    EXPECT_EQ(r->canvas_rect(), (Rect{{200, 100}, {300, 150}}));
    EXPECT_TRUE(r->contains({250, 120}));
    EXPECT_FALSE(r->contains({199, 120}));

    o.transform().set_local_scale({2, 2, 1});
    EXPECT_TRUE(r->contains({390, 190}));
    EXPECT_FALSE(r->contains({410, 190}));

    // A needle 100 x 20 turned a quarter turn stands upright around its centre.
    GameObject& knob = make_rect("knob", canvas, {0, 0}, {100, 20});
    knob.transform().set_local_euler_angles({0, 0, 90});
    auto* k = knob.get<RectTransform>();
    EXPECT_TRUE(k->contains({640, 400}));
    EXPECT_FALSE(k->contains({680, 360}));
    Rect box = k->canvas_rect();
    EXPECT_NEAR(box.min.x, 630, 1e-3);
    EXPECT_NEAR(box.max.y, 410, 1e-3);

    // A collapsed element covers nothing.
    o.transform().set_local_scale({0, 1, 1});
    EXPECT_FALSE(r->contains({200, 120}));
}

// Area of the fan from point 0 (the polygon is star-shaped around it).
float fan_area(const Image::FillPolygon& f) {
    float a = 0;
    for (std::size_t i = 1; i + 1 < f.count; ++i) {
        Vec2 u = f.points[i] - f.points[0], v = f.points[i + 1] - f.points[0];
        a += std::abs(u.x * v.y - u.y * v.x) / 2;
    }
    return a;
}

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
    img.type = ImageType::simple;
    EXPECT_NEAR(fan_area(img.fill_polygon()), 1, 1e-6);  // the amount only matters when filled
}

TEST_F(UiGeometry, ThePainterWalksBackToFrontWithViewportClips) {
    GameObject& top = make_canvas("top", 2);
    make_image("popup", top, {-500, 250}, {100, 100});
    GameObject& base = make_canvas("base", 0);
    make_image("background", base, {0, 0}, {1280, 720});
    ScrollRect& sr = make_scroll_view("list", base, {0, 0}, {400, 200}, {1000, 200});
    make_image("item", sr.content->game_object(), {800, -100}, {100, 100});
    make_image("hidden", base, {0, 0}, {10, 10}).game_object().set_active(false);
    make_image("off", base, {0, 0}, {10, 10}).set_enabled(false);

    std::vector<std::string> names;
    std::vector<bool> clipped;
    for_each_graphic([&](Graphic& g, RectTransform&, const Rect* clip) {
        names.push_back(g.game_object().name());
        clipped.push_back(clip != nullptr);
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
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "background");
    sr.set_horizontal_normalized_position(1);
    hit = rt.ui_events().hit_test(item.get<RectTransform>()->canvas_center());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "item");
}

}  // namespace
}  // namespace ui_test
