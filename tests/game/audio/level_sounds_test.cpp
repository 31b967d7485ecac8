// The level's sounds in space: soldiers' shots and steps sound from where they are, the gun in
// hand and where its bullets land, the jet of an air strike; all of them under the sound
// settings (the volume slider and the mute) as the interface's own sounds are, through the
// "world_sounds" group.

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "fps/enemy_ai.hpp"
#include "fps/player_controller.hpp"
#include "fps/weapon.hpp"
#include "fps/weapon_set.hpp"
#include "game/core/GameManager1.hpp"
#include "game/level/EnemyWaveSystem.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/game_starter.hpp"
#include "game/level/level_sounds.hpp"
#include "game/level/store_item_controller.hpp"
#include "game/register_game.hpp"

namespace {

using engine::Vec3;
namespace ls = game::level_sounds;

// Runs a real level and checks where its sounds come from and what governs their loudness. The
// fixture installs the game, sets preferences and the chosen level, loads the scene and starts
// play; the tests then find live components, step frames and read the audio history or the voices
// now playing. The sources checked belong to one group source, reached through world(), and the
// last test measures a soldier's mixed volume as the settings change.
struct LevelSounds : ::testing::Test {
    std::unique_ptr<engine::Runtime> rt;
    void SetUp() override {
        rt = std::make_unique<engine::Runtime>(engine::RuntimeConfig{.log_echo = false});
        game::install_game(*rt);
        rt->prefs().set_int("TutFirstLevel", 1);
        rt->prefs().set_int("TutSecondLevel", 1);
        // Armour this large keeps the player standing through the long wait for a soldier to fire
        // and walk.
        rt->prefs().set_float("PlayerArmour", 1e9f);
        rt->prefs().set_float("sound_value", 0.6f);
        game::GameManager::level_no = 3;
        game::GameManager::MapSelected = 2;
        rt->scenes().load("1");
        // The scene gets two frames to run before its game_starter is looked up and told to begin.
        frames(2);
        rt->find_of_type<game::game_starter>()->start_the_game();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->frame(1.0 / 60);
    }
    // Dereferences both lookups unchecked, so it may be called only while a scene holding an
    // active group object with an AudioSource is loaded.
    engine::AudioSource& world() { return *rt->find_active(ls::world_sounds)->get<engine::AudioSource>(); }
    // The last play of `clip` in the history, or nullptr.
    const engine::Audio::Played* last(const char* clip) {
        const engine::Audio::Played* found = nullptr;
        // Runs on past a match, so the newest play wins: for shot, step, shot it returns the third
        // entry.
        for (const auto& p : rt->audio().history())
            if (p.clip == clip) found = &p;
        return found;
    }
};

TEST_F(LevelSounds, SoldiersShotsAndStepsSoundFromWhereTheyAre) {
    auto* ws = rt->find_of_type<game::EnemyWaveSystem>();
    ASSERT_FALSE(ws->EnemySpawned.empty());
    for (auto& e : ws->EnemySpawned) {
        auto* voice = e->get<engine::AudioSource>();
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(voice->spatial_blend, 1);
        EXPECT_EQ(voice->group.get(), &world());
    }
    const engine::Audio::Played* shot = nullptr;
    const engine::Audio::Played* step = nullptr;
    // Waits at most 2,400 frames, 40 seconds of game time, and stops as soon as both sounds have
    // been heard.
    for (int f = 0; f < 60 * 40 && !(shot && step); ++f) {
        frames(1);
        if (!shot) shot = last(ls::assault_shot);
        if (!step) step = last(ls::footstep);
    }
    ASSERT_NE(shot, nullptr) << "no soldier fired";
    ASSERT_NE(step, nullptr) << "no soldier walked";
    EXPECT_EQ(shot->spatial_blend, 1);
    // Each sounded from a soldier of the wave, not from the player.
    auto from_a_soldier = [&](const engine::Audio::Played& p) {
        // Soldiers may have gone during the wait, so empty handles are passed over. The margin of
        // 2 units leaves room for a sound placed off the soldier's origin and for a little
        // movement since.
        for (auto& e : ws->EnemySpawned)
            if (e && glm::distance(e->transform().position(), p.position) < 2) return true;
        return false;
    };
    EXPECT_TRUE(from_a_soldier(*shot));
    EXPECT_TRUE(from_a_soldier(*step));
}

TEST_F(LevelSounds, TheGunInHandSoundsAndSoDoesWhereItsBulletLands) {
    auto* pc = rt->find_of_type<fps::PlayerController>();
    ASSERT_NE(pc, nullptr);
    frames(1);
    fps::Weapon* gun = pc->weapon_set->current_weapon();
    ASSERT_NE(gun, nullptr);
    // A refused shot would leave no sound to look for, so the test stops here unless fire()
    // reports success.
    ASSERT_TRUE(gun->fire());
    const auto* shot = last(gun->sniper ? ls::sniper_shot : ls::assault_shot);
    ASSERT_NE(shot, nullptr);
    EXPECT_LT(glm::distance(shot->position, pc->transform().position()), 1.5f);
    const auto* impact = last(ls::bullet_impact);
    ASSERT_NE(impact, nullptr) << "the shot landed nowhere";
    // Together with the 1.5 limit on the shot, this tells the two sounds apart: an impact placed
    // at the shooter would fail.
    EXPECT_GT(glm::distance(impact->position, pc->transform().position()), 1.0f);
    EXPECT_EQ(gun->game_object().get<engine::AudioSource>()->group.get(), &world());
}

TEST_F(LevelSounds, TheJetRoarsFromWhereItFlies) {
    auto* items = rt->find_of_type<game::store_item_controller>();
    ASSERT_NE(items, nullptr);
    items->bombard_enemies();
    // Half a second later the jet must still be in flight, because the search below looks at
    // voices now playing and not at past plays.
    frames(30);
    const engine::Audio::Voice* roar = nullptr;
    for (const auto& v : rt->audio().voices())
        if (v.clip && v.clip->name() == ls::jet_pass) roar = &v;
    ASSERT_NE(roar, nullptr);
    EXPECT_TRUE(roar->loop);
    const engine::AudioSource* source = roar->source.get();
    // The voice's handle to its source can come back empty, and the checks below read through it.
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->spatial_blend, 1);
    EXPECT_EQ(roar->position(), source->transform().position());  // it moves with the jet
    EXPECT_EQ(source->group.get(), &world());
}

TEST_F(LevelSounds, TheSoundSettingsGovernThemAll) {
    auto* ws = rt->find_of_type<game::EnemyWaveSystem>();
    engine::AudioSource* soldier = ws->EnemySpawned.front()->get<engine::AudioSource>();
    struct Case {
        const char* what;
        float slider;
        const char* sound;  // the "Sound" preference: "yes" = muted
        float heard;        // the soldier's volume as mixed
    } cases[] = {
        {"slider at 0.6", 0.6f, "no", 0.6f},
        {"slider at 0.2", 0.2f, "no", 0.2f},
        {"slider at 0: silent", 0.0f, "no", 0},
        {"muted with the slider at 0", 0.0f, "yes", 0},
        {"muted with the slider up", 0.3f, "yes", 0},
        {"sound on again", 0.3f, "no", 0.3f},
    };
    // No settings screen is open here, so each case writes the stored preference and the static
    // field together; otherwise the two could disagree. The rows share one soldier, so the last
    // one, back at 0.3, also shows that the mute before it was lifted.
    for (const Case& c : cases) {
        rt->prefs().set_float("sound_value", c.slider);
        rt->prefs().set_string("Sound", c.sound);
        game::GameManager1::isSoundMute = std::string(c.sound) == "yes";
        game::GameManager1::sound_volume = c.slider;
        frames(2);
        // Reads the volume after mixing, because the settings reach the soldier through the group
        // and need not show in its own volume field.
        EXPECT_NEAR(soldier->effective_volume(), c.heard, 1e-5f) << c.what;
    }
}

}  // namespace
