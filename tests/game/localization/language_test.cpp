// Text tables, lookups, right-to-left shaping, translated labels and the language picker.

#include <gtest/gtest.h>

#include "engine/runtime.hpp"
#include "engine/ui/text.hpp"
#include "game/localization/LangHandler.hpp"
#include "game/localization/Langauge_Changer_UI_Text.hpp"
#include "game/localization/Language_Changer_Manager.hpp"
#include "sdk/rtl_shaper.hpp"

namespace {

using namespace engine;
using game::Language_Changer_Manager;

// Runs the localization components inside a live engine runtime, mostly on small XML tables built
// in memory. The manager fixture writes the chosen language to the preferences and fills the file
// list while the object is inactive; activating it then loads the selected table. A later change
// of the preference takes effect only once language_has_been_changed() runs. Labels ask the
// manager for their text as they are shown, and the picker tests page through direct calls and
// simulated touches. Each test gets a fresh Runtime from its fixture, but the manager's static
// members live outside it, so the test that replaces managers in a loop clears objCreated itself.
std::string table(int id, const std::string& play) {
    return "<Language ID=\"" + std::to_string(id) + "\" LANG=\"L" + std::to_string(id) + "\"><t key=\"PLAY\">" + play +
           "</t><t key=\"BACK\">B" + std::to_string(id) + "</t></Language>";
}

struct LanguageTest : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    // The preference and the files must both be in place before set_active(true), because the
    // manager reads them on activation. Adding the component to an active object would start it
    // with an empty file list.
    Language_Changer_Manager* make(std::vector<Language_Changer_Manager::TextAsset> files, int language) {
        rt.prefs().set_int("language_selected", language);
        GameObject& o = create_object("Language_Changer_Manager");
        o.set_active(false);
        auto& m = o.add<Language_Changer_Manager>();
        m.languageFiles = std::move(files);
        o.set_active(true);
        return &m;
    }
    // Position and ID agree for each table, as lookups require. Language 5 alone has Arabic text
    // for PLAY, so it shows whether shaping took place.
    std::vector<Language_Changer_Manager::TextAsset> six() {
        std::vector<Language_Changer_Manager::TextAsset> files;
        for (int i = 0; i <= 5; ++i) files.push_back({"lang_" + std::to_string(i) + ".xml", table(i, i == 5 ? "العب" : "PLAY" + std::to_string(i))});
        return files;
    }
};

TEST_F(LanguageTest, LookupsAnswerForTheSelectedLanguageOnly) {
    auto* m = make(six(), 2);
    EXPECT_EQ(m->GetText("PLAY"), "PLAY2");
    // Six files were given, but only the selected one leaves an entry, keyed by its ID with its
    // LANG attribute as the value.
    EXPECT_EQ(m->lang_dictionary.size(), 1u);
    EXPECT_EQ(m->lang_dictionary.at(2), "L2");
    // Changing the key without reloading: the loaded table is for another language.
    rt.prefs().set_int("language_selected", 3);
    EXPECT_EQ(m->GetText("PLAY"), "PLAY");
    m->language_has_been_changed();
    EXPECT_EQ(m->GetText("PLAY"), "PLAY3");
    EXPECT_EQ(m->GetText("MISSING"), "MISSING");
    // A release build answers a missing key with the key itself, while a debug build makes the gap
    // visible.
    rt.app().set_debug_build(true);
    EXPECT_EQ(m->GetText("MISSING"), "Undefined");
}

TEST_F(LanguageTest, LanguageFiveIsShapedAndUntranslatedKeysAreNot) {
    auto* m = make(six(), 5);
    EXPECT_EQ(m->GetText("PLAY"), sdk::shape_rtl("العب"));
    EXPECT_NE(m->GetText("PLAY"), "العب");
    EXPECT_EQ(m->GetText("سلام"), "سلام");  // not in the table: returned as it came
}

TEST_F(LanguageTest, TextsMadeInCodePutTheirValueInBeforeShaping) {
    std::vector<Language_Changer_Manager::TextAsset> files;
    for (int i = 0; i <= 5; ++i)
        files.push_back({"lang_" + std::to_string(i) + ".xml",
                         "<Language ID=\"" + std::to_string(i) + "\" LANG=\"L\"><t key=\"LEVEL {0}\">" +
                             (i == 5 ? std::string("المستوى {0}") : "NIVEL{0}") + "</t><t key=\"UPGRADED\">" +
                             (i == 5 ? std::string("تم التطوير") : "ok") + "</t></Language>"});
    struct Case {
        int language;  // -1: no manager
        bool debug_build;
        const char* key;
        const char* value;
        std::string text;
    } cases[] = {
        {-1, false, "LEVEL {0}", "3", "LEVEL 3"},
        {1, false, "LEVEL {0}", "3", "NIVEL3"},
        {1, false, "UPGRADED", "", "ok"},
        // The number takes its place in the reading order: at the line's left end.
        {5, false, "LEVEL {0}", "12", sdk::shape_rtl("المستوى 12")},
        {5, false, "UPGRADED", "", sdk::shape_rtl("تم التطوير")},
        // A key the table lacks shows as written, in a debug build too (not "Undefined").
        {5, true, "{0} waves of enemies", "3", "3 waves of enemies"},
        {2, true, "LEVEL {0}", "", "NIVEL"},
    };
    // The order of the cases matters: the manager made for the second case stays for the rest, so
    // the case without a manager has to come first.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.language) + " " + c.key);
        rt.app().set_debug_build(c.debug_build);
        if (c.language < 0) {
            EXPECT_EQ(Language_Changer_Manager::Instance(), nullptr);
        } else if (!Language_Changer_Manager::Instance()) {
            make(files, c.language);
        } else {
            // From the third case on, the same manager is switched by preference and reload
            // instead of being made again.
            rt.prefs().set_int("language_selected", c.language);
            Language_Changer_Manager::Instance()->language_has_been_changed();
        }
        // An empty value still replaces the placeholder, so "NIVEL{0}" becomes "NIVEL".
        EXPECT_EQ(Language_Changer_Manager::translated(c.key, c.value), c.text);
    }
}

TEST_F(LanguageTest, BrokenTablesAreRefusedWithTheFileAndTheFaultInTheLog) {
    struct Case {
        const char* text;
        const char* fault;
    } cases[] = {
        {"<Language ID=\"1\"><t key=\"PLAY\">A</t>", "not XML"},
        {"<Language LANG=\"x\"><t key=\"PLAY\">A</t></Language>", "has no ID"},
        {"<Language ID=\"one\"><t key=\"PLAY\">A</t></Language>", "is not a number"},
        {"<Language ID=\"1\"><t key=\"PLAY\">A</t><t key=\"PLAY\">B</t></Language>", "appears twice"},
        {"<Language ID=\"1\"><t>A</t></Language>", "has no key"},
        {"<Table ID=\"1\"/>", "not <Language>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without clearing, a fault logged by an earlier case could satisfy the checks of this
        // one.
        rt.log().clear();
        auto* m = make({{"lang_0.xml", table(0, "P0")}, {"lang_1.xml", c.text}}, 1);
        EXPECT_EQ(m->GetText("PLAY"), "PLAY");
        // A refused table leaves nothing behind, even when the fault comes late: in the duplicate
        // case the first PLAY is well formed, yet its text "A" is not kept.
        EXPECT_TRUE(m->key_text_dictionary.empty());
        EXPECT_TRUE(rt.log().contains("language table lang_1.xml: ")) << rt.log().lines().size();
        EXPECT_TRUE(rt.log().contains(c.fault));
        // Destruction is deferred, so a frame has to run before the old manager is gone.
        // objCreated is static and outlives it; clearing the flag lets the next case's manager
        // count as the first.
        destroy(m->game_object());
        rt.frame(1.0 / 60);
        Language_Changer_Manager::objCreated = false;
    }
}

// Language 1 selects position 1, whose table says ID 7, so its texts are not used. Language 9 lies
// beyond the two files given. Both fall back to returning the key.
TEST_F(LanguageTest, AnIdThatIsNotItsPositionOrAMissingTableFailsEveryLookup) {
    auto* m = make({{"lang_0.xml", table(0, "P0")}, {"lang_1.xml", table(7, "P7")}}, 1);
    EXPECT_EQ(m->GetText("PLAY"), "PLAY");
    rt.prefs().set_int("language_selected", 9);
    m->language_has_been_changed();
    EXPECT_EQ(m->GetText("BACK"), "BACK");
}

TEST_F(LanguageTest, ASecondManagerDestroysItselfAndTheFirstIsKept) {
    auto* first = make(six(), 1);
    auto* second = make(six(), 1);
    EXPECT_EQ(Language_Changer_Manager::Instance(), first);
    // No frame has run since the second manager was activated, so it is only marked for
    // destruction and the pointer can still be read.
    EXPECT_TRUE(second->game_object().pending_destroy());
    EXPECT_TRUE(first->game_object().survives_scene_load());
}

TEST_F(LanguageTest, LabelsCaptureTheirKeyOnceAndTranslateOnEveryShow) {
    make(six(), 2);
    GameObject& o = create_object("label");
    auto& text = o.add<Text>();
    text.text = "PLAY";
    o.set_active(false);
    // The label is added while the object is hidden and the text already holds the key, so the
    // first show captures "PLAY".
    auto& label = o.add<game::Langauge_Changer_UI_Text>();
    o.set_active(true);
    EXPECT_EQ(text.text, "PLAY2");
    rt.prefs().set_int("language_selected", 3);
    Language_Changer_Manager::Instance()->language_has_been_changed();
    EXPECT_EQ(text.text, "PLAY2");  // visible labels keep their text until shown again
    o.set_active(false);
    o.set_active(true);
    EXPECT_EQ(text.text, "PLAY3");
    o.set_active(false);
    o.set_active(true);
    // The captured key has to survive repeated shows. Were it read again from the text, it would
    // become "PLAY2", which no table has as a key, and translation would stop.
    EXPECT_EQ(label.temp, "PLAY");
    EXPECT_EQ(text.text, "PLAY3");
}

TEST_F(LanguageTest, ReadingTablesKeepsPositionsWhenAFileIsMissingOrTooLarge) {
    // The unreadable file keeps an empty entry, so lang_1.xml stays at position 2 of the list.
    // Dropping the entry would shift later tables away from the position their ID must match.
    auto files = Language_Changer_Manager::read_tables((rt.content_dir() / "lang").string(), {"lang_0.xml", "nope.xml", "lang_1.xml"}, 1 << 20);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_FALSE(files[0].text.empty());
    EXPECT_TRUE(files[1].text.empty());
    EXPECT_TRUE(rt.log().contains("language table nope.xml: cannot be read"));
    auto small = Language_Changer_Manager::read_tables((rt.content_dir() / "lang").string(), {"lang_1.xml"}, 10);
    EXPECT_TRUE(small[0].text.empty());
    EXPECT_TRUE(rt.log().contains("larger than 10 bytes"));
}

// The pages are added while the panel is inactive, so the handler has its full list when
// activation shows the first one.
struct PickerTest : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    game::LangHandler* picker = nullptr;
    std::vector<GameObject*> pages;
    void SetUp() override {
        GameObject& o = create_object("languages_panel");
        o.set_active(false);
        picker = &o.add<game::LangHandler>();
        for (int i = 0; i < 4; ++i) {
            pages.push_back(&create_object("Langs_" + std::to_string(i), &o));
            picker->Langs.emplace_back(pages.back());
        }
        o.set_active(true);
    }
    // Gives the page's index when exactly one is on. Several pages on give a negative count, such
    // as -2 for two, which matches no expected page.
    int shown() const {
        int which = -1, count = 0;
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i]->active_self()) which = int(i), ++count;
        return count == 1 ? which : -count;
    }
    // Began and ended are fed in separate frames, so the picker sees the start and the end
    // position one after the other.
    void swipe(Vec2 from, Vec2 to) {
        rt.input().set_touches({Touch{0, TouchPhase::began, from}});
        rt.frame(1.0 / 60);
        rt.input().set_touches({Touch{0, TouchPhase::ended, to}});
        rt.frame(1.0 / 60);
        rt.input().set_touches({});
    }
};

// The cycle runs over pages 1 to 3 and skips index 0: going back from 1 gives 3, and going on from
// 3 gives 1.
TEST_F(PickerTest, PagesWrapBothWays) {
    EXPECT_EQ(shown(), 1);
    picker->PreviouszPressed();
    EXPECT_EQ(shown(), 3);
    picker->NextPressed();
    EXPECT_EQ(shown(), 1);
    picker->curr = 3;
    picker->NextPressed();
    EXPECT_EQ(shown(), 1);
}

// A swipe to the right goes back (1 to 3) and one to the left goes on (1 to 2). A move of (30, 40)
// is more vertical than sideways and does nothing. There is no minimum length: a single unit to
// the left still pages.
TEST_F(PickerTest, MostlySidewaysSwipesPageOnce) {
    struct Case {
        Vec2 move;
        int page;
    } cases[] = {{{30, 10}, 3}, {{30, 40}, 1}, {{-30, 10}, 2}, {{0, 0}, 1}, {{-1, 0}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move.x * 1000 + c.move.y);
        picker->curr = 1;
        // Setting curr alone does not change the visible page; on_enable() shows page 1 again
        // after the previous case moved away from it.
        picker->on_enable();
        swipe({400, 300}, Vec2(400, 300) + c.move);
        EXPECT_EQ(shown(), c.page);
    }
}

}  // namespace
