// The layout checks on small screens built for each fault, with looks that are easy to reckon:
// every character is half its size wide and a line is its size high; pictures are one colour.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gui.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_check.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace {

using namespace engine;
using layout::Fault;

layout::Looks check_looks() {
    layout::Looks looks;
    looks.measure = [](std::string_view text, float size, float wrap) {
        const float per = size * 0.5f;
        float w = float(text.size()) * per;
        float lines = 1;
        if (wrap > 0 && w > wrap) {
            lines = std::ceil(w / wrap);
            w = wrap;
        }
        return Vec2(w, lines * size);
    };
    looks.picture = [](std::string_view name, Vec2) { return name == "bright" ? Vec4(1, 1, 0.9f, 1) : Vec4(0.1f, 0.1f, 0.1f, 1); };
    return looks;
}

struct LayoutCheck : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject* canvas = nullptr;
    void SetUp() override { canvas = &make_canvas("c"); }

    // A dark button with a white caption.
    Button& button(const std::string& name, Vec2 at, Vec2 size = {200, 60}, std::string caption = "OK") {
        Button& b = make_button(name, *canvas, at, size, std::move(caption));
        b.game_object().get<Image>()->color = {0.1f, 0.1f, 0.15f, 1};
        if (auto* t = b.game_object().transform().find("Text")) t->get<Text>()->color = {1, 1, 1, 1};
        return b;
    }
    layout::Report check() {
        rt.frame(1.0 / 60);
        return layout::check_screen(rt, check_looks());
    }
    static int count(const layout::Report& r, Fault f) {
        return int(std::count_if(r.findings.begin(), r.findings.end(), [f](const layout::Finding& x) { return x.fault == f; }));
    }
    static std::string all(const layout::Report& r) {
        std::string s;
        for (const auto& f : r.findings) s += f.describe() + "\n";
        return s;
    }
};

TEST_F(LayoutCheck, ACleanScreenHasNoFindingsAndListsWhatIsSeen) {
    make_panel("page", *canvas, {0, 0}, {1280, 720}, {0.05f, 0.05f, 0.1f, 1});
    button("play", {0, 100});
    button("quit", {0, -100});
    layout::Report r = check();
    EXPECT_TRUE(r.findings.empty()) << all(r);
    ASSERT_EQ(r.controls.size(), 2u);
    EXPECT_EQ(r.controls[0].path, "c/play");
    EXPECT_EQ(r.controls[0].text, "OK");
    EXPECT_EQ(r.texts.size(), 2u);
}

TEST_F(LayoutCheck, FindsEachFaultOnTheScreenThatHasIt) {
    struct Case {
        const char* name;
        std::function<void(LayoutCheck&)> build;
        Fault fault;
        const char* subject;
        bool page = true;  // a dark page under everything
    };
    const Case cases[] = {
        {"two buttons over each other",
         [](LayoutCheck& t) {
             t.button("a", {0, 0});
             t.button("b", {150, 20});
         },
         Fault::overlap, "c/a"},
        {"a panel over part of a button",
         [](LayoutCheck& t) {
             t.button("a", {0, 0});
             make_panel("strip", *t.canvas, {100, 0}, {100, 200}, {0, 0, 0, 1});
         },
         Fault::covered, "c/a"},
        {"a button past the right edge",
         [](LayoutCheck& t) { t.button("a", {600, 0}); },
         Fault::off_screen, "c/a"},
        {"a caption longer than its button",
         [](LayoutCheck& t) { t.button("a", {0, 0}, {200, 60}, "A CAPTION FAR TOO LONG FOR IT"); },
         Fault::text_too_big, "c/a/Text"},
        {"dark grey on a dark button",
         [](LayoutCheck& t) {
             Button& b = t.button("a", {0, 0});
             b.game_object().transform().find("Text")->get<Text>()->color = {0.25f, 0.25f, 0.25f, 1};
         },
         Fault::low_contrast, "c/a/Text"},
        {"white text with nothing under it but the world",
         [](LayoutCheck& t) { make_text("label", *t.canvas, {0, 0}, {300, 40}, "AUTO", 20).color = {1, 1, 1, 1}; },
         Fault::low_contrast, "c/label", false},
        {"dark text on a bright picture",
         [](LayoutCheck& t) {
             make_image("coin", *t.canvas, {0, 0}, {200, 200}, "bright");
             make_text("count", *t.canvas, {0, 0}, {200, 40}, "5000", 20).color = {0.8f, 0.8f, 0.7f, 1};
         },
         Fault::low_contrast, "c/count"},
        {"an advert banner of the immediate-mode layer over a button",
         [](LayoutCheck& t) {
             t.button("a", {0, -260});  // its lower half under the banner
             struct Banner : Component {
                 void on_gui(Gui& g) override { g.box({320, 620, 640, 100}, "Advert banner"); }
             };
             create_object("banner").add<Banner>();
         },
         Fault::covered, "c/a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt.scenes().add(c.name, [&] {
            canvas = &make_canvas("c");
            if (c.page) make_panel("page", *canvas, {0, 0}, {1280, 720}, {0.05f, 0.05f, 0.1f, 1});
            c.build(*this);
        });
        rt.scenes().load(c.name);
        rt.frame(1.0 / 60);
        layout::Report r = check();
        auto it = std::find_if(r.findings.begin(), r.findings.end(), [&](const layout::Finding& f) { return f.fault == c.fault; });
        ASSERT_NE(it, r.findings.end()) << all(r);
        EXPECT_EQ(it->subject, c.subject) << all(r);
    }
}

// A modal panel hides what lies behind it: the buttons there cannot be pressed and the texts
// there cannot be read, so neither is a fault; a half-transparent veil does not hide a text.
TEST_F(LayoutCheck, WhatAModalPanelHidesIsNotChecked) {
    button("behind", {0, 0});
    button("also_behind", {100, 0});  // over the first, but nobody can press either
    make_text("dim", *canvas, {0, 200}, {300, 40}, "KILLS", 20).color = {0.3f, 0.3f, 0.3f, 1};
    GameObject& modal = make_panel("pause", *canvas, {0, 0}, {1280, 720}, {0, 0, 0, 0.7f});
    Button& resume = make_button("resume", modal, {0, -200}, {200, 60}, "RESUME");
    resume.game_object().get<Image>()->color = {0.1f, 0.4f, 0.1f, 1};
    resume.game_object().transform().find("Text")->get<Text>()->color = {1, 1, 1, 1};
    layout::Report r = check();
    EXPECT_TRUE(r.findings.empty()) << all(r);
    ASSERT_EQ(r.controls.size(), 1u);
    EXPECT_EQ(r.controls[0].path, "c/pause/resume");

    modal.get<Image>()->color = {0, 0, 0, 0.3f};
    modal.get<Image>()->raycast_target = false;
    r = check();
    EXPECT_EQ(count(r, Fault::overlap), 1) << all(r);
    EXPECT_EQ(count(r, Fault::low_contrast), 1) << "the grey text shows through a light veil: " << all(r);
}

// On a wider screen an element anchored to the edge stays on the screen; one placed from the
// middle past the reference width is off it only where the screen is narrower.
TEST_F(LayoutCheck, ScreenEdgesFollowTheScreensShape) {
    Button& corner = button("corner", {560, 300}, {100, 60});
    corner.game_object().get<RectTransform>()->set_anchor({1, 1});
    button("wide", {700, 0}, {100, 60});
    rt.input().set_screen_size({2560, 1080});
    layout::Report wide = check();
    EXPECT_EQ(count(wide, Fault::off_screen), 0) << all(wide);
    rt.input().set_screen_size({1280, 960});
    layout::Report tall = check();
    ASSERT_EQ(count(tall, Fault::off_screen), 2) << "the button and its caption: " << all(tall);
    EXPECT_EQ(tall.findings[0].subject, "c/wide");
}

// A caption allowed to shrink fits where it would not at its full size.
TEST_F(LayoutCheck, ACaptionThatMayShrinkFitsItsButton) {
    Button& b = button("a", {0, 0}, {200, 60}, "SEVENTEEN LETTERS");  // 17 x 14 = 238 at 28
    Text& caption = *b.game_object().transform().find("Text")->get<Text>();
    caption.wrap = false;
    EXPECT_EQ(count(check(), Fault::text_too_big), 1);
    caption.min_font_size = 20;  // 17 x 10 = 170 fits
    EXPECT_EQ(count(check(), Fault::text_too_big), 0);
    EXPECT_FLOAT_EQ(fitted_font_size(caption, {200, 60}, check_looks().measure), 23);
}

TEST(LayoutContrast, FollowsRelativeLuminance) {
    EXPECT_NEAR(layout::contrast({1, 1, 1, 1}, {0, 0, 0, 1}), 21, 0.01);
    EXPECT_NEAR(layout::contrast({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}), 1, 0.001);
    // Mid grey (#777) on white is just under 4.5:1.
    EXPECT_NEAR(layout::contrast({0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f, 1}, {1, 1, 1, 1}), 4.48, 0.01);
}

}  // namespace
