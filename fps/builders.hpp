#pragma once
// Builders for the player and the soldiers, with plain mesh parts the renderer shows (body,
// head, gun; assault soldiers green, snipers sand-coloured) and the colliders, layers and tags
// the crosshair and the AI expect. Every field has a usable default.
//
//   fps::PlayerRig rig = fps::build_player(engine::create_object("Player"), {});
//   engine::Prefab soldier = fps::soldier_prefab({.kind = fps::SoldierKind::sniper});
//   engine::GameObject& s = engine::instantiate(soldier, point, {});
//   s.get<fps::DamageReceiver>()->on_died = [&](fps::DamageReceiver&) { ... };

#include <functional>
#include <string>
#include <vector>

#include "engine/prefab.hpp"
#include "engine/transform.hpp"
#include "fps/enemy_ai.hpp"
#include "fps/gun_model.hpp"

namespace fps {

class PlayerController;
class PlayerWalker;
class MouseLook;
class CameraControl;
class WeaponSet;
class IronSights;
class Weapon;
class DamageReceiver;
class GunMotion;

struct WeaponDef {
    std::string name = "assault";
    int number = 1;
    bool carried = true;
    float weight = 20;
    int magazine_size = 30;
    float damage = 25;
    float fire_interval = 0.12f;
    float reload_seconds = 1.5f;
    bool sniper = false;
    float scope_fov = 40;
    float max_zoom_fov = 10;
    engine::Vec4 color{0.15f, 0.15f, 0.17f, 1};
    // Clip names (empty: silent): each shot, and where each shot lands.
    std::string shot_sound;
    std::string impact_sound;
    // What it looks like in the player's hands.
    GunLook look = GunLook::assault();
};

struct PlayerDef {
    // Slot order; default: an assault gun (slot 0) and a sniper rifle (slot 1).
    std::vector<WeaponDef> weapons = default_weapons();
    float eye_height = 1.355f;  // the controller object's height above the root
    static std::vector<WeaponDef> default_weapons();
};

// What build_player made.
struct PlayerRig {
    engine::Ref<engine::GameObject> root;        // tagged "Player": walks, collides (layer 8)
    engine::Ref<engine::GameObject> fps_player;  // carries the controller, look and camera control
    engine::Ref<engine::GameObject> eye;         // the head the camera follows
    engine::Ref<engine::GameObject> camera;      // "MainCamera", a root object
    engine::Ref<engine::GameObject> guns;        // tagged "gun": weapon set and iron sights
    engine::Ref<engine::GameObject> death_camera;
    engine::Ref<engine::GameObject> replay_camera_start;
    engine::Ref<PlayerController> controller;
    engine::Ref<PlayerWalker> walker;
    engine::Ref<MouseLook> mouse_look;
    engine::Ref<CameraControl> camera_control;
    engine::Ref<WeaponSet> weapon_set;
    engine::Ref<IronSights> sights;
    engine::Ref<GunMotion> gun_motion;
    std::vector<engine::Ref<Weapon>> weapons;
};

// Turns `root` into the player (name, tag, layer, children, components, wiring). The main
// camera and the death-replay camera are created as root objects beside it.
PlayerRig build_player(engine::GameObject& root, const PlayerDef& def = {});

struct SoldierDef {
    SoldierKind kind = SoldierKind::assault;
    float health = 100;
    // Zero values take the kind's defaults (sniper: sees and shoots from far, never walks).
    float view_distance = 0;
    float accuracy = 0;
    float damage_per_shot = 0;
    float fire_interval = 0;
    float move_speed = 0;
    int sight_interval = 6;
    bool ragdoll = true;  // false: plain deaths
    float corpse_seconds = 4;
    // Clip names (empty: silent): each shot, each step, and where a shot that misses lands.
    std::string shot_sound;
    std::string step_sound;
    std::string impact_sound;
};

// Turns `root` into a soldier; returns its AI. Tag "enemy_soldier", layer 9; its hit boxes are
// root objects tagged "Flesh" that follow it.
EnemyAI& build_soldier(engine::GameObject& root, const SoldierDef& def = {});
// A template that builds a soldier (named "assault_soldier" or "sniper_soldier").
engine::Prefab soldier_prefab(SoldierDef def = {});

// A box that blocks movement, sight and shots (walls, crates, the floor).
engine::GameObject& build_obstacle(engine::Vec3 position, engine::Vec3 size, engine::Vec4 color,
                                   engine::GameObject* parent = nullptr);

}  // namespace fps
