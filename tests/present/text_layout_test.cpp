// Setting a line of text: right-to-left paragraphs broken from their right end, so a shaped
// Arabic paragraph reads from its top line down with its first words first, and combining marks
// over the glyph they follow, clear of a tall or deep letter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "present/text_layout.hpp"
#include "sdk/rtl_shaper.hpp"

namespace {

using present::GlyphBox;
using present::PlacedGlyph;
using present::TextSpan;

// A font where every glyph is 10 wide with ink from 1 to 9 between heights 10 and 30 (the line's
// top is 0, y down); a space is 5 wide and has no ink. 'T' (and the alef) is tall, 'G' deep.
// Marks have no advance: above ones (shadda, fatha) sit at 2..8 left of their own origin, as
// Latin fonts draw them, and below ones (kasra) at 32..36.
struct FakeMetrics final : present::TextMetrics {
    GlyphBox glyph(char32_t c) const override {
        if (c == ' ') return {5, 0, 0, 0, 0};
        if (c == 0x0651 || c == 0x064E) return {0, -8, 2, -2, 8};
        if (c == 0x0650) return {0, -8, 32, -2, 36};
        if (c == 'T' || c == 0xFE8E) return {10, 1, 0, 9, 30};
        if (c == 'G') return {10, 1, 10, 9, 38};
        return {10, 1, 10, 9, 30};
    }
};

std::vector<std::string> break_lines(std::string_view paragraph, float width) {
    FakeMetrics m;
    std::vector<TextSpan> spans;
    present::break_right_to_left(paragraph, width, m, spans);
    std::vector<std::string> lines;
    for (const TextSpan& s : spans) lines.emplace_back(paragraph.substr(s.begin, s.end - s.begin));
    return lines;
}

TEST(TextLayout, RightToLeftParagraphsBreakFromTheirRightEnd) {
    // Stand-ins in visual order: "dd cc bb aa" reads aa, bb, cc, dd. A word is 20 wide, a space 5.
    struct Case {
        const char* visual;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"dd cc bb aa", 45, {"bb aa", "dd cc"}},
        {"dd cc bb aa", 44, {"aa", "bb", "cc", "dd"}},
        {"dd cc bb aa", 0, {"dd cc bb aa"}},  // no wrapping
        {"dd cc bb aa", 1000, {"dd cc bb aa"}},
        {"cc bb aa", 70, {"cc bb aa"}},       // exactly as wide as the box
        {"cc bbbbbbbbbb aa", 45, {"aa", "bbbbbbbbbb", "cc"}},  // a word wider than the box stands alone
        {"  dd  cc  bb aa  ", 50, {"bb aa", "dd  cc"}},  // spaces at the ends go; inner ones count
        // A no-break space holds a left-to-right run together ("W A S D" in an Arabic line).
        {"dd c\u00A0c bb aa", 45, {"bb aa", "c\u00A0c", "dd"}},
        {"", 45, {""}},
        {"   ", 45, {""}},
        // Marks take no room: two marked words of 20 and a space still fit in 45.
        {"d\u0651d b\u0651b a\u0651a", 45, {"b\u0651b a\u0651a", "d\u0651d"}},
    };
    for (const Case& c : cases) EXPECT_EQ(break_lines(c.visual, c.width), c.lines) << c.visual << " in " << c.width;
}

TEST(TextLayout, AShapedArabicParagraphWrapsWithItsFirstWordsOnTheTopLine) {
    // Each line, shaped on its own, is what the broken paragraph shows: the words in the order
    // they are read, top line first, numbers and Latin runs where they stand.
    struct Case {
        std::vector<const char*> lines;  // logical order, as a translator writes them
        float width;
    } cases[] = {
        {{"نصيحة: احتفظ", "بالغارات الجوية", "للموجات الكبيرة"}, 160},
        {{"شارك واحصل", "على 100 عملة"}, 110},
        {{"الفأرة النظر", "W A S D أو الأسهم", "المسافة القفز"}, 160},
    };
    for (const Case& c : cases) {
        std::string logical;
        std::vector<std::string> expected;
        for (const char* l : c.lines) {
            logical += (logical.empty() ? "" : " ") + std::string(l);
            expected.push_back(sdk::shape_rtl(l));
        }
        EXPECT_EQ(break_lines(sdk::shape_rtl(logical), c.width), expected) << logical;
    }
}

TEST(TextLayout, MarksSitOverTheGlyphTheyFollow) {
    FakeMetrics m;
    std::vector<PlacedGlyph> placed;
    auto at = [&](std::size_t i) { return std::pair(placed.at(i).x, placed.at(i).y); };

    // A mark is centred over the ink of the glyph before it (ink 1..9 of the glyph at 10) and
    // does not move the pen: the next glyph follows at 20.
    EXPECT_EQ(present::place_line("ab\u0651c", m, placed), 30);
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_EQ(at(1), std::pair(10.0f, 0.0f));
    EXPECT_EQ(at(2), std::pair(20.0f, 0.0f)) << "its ink (-8..-2 from its pen) centred on 15";
    EXPECT_EQ(at(3), std::pair(20.0f, 0.0f));

    // Over a tall letter (ink from 0) the mark is raised clear of it, a quarter of its own
    // height (6) above: its bottom at 0 - 1.5. A second mark goes over the first.
    present::place_line("T\u0651\u064E", m, placed);
    EXPECT_FLOAT_EQ(placed.at(1).y, (0 - 1.5f) - 8);
    EXPECT_FLOAT_EQ(placed.at(2).y, (placed.at(1).y + 2 - 1.5f) - 8);
    EXPECT_EQ(placed.at(2).x, placed.at(1).x);

    // Under a deep letter (ink to 38) a mark below is lowered clear of it; under a plain one
    // (ink to 30) it keeps the font's place (from 32, a gap of 1 would do).
    present::place_line("G\u0650a\u0650", m, placed);
    EXPECT_FLOAT_EQ(placed.at(1).y, 38 + 1 - 32);
    EXPECT_FLOAT_EQ(placed.at(3).y, 0);

    // A control character ('\r' of a Windows line end) is not drawn and takes no room.
    EXPECT_EQ(present::place_line("ab\r", m, placed), 20);
    EXPECT_EQ(placed.size(), 2u);

    // A mark with nothing before it stays where the font puts it.
    EXPECT_EQ(present::place_line("\u0651a", m, placed), 10);
    EXPECT_EQ(at(0), std::pair(0.0f, 0.0f));
    EXPECT_EQ(at(1), std::pair(0.0f, 0.0f));
}

TEST(TextLayout, ShapedArabicPutsTheShaddaOverItsOwnLetter) {
    // قيّمنا shaped: alef, noon, meem, yeh, shadda, qaf (left to right on screen). The shadda
    // is centred over the yeh, the fourth glyph, and not over the qaf it is drawn beside.
    FakeMetrics m;
    std::vector<PlacedGlyph> placed;
    const std::string shaped = sdk::shape_rtl("قيّمنا");
    EXPECT_EQ(present::place_line(shaped, m, placed), 50);
    ASSERT_EQ(placed.size(), 6u);
    EXPECT_EQ(placed[4].c, U'\u0651');
    EXPECT_FLOAT_EQ(placed[4].x + (-8 + -2) / 2.0f, placed[3].x + 5) << "over the yeh's ink centre";
    EXPECT_EQ(placed[5].x, 40) << "the qaf after it";
}

TEST(TextLayout, WhatReadsRightToLeftAndWhatCombines) {
    EXPECT_TRUE(present::reads_right_to_left(sdk::shape_rtl("سلام 12")));
    EXPECT_TRUE(present::reads_right_to_left("abc \u05D0"));
    EXPECT_FALSE(present::reads_right_to_left("Français 12 \u00B7 \u0660"));
    EXPECT_FALSE(present::reads_right_to_left("abc\xd8"));  // cut short: not a letter
    for (char32_t c : {U'\u0651', U'\u064B', U'\u0650', U'\u0301', U'\u05B0'}) EXPECT_TRUE(present::combining_mark(c)) << unsigned(c);
    for (char32_t c : {U'a', U' ', U'\u00A0', U'\uFEF4', U'\u0640', U'1'}) EXPECT_FALSE(present::combining_mark(c)) << unsigned(c);
}

}  // namespace
