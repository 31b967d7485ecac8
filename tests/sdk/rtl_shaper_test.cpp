// Right-to-left shaping: joined Arabic forms in visual order, numbers and Latin words kept in
// their own order (and kept whole, their spaces no-break), combining marks right after their
// letter, brackets mirrored, line by line; bad UTF-8 replaced and never read past.

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "sdk/rtl_shaper.hpp"

namespace {

// سلام shaped, as read left to right on screen: isolated meem, final lam-alef ligature, initial seen.
constexpr const char* salam = "\uFEE1\uFEFC\uFEB3";

TEST(RtlShaper, TextIsShapedIntoVisualOrder) {
    struct Case {
        const char* logical;
        const char* visual;
    } cases[] = {
        {"سلام", salam},
        // Isolated beh (alef does not join onwards), final alef, medial teh, initial kaf.
        {"كتاب", "\uFE8F\uFE8E\uFE98\uFEDB"},
        {"PLAY 10", "PLAY 10"},
        {"", ""},
        {"لا\nلا", "\uFEFB\n\uFEFB"},  // the lam-alef ligature, line by line
        {"لا\n", "\uFEFB\n"},
        // A number and a Latin word keep their own order; the Arabic runs right to left around them.
        {"سلام 12", "12 \uFEE1\uFEFC\uFEB3"},
        {"سلام PLAY", "PLAY \uFEE1\uFEFC\uFEB3"},
        // Brackets are mirrored, so they still open before the word as it reads.
        {"(سلام)", "(\uFEE1\uFEFC\uFEB3)"},
        // Joining forms: a letter alone, two (initial, final), four (initial, medial, medial, final).
        {"ب", "\uFE8F"},
        {"بب", "\uFE90\uFE91"},
        {"بببب", "\uFE90\uFE92\uFE92\uFE91"},
        // A combining mark comes right after its own letter, which still joins across it: the
        // shadda of قيّمنا follows the medial yeh, not the initial qaf before it.
        {"قيّمنا", "\uFE8E\uFEE8\uFEE4\uFEF4\u0651\uFED7"},
        {"بّس", "\uFEB2\uFE91\u0651"},
        {"حسنًا", "\uFE8E\uFEE8\u064B\uFEB4\uFEA3"},  // fathatan on the noon
        {"اشترِ", "\uFEAE\u0650\uFE98\uFEB7\uFE8D"},  // kasra under the final reh
        // A number put into an Arabic line stands where it is read, at the line's left end.
        {"المستوى 12", "12 \uFEEF\uFEEE\uFE98\uFEB4\uFEE4\uFEDF\uFE8D"},
        // A run of Latin words in an Arabic line keeps its order and is held together by no-break
        // spaces; the spaces between Arabic words (and around the run) still break.
        {"W A S D أو الأسهم", "\uFEE2\uFEEC\uFEB3\uFEF7\uFE8D \uFEED\uFE83 W\u00A0A\u00A0S\u00A0D"},
        {"سلام LEVEL 2", "LEVEL\u00A02 \uFEE1\uFEFC\uFEB3"},
        {"1 أو 2 أو Q", "Q \uFEED\uFE83 2 \uFEED\uFE83 1"},
        // A line with no right-to-left letter keeps its spaces.
        {"Esc  pause", "Esc  pause"},
    };
    for (const Case& c : cases) EXPECT_EQ(sdk::shape_rtl(c.logical), c.visual) << c.logical;
}

TEST(RtlShaper, RightToLeftLettersAreFoundAndOnlyTextsWithThemAreShapedForDisplay) {
    struct Case {
        std::string text;
        bool right_to_left;
    } cases[] = {
        {"", false},
        {"PLAY 10", false},
        {"Türkçe Français Português", false},  // Latin with accents
        {"\u0660\u0661", false},                // Arabic-Indic digits are numbers, not letters
        {"\u0651", false},                      // a mark alone
        {"العربية", true},
        {"LEVEL 2 \u05D0", true},                // Hebrew
        {"\uFEE1\uFEFC\uFEB3", true},           // presentation forms
        {"abc\xd8", false},                     // a sequence cut short
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sdk::has_rtl_letters(c.text), c.right_to_left) << testing::PrintToString(c.text);
        EXPECT_EQ(sdk::shape_for_display(c.text), c.right_to_left ? sdk::shape_rtl(c.text) : c.text) << testing::PrintToString(c.text);
    }
}

TEST(RtlShaper, BadUtf8IsReplacedAndTheRestOfTheLineKept) {
    struct Case {
        std::string logical;
        const char* visual;
    } cases[] = {
        {"a\xff\xfe" "b", "a\uFFFD\uFFFDb"},       // bytes that begin nothing
        // A sequence cut short at the end; a trailing neutral takes the line's direction (left).
        {"abc\xf0", "\uFFFDabc"},
        {"ab\xe2\x82" "cd", "ab\uFFFDcd"},         // ... and in the middle
        {"\xc0\xaf", "\uFFFD\uFFFD"},              // an overlong '/'
        {"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},    // a surrogate
        {"\xf4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"سلام\x80", "\uFFFD\uFEE1\uFEFC\uFEB3"},  // a stray continuation after Arabic
    };
    for (const Case& c : cases) EXPECT_EQ(sdk::shape_rtl(c.logical), c.visual) << testing::PrintToString(c.logical);
}

TEST(RtlShaper, NothingPastTheTextIsRead) {
    // The text ends right before a page that cannot be read: a read past it would crash.
    const long page = ::sysconf(_SC_PAGESIZE);
    void* map = ::mmap(nullptr, static_cast<std::size_t>(page) * 2, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(map, MAP_FAILED);
    char* two = static_cast<char*>(map);
    ASSERT_EQ(::mprotect(two + page, static_cast<std::size_t>(page), PROT_NONE), 0);
    for (const char* ending : {"\xf0", "\xe2\x82", "\xd8"}) {
        const std::size_t n = std::strlen(ending);
        char* text = two + page - 3 - n;
        std::memcpy(text, "abc", 3);
        std::memcpy(text + 3, ending, n);
        EXPECT_EQ(sdk::shape_rtl(std::string_view(text, 3 + n)), "\uFFFDabc");
    }
    ::munmap(map, static_cast<std::size_t>(page) * 2);
}

}  // namespace
