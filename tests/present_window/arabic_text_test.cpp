// Arabic as the window paints it, read back from the picture: a paragraph too wide for its box
// shows its first words on the top line, a shadda sits over its own letter, and the letters of
// a shaped word join into one stroke. Each check measures ink against a reference drawn in the
// same picture, never against a stored image.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "present/presenter.hpp"
#include "present/screenshot.hpp"
#include "present/window_loop.hpp"
#include "sdk/rtl_shaper.hpp"
#include "tests/present_window/ui_shot.hpp"

namespace {

using namespace engine;

// The columns (canvas x) with bright ink in a band of a label, left to right.
struct Ink {
    std::vector<int> columns;
    int left() const { return columns.empty() ? -1 : columns.front(); }
    int right() const { return columns.empty() ? -1 : columns.back(); }
    int width() const { return columns.empty() ? 0 : right() - left() + 1; }
    // Runs of neighbouring columns: the pieces of ink with empty columns between them.
    std::vector<std::pair<int, int>> runs() const {
        std::vector<std::pair<int, int>> out;
        for (int x : columns)
            if (!out.empty() && x == out.back().second + 1) out.back().second = x;
            else out.push_back({x, x});
        return out;
    }
};

class ArabicOnScreen : public UiShot {
protected:
    // Shows white labels (text, centre, box) over a black backdrop, at 36 pixels.
    struct Label {
        std::string text;
        Vec2 at, size;
        bool wrap = false;
    };
    void show(std::vector<Label> labels) {
        UiShot::show([labels] {
            GameObject& canvas = make_canvas("Canvas");
            make_panel("backdrop", canvas, {0, 0}, {1280, 720}, {0, 0, 0, 1});
            int n = 0;
            for (const Label& l : labels) {
                Text& t = make_text("label_" + std::to_string(n++), canvas, l.at, l.size, l.text, 36);
                t.color = {1, 1, 1, 1};
                t.wrap = l.wrap;
            }
        });
    }
    bool bright(int x, int y_canvas) const {
        const std::uint8_t* p = img.pixel(x, 720 - 1 - y_canvas);
        return p[0] > 128 && p[1] > 128 && p[2] > 128;
    }
    // Ink of the canvas rectangle x0..x1, y0..y1 (from the bottom left).
    Ink ink(int x0, int y0, int x1, int y1) const {
        Ink out;
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y)
                if (bright(x, y)) {
                    out.columns.push_back(x);
                    break;
                }
        return out;
    }
};

TEST_F(ArabicOnScreen, AWrappedParagraphShowsItsFirstWordsOnTheTopLine) {
    // "سلام المستودعات": a short word, then a long one. First each alone, to measure them.
    const std::string first = sdk::shape_rtl("سلام"), second = sdk::shape_rtl("المستودعات");
    show({{first, {0, 200}, {1000, 60}}, {second, {0, 0}, {1000, 60}}});
    const Ink a = ink(140, 530, 1140, 590), b = ink(140, 330, 1140, 390);
    ASSERT_GT(a.width(), 20);
    ASSERT_GT(b.width(), a.width() + 40);

    // Then together, in a box that holds the long word but not both: two lines of 36 pixels,
    // the top one (canvas y 396..360) the first word, the bottom one (360..324) the second.
    show({{sdk::shape_rtl("سلام المستودعات"), {0, 0}, {float(b.width() + 12), 72}, true}});
    save("arabic_wrapped.png");
    const Ink top = ink(0, 362, 1280, 394), bottom = ink(0, 326, 1280, 358);
    EXPECT_NEAR(top.width(), a.width(), 4) << "the top line holds the first word read";
    EXPECT_NEAR(bottom.width(), b.width(), 4);
}

TEST_F(ArabicOnScreen, AShaddaSitsOverItsOwnLetter) {
    // "د بّ" beside "د ب": left to right on screen the beh, a space, the dal. The two draw their
    // letters alike (a mark takes no room), so the picture's difference is the shadda alone.
    show({{sdk::shape_rtl("د بّ"), {0, 100}, {600, 60}}, {sdk::shape_rtl("د ب"), {0, -100}, {600, 60}}});
    save("arabic_shadda.png");
    Ink mark;
    int mark_bottom = 1 << 30;
    for (int x = 340; x < 940; ++x)
        for (int y = 430; y < 490; ++y)
            if (bright(x, y) && !bright(x, y - 200)) {
                if (mark.columns.empty() || mark.columns.back() != x) mark.columns.push_back(x);
                mark_bottom = std::min(mark_bottom, y);
            }
    ASSERT_GT(mark.width(), 3) << "a shadda is drawn";
    const auto letters = ink(340, 230, 940, 290).runs();
    ASSERT_EQ(letters.size(), 2u) << "the beh and the dal, a space apart";
    const auto [beh_left, beh_right] = letters[0];
    const int centre = (mark.left() + mark.right()) / 2;
    EXPECT_GE(centre, beh_left);
    EXPECT_LE(centre, beh_right) << "over the beh (" << beh_left << ".." << beh_right << "), not the dal";
    // Above the beh's ink.
    int beh_top = -1;
    for (int x = beh_left; x <= beh_right; ++x)
        for (int y = 230; y < 290; ++y)
            if (bright(x, y)) beh_top = std::max(beh_top, y + 200);
    EXPECT_GT(mark_bottom, beh_top);
}

TEST_F(ArabicOnScreen, AShapedWordIsOneJoinedStroke) {
    // Three behs shaped (initial, medial, final) join; the same letters drawn unshaped are
    // three separate shapes, which this check tells apart.
    show({{sdk::shape_rtl("ببب"), {0, 100}, {600, 60}}, {"ببب", {0, -100}, {600, 60}}});
    const Ink joined = ink(340, 430, 940, 490), apart = ink(340, 230, 940, 290);
    ASSERT_GT(joined.width(), 20);
    EXPECT_EQ(joined.runs().size(), 1u) << "no gap from the word's first ink to its last";
    EXPECT_GE(apart.runs().size(), 3u);
}

}  // namespace
