// Interface widgets on screen: a button's face in its rectangle and its look per state, text
// ink (Latin and shaped Arabic), fills, a slider, a scroll view cut to its viewport, a raw
// image from memory, drawn over the scene in canvas order.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/texture.hpp"
#include "present/presenter.hpp"
#include "present/screenshot.hpp"
#include "tests/present_window/pixels.hpp"
#include "tests/present_window/ui_shot.hpp"
#include "present/window_loop.hpp"

namespace {

using namespace engine;

class WidgetsTest : public UiShot {
protected:
    // Canvas point (origin bottom left) to the picture's pixel.
    Rgb at_canvas(float x, float y) const {
        const std::uint8_t* p = img.pixel(int(x), int(720 - y));
        return {p[0], p[1], p[2]};
    }
    int ink(float x0, float y0, float x1, float y1, int min_level = 200) const {
        int n = 0;
        for (float y = y0; y < y1; ++y)
            for (float x = x0; x < x1; ++x) {
                Rgb c = at_canvas(x, y);
                n += c.r > min_level && c.g > min_level && c.b > min_level;
            }
        return n;
    }
};

TEST_F(WidgetsTest, ButtonsTextsFillsSlidersScrollViewsAndRawImages) {
    Button* disabled = nullptr;
    show([&] {
        GameObject& canvas = make_canvas("Canvas");
        make_panel("backdrop", canvas, {0, 0}, {1280, 720}, {0.1f, 0.1f, 0.12f, 1});
        // A button at canvas (140..340, 620..680), green, labelled.
        Button& play = make_button("play_btn_presssed", canvas, {-400, 290}, {200, 60}, "PLAY");
        static_cast<Image*>(play.target_graphic.get())->color = {0.1f, 0.7f, 0.2f, 1};
        play.game_object().transform().find("Text")->get<Text>()->color = {1, 1, 1, 1};
        Button& off = make_button("locked", canvas, {-150, 290}, {200, 60});
        static_cast<Image*>(off.target_graphic.get())->color = {0.1f, 0.7f, 0.2f, 1};
        off.set_interactable(false);
        disabled = &off;
        // A horizontal fill at half: the left half of (540..740, 600..640) is orange.
        Image& bar = make_image("bar", canvas, {0, 260}, {200, 40});
        bar.color = {1, 0.5f, 0, 1};
        bar.type = ImageType::filled;
        bar.fill_method = FillMethod::horizontal;
        bar.set_fill_amount(0.5f);
        // A quarter of a ring clockwise from the top: the top-right quadrant of (1000..1100, 560..660).
        Image& ring = make_image("ring", canvas, {410, 250}, {100, 100}, "white");
        ring.color = {0.2f, 0.4f, 1, 1};
        ring.type = ImageType::filled;
        ring.fill_method = FillMethod::radial360;
        ring.fill_origin = 2;
        ring.set_fill_amount(0.25f);
        // Text, Latin and shaped Arabic (presentation forms, already in visual order).
        Text& t = make_text("title", canvas, {-400, 100}, {400, 60}, "WAVESHOOTER", 40);
        t.color = {1, 1, 1, 1};
        Text& ar = make_text("arabic", canvas, {-400, 0}, {400, 60},
                             "\xEF\xBB\xA3\xEF\xBA\xAE\xEF\xBA\x8E\xEF\xBA\xA3\xEF\xBA\x91\xEF\xBA\x8E", 40);
        ar.color = {1, 1, 1, 1};
        // A slider at 0.75.
        Slider& s = make_slider("sound_value", canvas, {0, 100}, {300, 20});
        s.set_value_without_notify(0.75f);
        // A scroll view (440..840, 210..310) whose content is far taller; a white row inside it
        // and another below the viewport.
        ScrollRect& sv = make_scroll_view("levels", canvas, {0, -100}, {400, 100}, {400, 600});
        GameObject& content = sv.content->game_object();
        make_panel("row_in_view", content, {200, -50}, {380, 40}, {1, 1, 1, 1});
        make_panel("row_below", content, {200, -250}, {380, 40}, {1, 1, 1, 1});
        // A raw image of a 2x2 texture in memory: red, green / blue, white.
        auto tex = std::make_shared<Texture>();
        tex->set_pixels(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
        GameObject& raw = make_rect("promo", canvas, {400, -250}, {200, 200});
        raw.add<RawImage>().texture = tex;
    });
    save("widgets.png");

    Rgb face = at_canvas(150, 630);
    EXPECT_GT(face.g, 150);
    EXPECT_LT(face.r, 60);
    EXPECT_GT(ink(180, 630, 300, 670), 30) << "the button's label";
    Rgb off_face = at_canvas(400, 630);
    EXPECT_LT(off_face.g, face.g - 40) << "the disabled look is dimmer";
    EXPECT_FALSE(disabled->interactable());

    Rgb filled = at_canvas(560, 620), empty = at_canvas(720, 620);
    EXPECT_GT(filled.r, 200);
    EXPECT_LT(empty.r, 60);

    EXPECT_GT(at_canvas(1080, 640).b, 200) << "top right of the ring's square: filled";
    EXPECT_LT(at_canvas(1020, 640).b, 80) << "top left: not yet";
    EXPECT_LT(at_canvas(1080, 580).b, 80) << "bottom right: not yet";

    EXPECT_GT(ink(40, 430, 440, 490), 200) << "Latin text";
    EXPECT_GT(ink(40, 330, 440, 390), 200) << "Arabic text";

    Rgb fill = at_canvas(520, 460), track = at_canvas(770, 460);
    EXPECT_GT(fill.r, 200) << "slider fill up to its value";
    EXPECT_LT(track.r, 100);

    EXPECT_GT(ink(450, 270, 830, 300), 1000) << "the row inside the viewport";
    EXPECT_EQ(ink(440, 100, 840, 205), 0) << "the row below the viewport is cut away";

    Rgb tl = at_canvas(950, 200), br = at_canvas(1130, 20);
    EXPECT_GT(tl.r, 200) << "the texture's first row is its top";
    EXPECT_LT(tl.g, 60);
    EXPECT_GT(br.r + br.g + br.b, 700);
}

TEST_F(WidgetsTest, AMenuOfButtonsTakesFewDrawCalls) {
    show([&] {
        GameObject& canvas = make_canvas("Canvas");
        make_image("bg", canvas, {0, 0}, {1280, 720}, "panel_dark");
        for (int i = 0; i < 24; ++i) {
            Button& b = make_button("level_" + std::to_string(i), canvas,
                                    {-450 + float(i % 6) * 180, 200 - float(i / 6) * 120}, {150, 90},
                                    "LEVEL " + std::to_string(i + 1));
            static_cast<Image*>(b.target_graphic.get())->set_picture("button");
            make_image("star", b.game_object(), {50, -30}, {30, 30}, "star");
        }
    });
    save("menu_grid.png");
    EXPECT_LE(presenter->stats().draw_calls(), 10);
    // The first button (canvas 115..265, 515..605): its blue face, and the dark label on it.
    Rgb face = at_canvas(125, 590);
    EXPECT_GT(face.b, 150);
    int label = 0;
    for (float y = 540; y < 580; ++y)
        for (float x = 130; x < 250; ++x) label += at_canvas(x, y).b < 100;
    EXPECT_GT(label, 50);
}

}  // namespace
