// The desktop settings as stored: the key map written only where it differs from the defaults
// and read back by the next launch, a stored entry that names no key refused for the defaults
// (and said), values out of range read as the nearest allowed, the window's place dropped when
// it is no window's, and the window's changes (F11, a move) stored as they happen.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/input.hpp"
#include "engine/runtime.hpp"
#include "fps/controls.hpp"
#include "game/core/GameActions.hpp"
#include "game/core/desktop_settings.hpp"
#include "game/register_game.hpp"

namespace {

using namespace engine;
namespace fs = std::filesystem;
namespace desktop = game::desktop;

// Checks the key-map text and the stored desktop settings in two ways. The first test runs
// parse_binding and binding_text on plain strings, with no runtime. The others use a fixture whose
// launch() builds a Runtime over one temporary directory and installs the game, so calling it
// again plays the next start of the same player. What one launch leaves in the prefs must
// therefore show in the key map and the display of the next.
TEST(DesktopSettings, BindingsReadBackOnlyWhenTheyNameTwoKeys) {
    struct Case {
        const char* text;
        bool ok;
        std::array<Key, 2> keys;
    } cases[] = {
        {"w,up", true, {Key::w, Key::up}},
        {"none,mouse_left", true, {Key::none, Key::mouse_left}},
        {"none,none", true, {Key::none, Key::none}},
        {"w", false, {}},
        {"w,up,down", false, {}},
        {"W,up", false, {}},         // names are lower case
        {"w,", false, {}},
        {"space,jump", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        // Both slots start at q, a key no case names, so a refused text that had already written
        // one slot would be caught below.
        std::array<Key, 2> keys{Key::q, Key::q};
        EXPECT_EQ(desktop::parse_binding(c.text, keys), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(keys, c.keys) << c.text;
            // The way back must give the very same text, so an accepted entry keeps its spelling
            // when it is stored again.
            EXPECT_EQ(desktop::binding_text(keys), c.text);
        } else {
            EXPECT_EQ(keys, (std::array<Key, 2>{Key::q, Key::q})) << "left as it was: " << c.text;
        }
    }
}

struct DesktopLaunch : ::testing::Test {
    fs::path data = fs::temp_directory_path() / ("ws_desktop_settings_" + std::to_string(::getpid()));
    std::unique_ptr<Runtime> rt;
    void launch() {
        // The old runtime must go first: make_unique builds the new one before the assignment
        // frees the old, and two would then share the data directory.
        rt.reset();
        rt = std::make_unique<Runtime>(RuntimeConfig{.data_dir = data, .log_echo = false});
        game::install_game(*rt);
    }
    void SetUp() override {
        // Clears what an earlier run with the same process id may have left, since the tests count
        // on starting from the defaults.
        fs::remove_all(data);
        launch();
    }
    void TearDown() override {
        rt.reset();
        fs::remove_all(data);
    }
    std::array<Key, 2> keys(std::string_view action) { return rt->input().actions().binding(action)->keys; }
};

TEST_F(DesktopLaunch, EveryActionOfPlayIsInTheMapAndARebindingIsKeptForTheNextLaunch) {
    for (const game::KeyMapRow& row : game::key_map_rows()) EXPECT_TRUE(rt->input().actions().has(row.action)) << row.action;
    // The loop shows that each row has its action; equal counts then leave no action without a
    // row.
    EXPECT_EQ(rt->input().actions().entries().size(), game::key_map_rows().size()) << "every action has its row";
    InputMap& map = rt->input().actions();
    // bind returns the action that lost the key. w moves from slot 0 of move_forward to slot 0 of
    // jump, which gives the stored "none,up" and "w,none" below.
    EXPECT_EQ(map.bind(fps::actions::jump, 0, Key::w), "move_forward");
    desktop::store_key_map(rt->prefs(), map);
    EXPECT_EQ(rt->prefs().get_string("key_jump"), "w,none");
    EXPECT_EQ(rt->prefs().get_string("key_move_forward"), "none,up");
    EXPECT_FALSE(rt->prefs().has("key_fire")) << "an action at its defaults is not stored";
    launch();
    EXPECT_EQ(keys(fps::actions::jump), (std::array<Key, 2>{Key::w, Key::none}));
    EXPECT_EQ(keys(actions::move_forward), (std::array<Key, 2>{Key::none, Key::up}));
    rt->input().actions().reset();
    // Storing a map that is back at its defaults must also remove the old entry, or "w,none" would
    // return at the next launch.
    desktop::store_key_map(rt->prefs(), rt->input().actions());
    EXPECT_FALSE(rt->prefs().has("key_jump"));
}

TEST_F(DesktopLaunch, AStoredMapThatNamesNoKeysIsRefusedForTheDefaults) {
    rt->prefs().set_string("key_jump", "hop,none");
    rt->prefs().set_string("key_fire", "escape,none");  // a reserved key
    rt->prefs().set_int("key_crouch", 3);               // not even text
    // The same key stored for two actions (a store written by hand): the first keeps it.
    rt->prefs().set_string("key_move_forward", "q,up");
    launch();
    EXPECT_EQ(keys(fps::actions::jump), (std::array<Key, 2>{Key::space, Key::none}));
    EXPECT_EQ(keys(fps::actions::fire), (std::array<Key, 2>{Key::mouse_left, Key::none}));
    EXPECT_EQ(keys(fps::actions::crouch), (std::array<Key, 2>{Key::c, Key::left_ctrl}));
    EXPECT_EQ(keys(actions::move_forward), (std::array<Key, 2>{Key::q, Key::up}));
    // Nothing is stored for next_gun. It ends up without a key because move_forward's stored q
    // takes that key from it.
    EXPECT_EQ(keys(fps::actions::next_gun), (std::array<Key, 2>{Key::none, Key::none}));
    EXPECT_TRUE(rt->log().contains("the key map's \"key_jump\" (\"hop,none\") names no keys"));
    EXPECT_TRUE(rt->log().contains("\"key_fire\""));
    EXPECT_TRUE(rt->log().contains("\"key_crouch\" (\"\")")) << "a number where text belongs";
}

TEST_F(DesktopLaunch, VideoSettingsAndTheWindowsPlaceAreStoredAsTheyChangeAndReadBackInRange) {
    Display& display = rt->display();
    EXPECT_EQ(display.settings(), VideoSettings{}) << "a first launch: a 1280 x 720 window at 60 frames";
    EXPECT_FALSE(display.restore_placement);
    VideoSettings v = display.settings();
    v.fullscreen = true;  // as F11 does
    // No store call follows: the change itself must reach the prefs, before another frame runs.
    display.change(v);
    EXPECT_EQ(rt->prefs().get_int("fullscreen"), 1);
    display.report_placement({40, 60, 1600, 900});
    EXPECT_EQ(rt->prefs().get_int("window_x"), 40);
    // The placed size has keys of its own, apart from window_width and window_height, which hold
    // the chosen video settings.
    EXPECT_EQ(rt->prefs().get_int("window_placed_height"), 900);
    launch();
    EXPECT_TRUE(rt->display().settings().fullscreen);
    ASSERT_TRUE(rt->display().restore_placement);
    EXPECT_EQ(*rt->display().restore_placement, (WindowPlacement{40, 60, 1600, 900}));

    struct Bad {
        const char* key;
        int value;
    } bad[] = {{"window_width", 99999}, {"window_height", -5}, {"frame_cap", 75}, {"window_placed_width", 10}};
    for (const Bad& b : bad) rt->prefs().set_int(b.key, b.value);
    rt->prefs().set_int("field_of_view", 300);
    launch();
    EXPECT_EQ(rt->display().settings().width, 7680);
    EXPECT_EQ(rt->display().settings().height, 360);
    EXPECT_EQ(rt->display().settings().frame_cap, 60);
    EXPECT_FALSE(rt->display().restore_placement) << "a place 10 points wide is no window's";
    EXPECT_EQ(desktop::field_of_view(), desktop::max_fov);
}

}  // namespace
