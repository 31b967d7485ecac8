// The level scene "1": the controllers, the environments and the player here; the view, the
// controls and the interface in the pieces of level_build.hpp.

#include "game/scenes/level_scene.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/audio.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/text.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "fps/crowd.hpp"
#include "fps/damage_receiver.hpp"
#include "fps/effects.hpp"
#include "fps/enemy_ai.hpp"
#include "fps/explosive.hpp"
#include "game/audio/AudioPause.hpp"
#include "game/audio/music_sound_on_off.hpp"
#include "game/level/level_sounds.hpp"
#include "fps/iron_sights.hpp"
#include "fps/nav_mesh.hpp"
#include "fps/mouse_look.hpp"
#include "fps/player_controller.hpp"
#include "fps/player_walker.hpp"
#include "fps/props.hpp"
#include "engine/physics/rigidbody.hpp"
#include "fps/weapon.hpp"
#include "fps/weapon_set.hpp"
#include "game/core/GameManager1.hpp"
#include "game/hud/fade_in_out.hpp"
#include "game/core/Messages.hpp"
#include "game/core/ObjectNames.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/SaveNotice.hpp"
#include "game/core/desktop_settings.hpp"
#include "game/core/Tags.hpp"
#include "game/level/EnemyGizmo.hpp"
#include "game/level/EnemyWaveSystem.hpp"
#include "game/level/draw_gizmos.hpp"
#include "game/frontend/Nl_DragObject.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/RocketMovementController.hpp"
#include "game/level/destroy_after.hpp"
#include "game/level/remove_parent.hpp"
#include "game/level/rocket_launcher.hpp"
#include "game/level/game_starter.hpp"
#include "game/level/health_bar_controller.hpp"
#include "game/level/look_at_player.hpp"
#include "game/scenes/level_build.hpp"
#include "game/scenes/menu_parts.hpp"
#include "game/scenes/level_guns.hpp"
#include "game/scenes/map_set.hpp"
#include "game/scenes/ui_kit.hpp"

namespace game {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

// Mouse look at a sensitivity factor of 1.
constexpr float look_degrees_per_pixel = 0.25f;
constexpr float stick_degrees_per_second = 150;

GameObject& level_scene_place(const std::string& name, GameObject* parent, Vec3 position, float yaw) {
    GameObject& o = engine::create_object(name, parent);
    o.transform().set_position(position);
    o.transform().set_rotation(engine::euler(0, yaw, 0));
    return o;
}

GameObject& level_scene_place(const std::string& name, GameObject* parent, const content::Place& p) {
    return level_scene_place(name, parent, p.position, p.yaw);
}

void build_content_error(const std::string& message) {
    engine::log().error(message);
    GameObject& cam = engine::create_object(std::string(names::MainCamera));
    cam.set_tag(std::string(tags::MainCamera));
    cam.add<engine::Camera>();
    GameObject& canvas = engine::make_canvas("ErrorCanvas", 10);
    engine::make_text("content_error", canvas, {0, 0}, {1100, 300}, message, 28).color = {1, 0.3f, 0.3f, 1};
}

// "world_sounds": an audio source under the sound settings (the volume and mute followers), the
// group of every sound in space.
void build_world_sounds(LevelSceneParts& parts) {
    GameObject& o = engine::create_object(level_sounds::world_sounds);
    parts.world_sounds = o.add<engine::AudioSource>();
    o.add<music_sound_on_off>().isMusic = false;
    o.add<AudioPause>().isMusic = false;
}

// A bar over a soldier's head that shows his health once he is hit, turned towards the player:
// a dark back and the green part, laid out 3 units wide (health_bar_controller's units) and
// scaled down to the head's width.
GameObject& level_scene_health_bar(GameObject& soldier) {
    GameObject& bar = engine::create_object("health_bar", &soldier);
    bar.transform().set_local_position({0, 2.15f, 0});
    bar.transform().set_local_scale(Vec3(0.3f));
    auto& back = engine::create_object("back", &bar).add<engine::MeshRenderer>();
    back.size = {3.2f, 0.5f, 0.04f};
    back.offset = {0, 0, -0.06f};
    back.material.color = {0.15f, 0.02f, 0.02f, 1};
    back.emissive = true;
    GameObject& fg = engine::create_object("fg", &bar);
    auto& front = fg.add<engine::MeshRenderer>();
    front.size = {3, 0.34f, 0.05f};
    front.material.color = {0.2f, 0.85f, 0.25f, 1};
    front.emissive = true;
    bar.add<health_bar_controller>().fg_object = fg;
    bar.add<look_at_player>();
    return kit::hidden(bar);
}

// A soldier template whose shots, steps and near misses sound from him, under the sound settings,
// with his health bar: each hit that hurts shows it at the health left; the killing hit hides it.
engine::Prefab level_scene_soldier(fps::SoldierDef def, const char* shot, Ref<engine::AudioSource> group) {
    def.shot_sound = shot;
    def.step_sound = level_sounds::footstep;
    def.impact_sound = level_sounds::bullet_impact;
    const engine::Prefab soldier = fps::soldier_prefab(def);
    return engine::Prefab(soldier.name(), [soldier, group](GameObject& root) {
        soldier.build(root);
        if (auto* voice = root.get<engine::AudioSource>()) voice->group = group;
        const Ref<GameObject> bar(&level_scene_health_bar(root));
        if (auto* receiver = root.get<fps::DamageReceiver>())
            receiver->on_hit = [bar](fps::DamageReceiver& r, float) {
                GameObject* b = bar.get();
                if (!b) return;
                b->set_active(r.health > 0);
                engine::send_message(*b, msg::change_health, static_cast<int>(std::ceil(r.health)));
            };
    });
}

// The burst of a rocket: the framework's fireball and a scorch on the ground that stays a few
// seconds.
engine::Prefab level_scene_rocket_blast() {
    return engine::Prefab("rocket_blast", [](GameObject& root) {
        root.add<destroy_after>().destroy_time = 6;
        auto& scorch = engine::create_object("scorch", &root).add<engine::MeshRenderer>();
        scorch.shape = engine::MeshShape::cylinder;
        scorch.size = {3, 0.03f, 3};
        scorch.offset = {0, 0.02f, 0};
        scorch.material.color = {0.24f, 0.21f, 0.17f, 1};
        // It darkens as the fire dies: the burn's end starts the tint fade (to half black in 0.7 s).
        scorch.material.set_color("_TintColor", {0, 0, 0, 0});
        root.add<fade_in_out>().render_to_fade = scorch;
        root.add<engine::Animator>().add_state("burn", 0.1f, false).end_message = "fade_out";
        fps::explosion_prefab().build(engine::create_object("fire", &root));
    });
}

// A rocket: a body with a glowing tail, made at its launcher's tip and let go of it at once
// (remove_parent), flown to its point (RocketMovementController) and burst there as an explosive
// (up to 40 damage at its centre, none 5 m away).
engine::Prefab level_scene_rocket() {
    const engine::Prefab blast = level_scene_rocket_blast();
    return engine::Prefab("rocket", [blast](GameObject& root) {
        root.add<remove_parent>();
        GameObject& body = engine::create_object("body", &root);
        body.transform().set_local_rotation(engine::euler(90, 0, 0));  // the capsule's length along the flight
        auto& shell = body.add<engine::MeshRenderer>();
        shell.shape = engine::MeshShape::capsule;
        shell.size = {0.16f, 0.6f, 0.16f};
        shell.material.color = {0.35f, 0.38f, 0.3f, 1};
        auto& tail = engine::create_object("tail", &root).add<engine::MeshRenderer>();
        tail.shape = engine::MeshShape::sphere;
        tail.size = engine::Vec3(0.18f);
        tail.offset = {0, 0, -0.38f};
        tail.material.color = {1, 0.6f, 0.15f, 1};
        tail.emissive = true;
        auto& explosive = root.add<fps::Explosive>();
        explosive.radius = 5;
        explosive.blast_damage = 40;
        explosive.explosion_effect = blast;
        root.add<RocketMovementController>();
    });
}

// A sniper who also carries a launcher on his shoulder, turned towards the player, that sends a
// rocket every `interval` seconds while he sees him.
engine::Prefab level_scene_rocket_sniper(const fps::SoldierDef& def, Ref<engine::AudioSource> group, float interval) {
    const engine::Prefab sniper = level_scene_soldier(def, level_sounds::sniper_shot, group);
    const engine::Prefab rocket = level_scene_rocket();
    return engine::Prefab(sniper.name(), [sniper, rocket, interval](GameObject& root) {
        sniper.build(root);
        GameObject* model = root.transform().find("model");
        GameObject& launcher = engine::create_object("rocket_launcher", model ? model : &root);
        launcher.transform().set_local_position({-0.28f, 1.5f, 0.05f});
        launcher.add<look_at_player>();
        GameObject& tube = engine::create_object("tube", &launcher);
        tube.transform().set_local_rotation(engine::euler(90, 0, 0));
        auto& mesh = tube.add<engine::MeshRenderer>();
        mesh.shape = engine::MeshShape::cylinder;
        mesh.size = {0.16f, 1.1f, 0.16f};
        mesh.material.color = {0.22f, 0.26f, 0.2f, 1};
        GameObject& tip = engine::create_object("tip", &launcher);
        tip.transform().set_local_position({0, 0, 0.6f});
        auto& fire = launcher.add<rocket_launcher>();
        fire.rocket = rocket;
        fire.ai = root.get<fps::EnemyAI>();
        fire.tip = tip;
        fire.voice = root.get<engine::AudioSource>();
        fire.launch_sound = engine::runtime().audio().clip(level_sounds::rocket_launch);
        fire.blast_sound = engine::runtime().audio().clip(level_sounds::explosion);
        fire.interval = interval;
    });
}

// "GameManager" (the level controller), "EnemyWaveSystem" with the per-level tables, the soldier
// templates and the tutorial's enemy places, and "game_starter" with the player's tutorial place.
void build_level_controllers(LevelSceneParts& parts, const content::LevelTables& levels, const content::Soldiers& soldiers,
                             const content::Environments& envs) {
    GameObject& gm_object = engine::create_object("GameManager");
    auto& gm = gm_object.add<GameManager>();
    gm_object.add<GameManager1>();  // reloads the mute flags for the level
    GameObject& ws_object = engine::create_object("EnemyWaveSystem");
    auto& ws = ws_object.add<EnemyWaveSystem>();
    GameObject& starter_object = engine::create_object("game_starter");
    starter_object.add<engine::AudioSource>();  // the start clips
    follow_sound_settings(starter_object);
    auto& gs = starter_object.add<game_starter>();
    parts.game_manager_object = gm_object;
    parts.manager = gm;
    parts.waves = ws;
    parts.starter = gs;

    // Per-level tables, index = level number; on the first level ever, the tutorial's table
    // takes the place of the level's own.
    const int L = GameManager::level_no;
    for (std::size_t n = 0; n < levels.levels.size(); ++n) {
        const content::LevelEntry& e = (parts.tutorial && int(n) == L) ? levels.tutorial : levels.levels[n];
        ws.MyLevels.push_back(e.waves);
        ws.MinDistEnemiesFromPlayer.push_back(e.min_distance);
        ws.MaxDistEnemiesFromPlayer.push_back(e.max_distance);
        ws.EnemiesInThisLevel.push_back(e.enemies);
    }
    ws.EnemyToSpawn = {level_scene_soldier(soldiers.assault, level_sounds::assault_shot, parts.world_sounds)};
    ws.SniperEnemy = {level_scene_soldier(soldiers.sniper, level_sounds::sniper_shot, parts.world_sounds)};
    // Later levels: a sniper may carry a launcher too (the wave system picks between the two).
    if (!parts.tutorial && parts.level.rockets > 0)
        ws.SniperEnemy.push_back(level_scene_rocket_sniper(soldiers.sniper, parts.world_sounds, parts.level.rockets));
    ws.FirstLevelPos = level_scene_place("FirstLevelPos", &ws_object, envs.first_enemy);
    ws.FirstLevelAssaultPos = level_scene_place("FirstLevelAssaultPos", &ws_object, envs.assault_enemy);
    ws.FirstLevelSniperPos = level_scene_place("FirstLevelSniperPos", &ws_object, envs.sniper_enemy);
    // The tutorial's enemy places, marked for the level designer as one group.
    for (GameObject* place : {ws.FirstLevelPos.get(), ws.FirstLevelAssaultPos.get(), ws.FirstLevelSniperPos.get()})
        place->add<EnemyGizmo>().WayPoints = ws_object;
    gs.FirstLevelPos = level_scene_place("FirstLevelPos", &starter_object, envs.tutorial_player);
    gs.StartreClip = {std::make_shared<engine::AudioClip>("start_go", 1.2f),
                      std::make_shared<engine::AudioClip>("start_move_out", 1.5f)};
}

void build_environment(const content::Environment& e, GameObject& root, Env& points) {
    build_map_set(e, root);
    // Rockets burst on arrival at dirt: the map's ground.
    if (GameObject* ground = root.transform().find("ground")) ground->set_tag(std::string(tags::Dirt));
    // The level designer's markers: spawn points green, sniper posts red (nothing in play).
    for (const auto& p : e.spawn_points) {
        GameObject& point = level_scene_place(p.name, &root, p.position, p.yaw);
        point.add<draw_gizmos>().color = {0.2f, 0.9f, 0.3f, 1};
        points.SpawiningPoints.emplace_back(&point);
    }
    for (const auto& p : e.sniper_posts) {
        GameObject& post = level_scene_place(p.name, &root, p.position, p.yaw);
        post.add<draw_gizmos>().color = {0.95f, 0.25f, 0.2f, 1};
        points.SniperSpawningPoints.emplace_back(&post);
    }
    // Debug builds: a loose supply crate a few steps ahead of the first spawn point, for trying
    // physics in a map; Left Alt and the right mouse button pick it up and carry it (its body
    // keeps it out of the soldiers' navigation mesh).
    if (engine::app().debug_build() && !e.spawn_points.empty()) {
        const content::Place& first = e.spawn_points.front();
        const float yaw = glm::radians(first.yaw);
        const Vec3 at = first.position + Vec3(std::sin(yaw), 0, std::cos(yaw)) * 4.0f + Vec3(0, 0.4f, 0);
        GameObject& crate = fps::build_prop(fps::PropStyle::supply_crate, at, Vec3(0.8f), {0.42f, 0.46f, 0.3f, 1}, true, &root);
        crate.set_name("drag_crate");
        crate.add<engine::Rigidbody>(20.0f);
        crate.add<Nl_DragObject>();
    }
    // Soldiers walk on the map's navigation mesh, built from its ground and props when the
    // level starter switches the map on.
    root.add<fps::NavMesh>();
    root.add<fps::Crowd>();
}

// The four maps' environments, index = map, all inactive: the level starter switches one on.
void build_environments(game_starter& gs, const content::Environments& envs) {
    for (const content::Environment& e : envs.maps) {
        GameObject& root = engine::create_object(e.name);
        Env points;
        build_environment(e, root, points);
        root.set_active(false);
        gs.Environments.emplace_back(&root);
        gs.EnvironmentsSPawningpoints.push_back(std::move(points));
    }
}

// "Player", with the gun chosen in the armory in hand, wired to the controllers: its death
// reaches the level controller, a gun switch the level starter, a scoped frame the wave system.
void build_level_player(LevelSceneParts& parts, const std::filesystem::path& content_dir) {
    GameManager& gm = *parts.manager;
    EnemyWaveSystem& ws = *parts.waves;
    game_starter& gs = *parts.starter;
    const LevelArms arms = chosen_arms(content_dir);
    engine::prefs().set_int(keys::MyWeapon, arms.chosen_slot);
    GameObject& player_root = engine::create_object("Player");
    parts.player = fps::build_player(player_root, arms.player);
    player_root.set_active(false);  // the level starter puts it on its spawn point first
    const fps::PlayerRig& rig = parts.player;
    for (const auto& w : rig.weapons)
        if (auto* voice = w ? w->game_object().get<engine::AudioSource>() : nullptr) voice->group = parts.world_sounds;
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
    // The menu's look-sensitivity setting is a factor on mouse look and the stick (0.1 to 2;
    // the slider's middle is 1); the field of view, the inverted look and the scope on hold come
    // from the desktop settings. All are read as the level is built. At the default field of
    // view the look and the guns' scopes are as they were made; at any other they feel the same.
    const float default_view = float(desktop::default_fov);
    if (auto* look = rig.mouse_look.get()) {
        float factor = engine::prefs().get_float(keys::sen_value, 1.0f);
        factor = std::isfinite(factor) ? std::clamp(factor, 0.1f, 2.0f) : 1.0f;
        look->sensitivity = look_degrees_per_pixel * factor;
        look->stick_degrees_per_second = stick_degrees_per_second * factor;
        look->reference_fov = default_view;
        look->invert_y = desktop::invert_y();
    }
    if (auto* sights = rig.sights.get()) {
        sights->reference_fov = default_view;
        sights->hip_fov = float(desktop::field_of_view());
        sights->hold_to_scope = desktop::scope_hold();
        sights->camera = rig.camera;
        if (auto* cam = rig.camera ? rig.camera->get<engine::Camera>() : nullptr) cam->field_of_view = sights->hip_fov;
    }
    // The drag aid looks through the player's camera.
    if (auto* cam = rig.camera ? rig.camera->get<engine::Camera>() : nullptr) Nl_DragObject::Cam = cam;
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

    // Each map brings its own sun (see map_set).
    build_world_sounds(parts);
    build_level_controllers(parts, *levels.value, *soldiers.value, *envs.value);
    build_environments(*parts.starter, *envs.value);
    build_level_player(parts, rt.content_dir());

    level_build::build_gameplay_view(parts);
    level_build::build_player_controls(parts);
    level_build::build_start_panel(parts, L);
    level_build::build_tutorial_hints(parts);
    // Under the level clock, clear of the counters and the coins.
    SaveNotice::place({0, 268}, 480);

    // The interface, with the camera's interface sounds and the loading panel that home, next
    // and restart leave through.
    attach_level_hud(parts);
}

}  // namespace game
