// The gun chosen in the armory is the gun in the player's hands in the level: its catalogue
// entry and its upgrades shape the weapon; bad choices and levels fall back without a crash; and
// a gun bought, upgraded and started from the menu arrives in the level scene.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/render/camera.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/buttons.hpp"
#include "fps/iron_sights.hpp"
#include "fps/player_controller.hpp"
#include "fps/player_walker.hpp"
#include "fps/weapon.hpp"
#include "fps/weapon_set.hpp"
#include "game/core/game_data.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/clip_size_manager.hpp"
#include "game/level/game_starter.hpp"
#include "game/register_game.hpp"
#include "game/scenes/level_guns.hpp"

namespace {

using namespace engine;

std::string shipped_guns() {
    std::ifstream in(std::filesystem::path(WS_SOURCE_DIR) / "content" / "guns.json");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct LevelGuns : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    game::content::GunTables tables;
    void SetUp() override {
        auto loaded = game::content::parse_guns(shipped_guns());
        ASSERT_TRUE(loaded.value) << loaded.error;
        tables = *loaded.value;
    }
};

TEST_F(LevelGuns, TheChosenGunTakesTheSlotOfItsKindAtItsUpgradeLevels) {
    struct Case {
        int chosen;
        game::GunLevels levels;
        int slot, number, magazine;
        float damage, weight, scope_fov;
        const char* log;  // expected warning, or nullptr for none
    } cases[] = {
        // SCAR-H: magazine 20, damage 40; each level above 1 adds 25 % magazine, 15 % damage and
        // divides the scope's view by a further 0.25.
        {3, {1, 1, 1}, 0, 3, 20, 40, 25, 40, nullptr},
        {3, {3, 2, 3}, 0, 3, 30, 46, 25, 40 / 1.5f, nullptr},
        {3, {5, 5, 3}, 0, 3, 40, 64, 25, 40 / 1.5f, nullptr},
        // Barrett: a sniper rifle, so it goes to the sniper slot; magazine 5 → 7.5 rounds to 8.
        {6, {3, 1, 1}, 1, 6, 8, 150, 45, 20, nullptr},
        // Level 0 (a gun started from the armory before its keys existed) plays the gun as listed.
        {2, {0, 0, 0}, 0, 2, 30, 32, 20, 40, nullptr},
        // A level beyond its track's top plays the top (the zoom track of gun 3 ends at 3).
        {3, {1, 1, 9}, 0, 3, 20, 40, 25, 40 / 1.5f, "zoom level 9 above its top level 3"},
        // A choice outside the catalogue gives gun 1.
        {0, {1, 1, 1}, 0, 1, 30, 25, 10, 40, "the chosen gun 0 is not in content/guns.json; the level gives gun 1"},
        {7, {1, 1, 1}, 0, 1, 30, 25, 10, 40, "the chosen gun 7 is not in content/guns.json"},
        {-3, {1, 1, 1}, 0, 1, 30, 25, 10, 40, "the chosen gun -3 is not in content/guns.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("gun " + std::to_string(c.chosen));
        rt.log().clear();
        const game::LevelArms arms = game::level_arms(tables, c.chosen, c.levels);
        ASSERT_EQ(arms.player.weapons.size(), 2u);
        EXPECT_EQ(arms.chosen_slot, c.slot);
        EXPECT_EQ(arms.gun_number, c.number);
        const fps::WeaponDef& w = arms.player.weapons[std::size_t(c.slot)];
        const game::content::Gun& g = tables.guns[std::size_t(c.number - 1)];
        EXPECT_EQ(w.name, g.name);
        EXPECT_EQ(w.number, c.number);
        EXPECT_EQ(w.sniper, g.sniper);
        EXPECT_TRUE(w.carried);
        EXPECT_EQ(w.magazine_size, c.magazine);
        EXPECT_FLOAT_EQ(w.damage, c.damage);
        EXPECT_FLOAT_EQ(w.weight, c.weight);
        EXPECT_NEAR(w.scope_fov, c.scope_fov, 1e-4f);
        // The other slot keeps the framework's standard gun of the other kind, with no number.
        const fps::WeaponDef& other = arms.player.weapons[std::size_t(1 - c.slot)];
        EXPECT_EQ(other.sniper, !g.sniper);
        EXPECT_EQ(other.number, 0);
        if (c.log) EXPECT_TRUE(rt.log().contains(c.log)) << c.log;
        else EXPECT_TRUE(rt.log().lines().empty()) << rt.log().lines().front();
    }
    // Each gun has a finish of its own.
    EXPECT_NE(game::level_arms(tables, 1, {}).player.weapons[0].color, game::level_arms(tables, 2, {}).player.weapons[0].color);
}

TEST_F(LevelGuns, UpgradeStepsAreOptionalAndCheckedWhenGiven) {
    std::string guns = shipped_guns();
    const std::string steps = R"("upgrade_steps": {"clipsize": 0.25, "damage": 0.15, "zoom": 0.25},)";
    const auto at = guns.find(steps);
    ASSERT_NE(at, std::string::npos);
    std::string without = guns;
    without.erase(at, steps.size());
    auto plain = game::content::parse_guns(without);
    ASSERT_TRUE(plain.value) << plain.error;
    EXPECT_FLOAT_EQ(plain.value->steps.clipsize, 0.25f);
    std::string bad = guns;
    bad.replace(at, steps.size(), R"("upgrade_steps": {"clipsize": -1, "damage": 0.15, "zoom": 0.25},)");
    EXPECT_EQ(game::content::parse_guns(bad).error, "content/guns.json: upgrade_steps: \"clipsize\" is outside its range");
}

// The whole way: the armory's buy, upgrade and play buttons, the loading screen, the level.
struct MenuToLevel : ::testing::Test {
    std::unique_ptr<Runtime> rt;
    void launch(RuntimeConfig cfg = {.log_echo = false}) {
        rt.reset();
        rt = std::make_unique<Runtime>(cfg);
        game::install_game(*rt);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->frame(1.0 / 60);
    }
    GameObject& at(const std::string& path) {
        GameObject* o = rt->find_path(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    void press(const std::string& path) {
        Button* b = button_of(at(path));
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(engine::press(*b)) << path << " is not clickable";
        frames(1);
    }
    void until_level() {
        for (int i = 0; i < 60 * 30 && rt->scenes().active_name() != "1"; ++i) frames(1);
        ASSERT_EQ(rt->scenes().active_name(), "1");
        frames(2);
    }
    // The player's guns (their object stays inactive until start is pressed).
    fps::WeaponSet& weapons() {
        auto* gs = rt->find_of_type<game::game_starter>();
        auto* pc = gs && gs->FpsPlayer ? gs->FpsPlayer->get<fps::PlayerController>() : nullptr;
        if (!pc || !pc->weapon_set) throw std::runtime_error("no weapon set in the level");
        return *pc->weapon_set;
    }
};

TEST_F(MenuToLevel, AGunBoughtUpgradedAndStartedIsTheGunInHand) {
    launch();
    rt->prefs().set_int("PlayerConsent", 1);
    rt->prefs().set_int("TutFirstLevel", 1);
    rt->prefs().set_int("TutSecondLevel", 1);
    rt->prefs().set_int("MyWeapon", 1);  // the sniper rifle was in hand at the end of the last level
    game::GameManager::level_no = 3;
    rt->scenes().load("main_menu");
    frames(2);
    rt->prefs().set_int("total_coins", 3000);
    press("*/main_menu_panel/open_armory");
    press("*/Weapon_Selection/next_weapon_btn_click_3");
    press("*/Weapon_Selection/gun_3/locked_3/buy_weapon");
    ASSERT_EQ(rt->prefs().get_int("weapon_sel_1"), 3);
    // Two magazine steps and one damage step for gun 3.
    press("*/Weapon_Selection/gun_3/unlocked_3/upgrade_btn_pressed_3");
    press("*/upgrade_gun_3/clipsize/upgrade_pressed");
    press("*/upgrade_gun_3/clipsize/upgrade_pressed");
    press("*/upgrade_gun_3/damage/upgrade_pressed");
    ASSERT_EQ(rt->prefs().get_int("weapon_3_clipsize"), 3);
    ASSERT_EQ(rt->prefs().get_int("weapon_3_damage"), 2);
    press("*/Weapon_Upgrade_panel/back_pressed");
    press("*/Weapon_Selection/next_pressed");
    until_level();

    fps::WeaponSet& set = weapons();
    fps::Weapon* w = set.current_weapon();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->number, 3);
    EXPECT_EQ(w->display_name, "SCAR-H");
    EXPECT_EQ(w->magazine_size, 30);  // 20 at level 3
    EXPECT_EQ(w->rounds, 30);
    EXPECT_FLOAT_EQ(w->damage, 46);
    EXPECT_FLOAT_EQ(w->weight, 25);
    EXPECT_EQ(set.current_slot(), 0);
    EXPECT_EQ(rt->prefs().get_int("MyWeapon"), 0);
    // Only the gun in hand shows; the standard sniper rifle waits in the other slot.
    EXPECT_TRUE(w->game_object().active_self());
    ASSERT_EQ(set.weapons.size(), 2u);
    EXPECT_TRUE(set.weapons[1]->sniper && set.weapons[1]->carried);
    EXPECT_FALSE(set.weapons[1]->game_object().active_self());
    // The walker goes at base x "PlayerSen" x (1 - 25 / 100).
    auto* walker = rt->find_of_type<fps::PlayerWalker>();
    ASSERT_NE(walker, nullptr);
    float speed = 0;
    ASSERT_TRUE(walker->target_speed(speed));
    const float sen = rt->prefs().get_float("PlayerSen", 0.5f);
    EXPECT_NEAR(speed, game::GameManager::PlayerSpeed * sen * 0.75f, 1e-4f);
    // The starter's gun list is indexed by gun number.
    auto* gs = rt->find_of_type<game::game_starter>();
    ASSERT_NE(gs, nullptr);
    ASSERT_EQ(gs->WeaponsAvailable.size(), 4u);
    EXPECT_EQ(gs->WeaponsAvailable[3].get(), w);
    // The interface shows the magazine level as bullets 1..3.
    auto* icons = rt->find_of_type<game::clip_size_manager>();
    ASSERT_NE(icons, nullptr);
    ASSERT_EQ(icons->bullets.size(), 6u);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(icons->bullets[std::size_t(i)]->active_self(), i <= 3) << i;
    EXPECT_FALSE(icons->fired_bullet_anim->active_self());
    // A shot hurts with the upgraded damage, and a respawn keeps the gun.
    gs->start_the_game();
    frames(1);
    EXPECT_TRUE(w->fire());
    EXPECT_EQ(w->rounds, 29);
    set.start_weapons();
    EXPECT_EQ(set.current_weapon(), w);
    EXPECT_EQ(w->rounds, 30);
}

TEST_F(MenuToLevel, ASniperChosenIsInHandInTheSniperSlotAndItsZoomNarrowsTheScope) {
    launch();
    rt->prefs().set_int("TutFirstLevel", 1);
    rt->prefs().set_int("TutSecondLevel", 1);
    rt->prefs().set_int("weapon_sel_1", 6);
    game::game_data* data = game::game_data::Instance();
    data->ist_clip_size = 1;
    data->zoom = 5;  // 1 + 4 x 0.25 = twice the magnification
    game::GameManager::level_no = 2;
    rt->scenes().load("1");
    frames(2);
    fps::WeaponSet& set = weapons();
    EXPECT_EQ(set.current_slot(), 1);
    fps::Weapon* w = set.current_weapon();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->display_name, "BARRETT M82");
    EXPECT_EQ(w->magazine_size, 5);
    rt->find_of_type<game::game_starter>()->start_the_game();
    frames(1);
    fps::IronSights* sights = set.sights.get();
    ASSERT_NE(sights, nullptr);
    sights->scope_in();
    EXPECT_NEAR(rt->main_camera()->get<Camera>()->field_of_view, 10, 1e-4f);
    // The switch still offers the standard assault gun.
    EXPECT_TRUE(set.switch_to(0));
    EXPECT_FALSE(set.current_weapon()->sniper);
}

TEST_F(MenuToLevel, UpgradesBoughtInAnEarlierRunArriveWithoutOpeningTheArmory) {
    launch();
    rt->prefs().set_int("TutFirstLevel", 1);
    rt->prefs().set_int("TutSecondLevel", 1);
    rt->prefs().set_int("weapon_sel_1", 3);
    rt->prefs().set_int("weapon_3_clipsize", 3);
    rt->prefs().set_int("weapon_3_damage", 2);
    game::GameManager::level_no = 2;
    rt->scenes().load("1");
    frames(2);
    fps::Weapon* w = weapons().current_weapon();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->display_name, "SCAR-H");
    EXPECT_EQ(w->magazine_size, 30);
    EXPECT_FLOAT_EQ(w->damage, 46);
    EXPECT_EQ(game::game_data::Instance()->ist_clip_size, 3);  // the bullet row agrees
    auto* icons = rt->find_of_type<game::clip_size_manager>();
    ASSERT_NE(icons, nullptr);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(icons->bullets[std::size_t(i)]->active_self(), i <= 3) << i;
}

TEST_F(MenuToLevel, BadChoicesAndAnUnreadableCatalogueStillGiveAPlayableLevel) {
    // A stored choice beyond the catalogue: gun 1.
    launch();
    rt->prefs().set_int("TutFirstLevel", 1);
    rt->prefs().set_int("weapon_sel_1", 42);
    rt->scenes().load("1");
    frames(2);
    EXPECT_TRUE(rt->log().contains("the chosen gun 42 is not in content/guns.json; the level gives gun 1"));
    ASSERT_NE(weapons().current_weapon(), nullptr);
    EXPECT_EQ(weapons().current_weapon()->number, 1);

    // No catalogue at all: the standard guns, and the level still plays.
    auto dir = std::filesystem::temp_directory_path() / ("ws_guns_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto source = std::filesystem::path(WS_SOURCE_DIR) / "content";
    for (const auto& entry : std::filesystem::directory_iterator(source))
        if (entry.is_regular_file() && entry.path().filename() != "guns.json")
            std::filesystem::copy_file(entry.path(), dir / entry.path().filename(), std::filesystem::copy_options::overwrite_existing);
    launch({.content_dir = dir, .log_echo = false});
    rt->prefs().set_int("TutFirstLevel", 1);
    rt->scenes().load("1");
    frames(2);
    EXPECT_TRUE(rt->log().contains("guns.json: cannot be read"));
    EXPECT_TRUE(rt->log().contains("the player carries the standard guns"));
    ASSERT_NE(weapons().current_weapon(), nullptr);
    EXPECT_EQ(weapons().weapons.size(), 2u);
    EXPECT_EQ(rt->find_of_type<game::game_starter>()->WeaponsAvailable.size(), 1u);
    std::filesystem::remove_all(dir);
}

}  // namespace
