// The chosen-gun singleton, the audio settings state and the level state.

#include <gtest/gtest.h>

#include <set>

#include "engine/runtime.hpp"
#include "engine/values.hpp"
#include "game/core/GameManager1.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/game_data.hpp"
#include "game/level/GameManager.hpp"
#include "game/register_game.hpp"

namespace {

using namespace engine;
using game::game_data;

// Checks game state that outlives a single object: the game_data record behind Instance(), the
// mute flags GameManager1 takes from the prefs, and the level values, which are C++ statics also
// reached by name through rt.values(). The fixture gives each singleton test its own Runtime, and
// its load() registers a builder as scene "s", loads it and runs the frame that builds it. The
// builder stays registered, so a test can load "s" again and get the same objects anew. Because
// statics live outside the Runtime, the later tests build several in turn and expect each to begin
// with fresh values.
struct Fixture : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    void load(std::function<void()> build) {
        rt.scenes().add("s", std::move(build));
        rt.scenes().load("s");
        rt.frame(1.0 / 60);
    }
};

using Singleton = Fixture;

TEST_F(Singleton, TwoRecordsInTheSceneAreBothDestroyedAndAFreshPersistentOneIsMade) {
    load([] {
        auto& a = create_object("a").add<game_data>();
        // The 7 here and the 5 on b mark the two records; the 1s read further down show that the
        // new record took over neither.
        a.ist_clip_size = 7;
        create_object("b").add<game_data>().zoom = 5;
    });
    game_data* d = game_data::Instance();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(rt.log().contains("You have more than one game_data in the scene. You only need 1, it's a singleton!"));
    EXPECT_EQ(d->game_object().name(), "game_data");
    EXPECT_TRUE(d->game_object().survives_scene_load());
    EXPECT_EQ(d->ist_clip_size, 1);
    EXPECT_EQ(d->ist_damage, 1);
    EXPECT_EQ(d->zoom, 1);
    // The two old records are looked for only after another frame, not right after the call to
    // Instance().
    rt.frame(1.0 / 60);
    EXPECT_EQ(rt.find_active("a"), nullptr);
    EXPECT_EQ(rt.find_active("b"), nullptr);
    // The stored instance is kept, also across a scene load.
    EXPECT_EQ(game_data::Instance(), d);
    rt.scenes().load("s");
    rt.frame(1.0 / 60);
    // With an instance already stored there is no new search, so the two records the reload made
    // are left alone: 1 persistent + 2 rebuilt = 3.
    EXPECT_EQ(game_data::Instance(), d);
    EXPECT_EQ(rt.find_all_of_type<game_data>().size(), 3u);  // the scene made its two again
}

TEST_F(Singleton, TheOnlyRecordInTheSceneIsAdoptedRenamedAndNotMadePersistent) {
    load([] { create_object("holder").add<game_data>().ist_damage = 4; });
    game_data* d = game_data::Instance();
    // The 4 shows that the scene's own record was taken, not a new one with the default of 1.
    EXPECT_EQ(d->ist_damage, 4);
    EXPECT_EQ(d->game_object().name(), "game_data");
    EXPECT_FALSE(d->game_object().survives_scene_load());
    EXPECT_FALSE(rt.log().contains("more than one"));
    // Destroyed with its scene: the next read builds a fresh persistent record.
    rt.scenes().load("s");
    rt.frame(1.0 / 60);
    auto in_scene = rt.find_all_of_type<game_data>();
    ASSERT_EQ(in_scene.size(), 1u);
    // The reload ran the builder again, so there is a new holder to adopt; Instance() must return
    // it and not the pointer to the destroyed one.
    EXPECT_EQ(game_data::Instance(), in_scene.front());
    EXPECT_FALSE(in_scene.front()->game_object().survives_scene_load());
}

TEST_F(Singleton, WithoutRecordsOneIsCreatedAndTheSetterReplacesIt) {
    load([] {});
    game_data* d = game_data::Instance();
    EXPECT_TRUE(d->game_object().survives_scene_load());
    auto& other = create_object("mine").add<game_data>();
    game_data::Instance(&other);
    EXPECT_EQ(game_data::Instance(), &other);
}

TEST_F(Singleton, WeaponNumberIsWrittenOnFirstReadAndNeverCached) {
    load([] {});
    game_data* d = game_data::Instance();
    EXPECT_FALSE(rt.prefs().has("weapon_sel_1"));
    EXPECT_EQ(d->ist_weapon_no(), 1);
    // The fallback of -5 tells a stored 1 from a missing key, so this proves that the read above
    // wrote the value.
    EXPECT_EQ(rt.prefs().get_int("weapon_sel_1", -5), 1);
    // Changed behind the record's back: the next read must give 4, which a copy kept in the record
    // would miss.
    rt.prefs().set_int("weapon_sel_1", 4);
    EXPECT_EQ(d->ist_weapon_no(), 4);
    d->ist_weapon_no(6);
    EXPECT_EQ(rt.prefs().get_int("weapon_sel_1"), 6);
}

TEST(SettingsState, MuteFlagsAreSetOnlyByTheExactTextYes) {
    struct Case {
        const char* music;  // nullptr: missing
        const char* sound;
        bool music_mute, sound_mute;
    } cases[] = {
        {nullptr, nullptr, false, false}, {"yes", "no", true, false},  {"YES", "yes", false, true},
        {"Yes", "yes ", false, false},    {"", "yes", false, true},
    };
    for (const Case& c : cases) {
        Runtime rt{RuntimeConfig{.log_echo = false}};
        if (c.music) rt.prefs().set_string("Music", c.music);
        if (c.sound) rt.prefs().set_string("Sound", c.sound);
        // The case before may have left the flag true, as "yes" for the music does, so this also
        // shows that a new Runtime puts the statics back.
        EXPECT_FALSE(game::GameManager1::isMusicMute);  // fresh process state
        // The prefs must be written before this line: the flags are checked straight after the
        // component is added, with no frame in between.
        create_object("settings").add<game::GameManager1>();
        EXPECT_EQ(game::GameManager1::isMusicMute, c.music_mute) << (c.music ? c.music : "missing");
        EXPECT_EQ(game::GameManager1::isSoundMute, c.sound_mute) << (c.sound ? c.sound : "missing");
    }
}

TEST(LevelState, StartsAsAFreshProcessAndIsReachableByName) {
    {
        Runtime rt{RuntimeConfig{.log_echo = false}};
        game::install_game(rt);
        // Each value set here differs from its starting one, such as 12 against 1 for level_no, so
        // anything carried over into the second runtime would show.
        game::GameManager::level_no = 12;
        game::GameManager::MapSelected = 3;
        game::GameManager::PlayerSpeed = 2;
        game::GameManager1::make_weapon_selection = true;
        // Setting by name writes the static itself, not a copy, as the next line reads back.
        EXPECT_TRUE(rt.values().set("GameManager.soldier_killed", Value(5)));
        EXPECT_EQ(game::GameManager::soldier_killed, 5);
    }
    Runtime rt{RuntimeConfig{.log_echo = false}};
    game::install_game(rt);
    EXPECT_EQ(game::GameManager::level_no, 1);
    EXPECT_EQ(game::GameManager::MapSelected, 0);
    EXPECT_EQ(game::GameManager::PlayerSpeed, 19.0f);
    EXPECT_EQ(game::GameManager::soldier_killed, 0);
    EXPECT_FALSE(game::GameManager1::make_weapon_selection);
    for (const char* name : {"GameManager.level_no", "GameManager.MapSelected", "GameManager.PlayerSpeed",
                             "GameManager.weapon_upgrade_no", "GameManager.game_end_bool", "GameManager1.isMusicMute",
                             "GameManager1.music_volume", "GameManager1.make_weapon_selection"})
        EXPECT_TRUE(rt.values().get(name).has_value()) << name;
    EXPECT_TRUE(rt.values().set("GameManager.level_no", Value(7)));
    EXPECT_EQ(game::GameManager::level_no, 7);
}

TEST(PrefKeys, BuiltKeysAndTheKeyTable) {
    // The number sits in the middle, at the end or at the front depending on the key. These texts
    // are what saved values are found by, so a changed format would lose them.
    EXPECT_EQ(game::keys::weapon_damage(2), "weapon_2_damage");
    EXPECT_EQ(game::keys::levels_unlocked_map(2), "levels_unlocked2");
    EXPECT_EQ(game::keys::gift_weapon(7), "7weapon");
    EXPECT_EQ(game::keys::level_fail_count(3), "level_no_3_fail_count");
    std::set<std::string_view> seen;
    // insert gives false in second when the key is already in the set, which names the repeated
    // entry.
    for (const auto& k : game::keys::known_keys()) EXPECT_TRUE(seen.insert(k.key).second) << "listed twice: " << k.key;
    const auto* armour = game::keys::find_key("PlayerArmour");
    ASSERT_NE(armour, nullptr);
    // std::get throws if the variant holds another type, so this also fixes the default as a float
    // and not an int 100.
    EXPECT_EQ(std::get<float>(armour->when_missing), 100.0f);
}

}  // namespace
