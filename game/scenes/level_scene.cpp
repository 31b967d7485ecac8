#include "game/scenes/level_scene.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "fps/iron_sights.hpp"
#include "fps/mouse_look.hpp"
#include "fps/player_controller.hpp"
#include "fps/player_walker.hpp"
#include "fps/weapon.hpp"
#include "fps/weapon_set.hpp"
#include "game/core/GameManager1.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/level/EnemyWaveSystem.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/game_starter.hpp"
#include "game/localization/Langauge_Changer_UI_Text.hpp"
#include "game/scenes/level_guns.hpp"

namespace game {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// Mouse look at a sensitivity factor of 1.
constexpr float look_degrees_per_pixel = 0.25f;

GameObject& place(const std::string& name, GameObject* parent, Vec3 position, float yaw) {
    GameObject& o = engine::create_object(name, parent);
    o.transform().set_position(position);
    o.transform().set_rotation(engine::euler(0, yaw, 0));
    return o;
}

GameObject& hidden(GameObject& o) {
    o.set_active(false);
    return o;
}

// A hint: a dark box with a line of text, hidden until a step shows it.
GameObject& hint(const std::string& name, GameObject& parent, Vec2 at, Vec2 size, const std::string& text) {
    GameObject& box = engine::make_panel(name, parent, at, size, {0.05f, 0.08f, 0.12f, 0.75f});
    auto& t = engine::make_text("Text", box, {0, 0}, size, text, 26);
    t.color = {1, 0.92f, 0.4f, 1};
    t.raycast_target = false;
    t.game_object().add<Langauge_Changer_UI_Text>();
    return hidden(box);
}

constexpr Vec4 control_colour{0.15f, 0.2f, 0.25f, 0.85f};

// A button whose caption is translated, unless it is a symbol.
engine::Button& button(const std::string& name, GameObject& parent, Vec2 at, Vec2 size, const std::string& label,
                       Vec4 color = control_colour, bool translate = true) {
    engine::Button& b = engine::make_button(name, parent, at, size, label);
    if (auto* img = b.game_object().get<engine::Image>()) img->color = color;
    if (auto* t = b.game_object().get_in_children<engine::Text>(true)) {
        t->color = {1, 1, 1, 1};
        if (translate && !label.empty()) t->game_object().add<Langauge_Changer_UI_Text>();
    }
    return b;
}

void build_content_error(const std::string& message) {
    engine::log().error(message);
    GameObject& cam = engine::create_object("MainCamera");
    cam.set_tag("MainCamera");
    cam.add<engine::Camera>();
    GameObject& canvas = engine::make_canvas("ErrorCanvas", 10);
    engine::make_text("content_error", canvas, {0, 0}, {1100, 300}, message, 28).color = {1, 0.3f, 0.3f, 1};
}

void build_environment(const content::Environment& e, GameObject& root, Env& points) {
    fps::build_obstacle({0, -0.5f, 0}, {e.ground_size.x, 1, e.ground_size.y}, e.ground, &root).set_name("ground");
    for (const auto& ob : e.obstacles) fps::build_obstacle(ob.position, ob.size, ob.color, &root).set_name(ob.name);
    for (const auto& p : e.spawn_points) points.SpawiningPoints.emplace_back(&place(p.name, &root, p.position, p.yaw));
    for (const auto& p : e.sniper_posts) points.SniperSpawningPoints.emplace_back(&place(p.name, &root, p.position, p.yaw));
    GameObject& sky = engine::create_object("RenderSettings", &root);
    auto& rs = sky.add<engine::RenderSettings>();
    rs.sky_top = e.sky_top;
    rs.sky_horizon = e.sky_horizon;
    rs.fog_color = e.fog_color;
    rs.ambient = glm::mix(e.sky_horizon, Vec3(e.ground), 0.5f) * 0.6f;
}

}  // namespace

void build_level_scene() {
    auto& rt = engine::runtime();
    auto levels = content::load_levels(rt.content_dir());
    if (!levels.value) return build_content_error(levels.error);
    auto envs = content::load_environments(rt.content_dir());
    if (!envs.value) return build_content_error(envs.error);
    auto soldiers = content::load_soldiers(rt.content_dir());
    if (!soldiers.value) return build_content_error(soldiers.error);

    LevelSceneParts parts;
    parts.tutorial = !rt.prefs().has(keys::TutFirstLevel);
    const int L = GameManager::level_no;
    if (!parts.tutorial && (L < 1 || L > levels.value->last_level()))
        engine::log().warning("content/levels.json has no level " + std::to_string(L) + "; the level plays the table of level " +
                              std::to_string(L < 1 ? 1 : levels.value->last_level()));
    parts.level = parts.tutorial ? levels.value->tutorial : levels.value->at(L);

    GameObject& light = engine::create_object("Directional Light");
    light.transform().set_rotation(engine::euler(50, -30, 0));
    light.add<engine::Light>();

    // --- the level controller, the wave system and the level starter ---
    GameObject& gm_object = engine::create_object("GameManager");
    auto& gm = gm_object.add<GameManager>();
    gm_object.add<GameManager1>();  // reloads the mute flags for the level
    GameObject& ws_object = engine::create_object("EnemyWaveSystem");
    auto& ws = ws_object.add<EnemyWaveSystem>();
    GameObject& starter_object = engine::create_object("game_starter");
    starter_object.add<engine::AudioSource>();
    auto& gs = starter_object.add<game_starter>();
    parts.game_manager_object = gm_object;
    parts.manager = gm;
    parts.waves = ws;
    parts.starter = gs;

    // Per-level tables, index = level number; on the first level ever, the tutorial's table
    // takes the place of the level's own.
    const auto& table = levels.value->levels;
    for (std::size_t n = 0; n < table.size(); ++n) {
        const content::LevelEntry& e = (parts.tutorial && int(n) == L) ? levels.value->tutorial : table[n];
        ws.MyLevels.push_back(e.waves);
        ws.MinDistEnemiesFromPlayer.push_back(e.min_distance);
        ws.MaxDistEnemiesFromPlayer.push_back(e.max_distance);
        ws.EnemiesInThisLevel.push_back(e.enemies);
    }
    ws.EnemyToSpawn = {fps::soldier_prefab(soldiers.value->assault)};
    ws.SniperEnemy = {fps::soldier_prefab(soldiers.value->sniper)};
    const auto& tut = *envs.value;
    ws.FirstLevelPos = place("FirstLevelPos", &ws_object, tut.first_enemy.position, tut.first_enemy.yaw);
    ws.FirstLevelAssaultPos = place("FirstLevelAssaultPos", &ws_object, tut.assault_enemy.position, tut.assault_enemy.yaw);
    ws.FirstLevelSniperPos = place("FirstLevelSniperPos", &ws_object, tut.sniper_enemy.position, tut.sniper_enemy.yaw);
    gs.FirstLevelPos = place("FirstLevelPos", &starter_object, tut.tutorial_player.position, tut.tutorial_player.yaw);
    gs.StartreClip = {std::make_shared<engine::AudioClip>("start_go", 1.2f),
                      std::make_shared<engine::AudioClip>("start_move_out", 1.5f)};

    // --- environments, index = map ---
    for (std::size_t m = 0; m < envs.value->maps.size(); ++m) {
        const content::Environment& e = envs.value->maps[m];
        GameObject& root = engine::create_object(e.name);
        Env points;
        build_environment(e, root, points);
        root.set_active(false);
        gs.Environments.emplace_back(&root);
        gs.EnvironmentsSPawningpoints.push_back(std::move(points));
    }

    // --- the player, with the gun chosen in the armory in hand ---
    const LevelArms arms = chosen_arms(rt.content_dir());
    rt.prefs().set_int(keys::MyWeapon, arms.chosen_slot);
    GameObject& player_root = engine::create_object("Player");
    parts.player = fps::build_player(player_root, arms.player);
    player_root.set_active(false);  // the level starter puts it on its spawn point first
    const fps::PlayerRig& rig = parts.player;
    gs.Player = rig.root;
    gs.FpsPlayer = rig.fps_player;
    ws.Player = rig.root;
    gm.MyPlayer = rig.controller;
    gm.WaveSystem = ws;
    gm.StarterScript = gs;
    gs.WaveSystem = ws;
    gs.GameManagerScript = gm;
    ws.StarterScript = gs;
    ws.GameManagerScript = gm;
    gs.WeaponsAvailable.resize(1);
    for (const auto& w : rig.weapons) {
        if (!w || w->number < 1) continue;
        if (int(gs.WeaponsAvailable.size()) <= w->number) gs.WeaponsAvailable.resize(std::size_t(w->number) + 1);
        gs.WeaponsAvailable[std::size_t(w->number)] = w;
    }
    {
        Ref<GameManager> manager(&gm);
        rig.controller->on_death = [manager] {
            if (manager) manager->CallGameFail();
        };
        Ref<game_starter> starter(&gs);
        rig.weapon_set->on_switched = [starter](fps::WeaponSet&) {
            if (starter) starter->WeaponSitched();
        };
        Ref<EnemyWaveSystem> waves(&ws);
        rig.sights->on_scoped_frame = [waves] {
            if (waves) waves->ScopePressed();
        };
        rig.weapon_set->on_switch_key = [waves](int slot) {
            if (waves) waves->SwitchKeyPressed(slot);
        };
        rig.walker->base_speed_source = [] { return GameManager::PlayerSpeed; };
        // The menu's look-sensitivity setting is a factor on mouse look (0.1 to 2; the slider's
        // middle is 1), read as the level is built.
        if (auto* look = rig.mouse_look.get()) {
            float factor = engine::prefs().get_float(keys::sen_value, 1.0f);
            look->sensitivity = look_degrees_per_pixel * (std::isfinite(factor) ? std::clamp(factor, 0.1f, 2.0f) : 1.0f);
        }
    }

    // --- interface ---
    GameObject& gameplay = engine::make_canvas("GamePlayCanvas", 1);
    engine::make_image("crosshair", gameplay, {0, 0}, {24, 24}).color = {1, 1, 1, 0.85f};
    GameObject& auto_shoot = button("AutoShootImage", gameplay, {540, 120}, {90, 90}, "").game_object();
    // The caption sits above the switch's picture, not over it.
    auto& auto_caption = engine::make_text("caption", auto_shoot, {0, 58}, {110, 24}, "AUTO", 18);
    auto_caption.raycast_target = false;
    auto_caption.game_object().add<Langauge_Changer_UI_Text>();
    GameObject& gameplay_ui = engine::make_canvas("GamePLayUiCanvas", 2);
    parts.gameplay_canvas = gameplay;
    parts.gameplay_ui_canvas = gameplay_ui;
    parts.auto_shoot_image = auto_shoot;
    gs.GamePlayCanvas = gameplay;
    gs.AutoShootImage = auto_shoot;

    // The on-screen controls.
    GameObject& controls = engine::make_canvas("PlayerCanvas", 3);
    parts.player_canvas = controls;
    gm.PlayerCanvas = controls;
    const Ref<GameObject> guns = rig.guns;
    auto& fire = button("FireButton", controls, {520, -220}, {150, 150}, "FIRE", {0.7f, 0.15f, 0.1f, 0.85f});
    fire.on_click.add(guns, "fire");
    GameObject& stick = engine::make_panel("JoyStick", controls, {-500, -200}, {220, 220}, {1, 1, 1, 0.2f});
    engine::make_image("knob", stick, {0, 0}, {90, 90}).color = {1, 1, 1, 0.45f};
    auto& sw = button("WeaponSwitchButton", controls, {520, -50}, {130, 80}, "SWITCH");
    sw.on_click.add(guns, "next_weapon");
    sw.on_click.add(ws_object, "SwitchButtonPressed");
    button("PauseButton", controls, {590, 310}, {80, 80}, "II", control_colour, false);
    button("ZoomButton", controls, {370, -230}, {120, 120}, "SCOPE").on_click.add(guns, "toggle_scope");
    button("JumpButton", controls, {370, -80}, {110, 80}, "JUMP").on_click.add(rig.root, "jump");
    button("CrouchButton", controls, {240, -260}, {110, 80}, "CROUCH");
    GameObject& switch_panel = engine::make_panel("WeaponSwitchPanel", controls, {0, -150}, {460, 60}, {0.05f, 0.08f, 0.12f, 0.6f});
    engine::Text& pick = engine::make_text("Text", switch_panel, {0, 0}, {460, 60}, "PICK A WEAPON", 24);
    pick.color = {1, 1, 1, 1};
    pick.game_object().add<Langauge_Changer_UI_Text>();
    auto& assault_button = button("AssaultWeaponButton", controls, {-110, -240}, {200, 90}, "ASSAULT");
    assault_button.on_click.add(guns, "switch_to", 0);
    assault_button.on_click.add(ws_object, "AssaultPressed");
    auto& sniper_button = button("SniperWeaponButton", controls, {110, -240}, {200, 90}, "SNIPER");
    sniper_button.on_click.add(guns, "switch_to", 1);
    sniper_button.on_click.add(ws_object, "SniperPressed");
    hidden(assault_button.game_object());
    hidden(sniper_button.game_object());
    ws.WeaponButtons = {assault_button.game_object(), sniper_button.game_object()};
    ws.WeaponButtonsToOffAtAssault = {sniper_button.game_object()};
    ws.WeaponButtonsToOffAtSniper = {assault_button.game_object()};
    ws.WeaponSwitchPanel = switch_panel;
    hidden(switch_panel);
    auto find = [&](const char* name) { return Ref<GameObject>(controls.transform().find(name)); };
    gs.FireButton = ws.FireButton = find("FireButton");
    gs.JoyStick = ws.JoyStick = find("JoyStick");
    gs.WeaponSwitchButton = ws.WeaponSwitchButton = find("WeaponSwitchButton");
    gs.PauseButton = find("PauseButton");
    gs.ZoomButton = find("ZoomButton");
    gs.JumpButton = find("JumpButton");
    gs.CrouchButton = find("CrouchButton");
    gs.WeaponSwitchPanel = switch_panel;

    // The start panel.
    GameObject& start_canvas = engine::make_canvas("StartCanvas", 5);
    GameObject& start_panel = engine::make_panel("start_panel", start_canvas, {0, 0}, {640, 320}, {0.05f, 0.08f, 0.12f, 0.85f});
    const std::string title = parts.tutorial ? "TRAINING" : "LEVEL " + std::to_string(L);
    engine::make_text("title", start_panel, {0, 90}, {600, 70}, title, 44).color = {1, 1, 1, 1};
    engine::make_text("objective", start_panel, {0, 20}, {600, 50},
                      parts.tutorial ? "Learn to move, shoot and scope" :
                                       std::to_string(parts.level.waves.NumOfWaves.size()) + " waves of enemies", 28)
        .color = {0.85f, 0.9f, 1, 1};
    button("start_the_game", start_panel, {0, -90}, {280, 90}, "START", {0.2f, 0.55f, 0.2f, 1})
        .on_click.add(starter_object, "start_the_game");
    // The window's keys, as the README lists them, on a strip under the panel (above its banner).
    GameObject& keys_strip = engine::make_panel("keys_help", start_panel, {0, -205}, {1200, 76}, {0.05f, 0.08f, 0.12f, 0.85f});
    auto& keys_help = engine::make_text("Text", keys_strip, {0, 0}, {1180, 70},
                                        "Mouse  look   \u00b7   Left button  fire   \u00b7   Right button  scope   \u00b7   "
                                        "W A S D or arrows  move   \u00b7   Space  jump\n1, 2 or Q  switch guns   \u00b7   "
                                        "Esc  pause   \u00b7   Tab  frees the mouse, a click on the view takes it back",
                                        21);
    keys_help.color = {1, 0.92f, 0.55f, 1};
    keys_help.raycast_target = false;
    hidden(start_panel);  // the level starter shows it when it is created
    parts.start_panel = start_panel;
    gs.start_panel = start_panel;

    // The tutorial overlay and its hints.
    GameObject& tutorial = engine::make_canvas("TutorialCanvas", 4);
    GameObject& main_page = engine::make_panel("TutorialMian", tutorial, {0, 250}, {900, 110}, {0.05f, 0.08f, 0.12f, 0.7f});
    hint("TutFirstLevel", main_page, {0, 0}, {880, 90}, "BASIC TRAINING: FIND THE ENEMY AND TAKE HIM DOWN");
    hint("TutSecondLevel", main_page, {0, 0}, {880, 90}, "SWITCH WEAPONS WITH THE SWITCH BUTTON");
    hidden(main_page);
    gs.TutorialMian = main_page;
    gs.TutFirstLevel = main_page.transform().find("TutFirstLevel");
    gs.TutSecondLevel = main_page.transform().find("TutSecondLevel");
    gs.JoyStickPanel = hint("JoyStickPanel", tutorial, {-500, -50}, {360, 60}, "MOVE WITH THE STICK");
    gs.FirePanel = hint("FirePanel", tutorial, {400, -110}, {360, 60}, "TAP FIRE TO SHOOT");
    gs.ZoomTut = hint("ZoomTut", tutorial, {300, -120}, {300, 60}, "TAP SCOPE TO AIM");
    ws.KnifeHitTut = hint("KnifeHitTut", tutorial, {0, 150}, {700, 60}, "HIT HIM");
    ws.WeaponSwitchTut = hint("WeaponSwitchTut", tutorial, {0, 150}, {700, 60}, "SWITCH YOUR WEAPON");
    ws.EquipAssaultTut = hint("EquipAssaultTut", tutorial, {0, 150}, {700, 60}, "TAKE THE ASSAULT GUN");
    ws.EquipSniperTut = hint("EquipSniperTut", tutorial, {0, 150}, {700, 60}, "TAKE THE SNIPER RIFLE");
    ws.KillWithKnifeTut = hint("KillWithKnifeTut", tutorial, {0, 150}, {700, 60}, "SHOOT HIM NOW");
    ws.WeaponSwitchAssaultTut = hint("WeaponSwitchAssaultTut", tutorial, {0, 150}, {700, 60}, "TAP SWITCH TO CHANGE YOUR GUN");
    ws.KillWithAssaultTut = hint("KillWithAssaultTut", tutorial, {0, 150}, {700, 60}, "PICK THE ASSAULT GUN AND KILL HIM");
    ws.JoyStickTut = hint("JoyStickTut", tutorial, {0, 150}, {700, 60}, "WALK UP TO HIM");
    ws.WeaponSwitchSniperTut = hint("WeaponSwitchSniperTut", tutorial, {0, 150}, {700, 60}, "TAP SWITCH FOR THE SNIPER RIFLE");
    ws.KillWithSniperTut = hint("KillWithSniperTut", tutorial, {0, 150}, {700, 60}, "PICK THE SNIPER AND TAKE OUT THE TOWER");

    // The interface, with the camera's interface sounds and the loading panel that home, next
    // and restart leave through.
    attach_level_hud(parts);
}

}  // namespace game
