/*
 * Assembles the player, the soldiers and the obstacles from game objects, components and
 * colliders. build_player makes the object tree first and then links the components through refs,
 * because many of them point at each other. build_soldier makes two trees, the visible soldier and
 * its hit boxes, and joins them through one DamageReceiver. soldier_prefab only stores a
 * definition and runs build_soldier when it is handed a root. Layers pass from parent to child as
 * each child is made, so a root gets its layer before its first child.
 */
#include "fps/builders.hpp"

#include "engine/audio.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/runtime.hpp"
#include "fps/camera_control.hpp"
#include "fps/controls.hpp"
#include "fps/damage_receiver.hpp"
#include "fps/detail/physics_query.hpp"
#include "fps/effects.hpp"
#include "fps/gun_motion.hpp"
#include "fps/soldier_animator.hpp"
#include "fps/soldier_body.hpp"
#include "engine/render/model_renderer.hpp"
#include "fps/hitbox.hpp"
#include "fps/iron_sights.hpp"
#include "fps/layers.hpp"
#include "fps/mouse_look.hpp"
#include "fps/player_controller.hpp"
#include "fps/player_walker.hpp"
#include "fps/weapon.hpp"
#include "fps/weapon_set.hpp"

namespace fps {

using engine::GameObject;
using engine::MeshShape;
using engine::Vec3;
using engine::Vec4;

namespace {

// Copies the parent's layer as it stands at this moment and places the object relative to the
// parent. The tag is not copied, so callers set it where they need one.
GameObject& child(GameObject& parent, const char* name, Vec3 local_position) {
    GameObject& o = engine::create_object(name, &parent);
    o.set_layer(parent.layer());
    o.transform().set_local_position(local_position);
    return o;
}

engine::MeshRenderer& part(GameObject& o, MeshShape shape, Vec3 offset, Vec3 size, Vec4 color) {
    auto& m = o.add<engine::MeshRenderer>();
    m.shape = shape;
    m.offset = offset;
    m.size = size;
    m.material.color = color;
    return m;
}

// A source that sounds from its object: full loudness within `near` metres.
engine::AudioSource& add_world_voice(GameObject& o, float near) {
    auto& source = o.add<engine::AudioSource>();
    source.spatial_blend = 1;
    source.min_distance = near;
    source.max_distance = 300;
    return source;
}

// An empty name gives a null clip without asking the audio system, which is how a definition
// leaves a sound out.
engine::Clip clip_or_none(const std::string& name) {
    return name.empty() ? nullptr : engine::runtime().audio().clip(name);
}

void set_layer_deep(GameObject& o, int layer) {
    o.set_layer(layer);
    for (GameObject* c : o.transform().children()) set_layer_deep(*c, layer);
}

}  // namespace

std::vector<WeaponDef> PlayerDef::default_weapons() {
    // Left untouched: the member defaults of WeaponDef already describe the assault gun, so
    // changing them changes this weapon too.
    WeaponDef assault;
    WeaponDef sniper;
    sniper.name = "sniper";
    sniper.number = 2;
    sniper.carried = true;
    sniper.weight = 30;
    sniper.magazine_size = 5;
    sniper.damage = 100;
    sniper.fire_interval = 1.0f;
    sniper.reload_seconds = 2.0f;
    sniper.sniper = true;
    sniper.scope_fov = 20;
    sniper.max_zoom_fov = 6;
    sniper.color = {0.25f, 0.2f, 0.12f, 1};
    sniper.look = GunLook::sniper();
    return {assault, sniper};
}

PlayerRig build_player(GameObject& root, const PlayerDef& def) {
    engine::Runtime& rt = engine::runtime();
    // Stays open until the function returns, so all the objects, components and links made below
    // fall inside it.
    engine::Runtime::Construction scope(rt);
    PlayerRig rig;
    define_controls(rt.input().actions());
    root.set_name("Player");
    root.set_tag(player_tag);
    root.set_layer(player_layer);
    detail::add_capsule_collider(root, {0, 0.9f, 0}, 0.4f, 1.8f);
    rig.root = root;
    rig.walker = root.add<PlayerWalker>();

    // With the default eye_height the eye ends up 1.355 + 0.25 = 1.605 above the root's origin.
    GameObject& fps_player = child(root, "FpsPlayer", {0, def.eye_height, 0});
    GameObject& eye = child(fps_player, "Eye", {0, 0.25f, 0});
    rig.fps_player = fps_player;
    rig.eye = eye;

    // Not made through child(), so it inherits no layer and needs its own set_layer call.
    GameObject& camera = rt.create_object("MainCamera");
    camera.set_tag("MainCamera");
    camera.set_layer(player_layer);
    camera.add<engine::Camera>();
    rig.camera = camera;

    GameObject& death_camera = rt.create_object("DeathCamera");
    death_camera.set_layer(player_layer);
    // Starts switched off because CameraControl takes this object's pose in third person whenever
    // it is active; until then that view stays behind the player.
    death_camera.set_active(false);
    rig.death_camera = death_camera;
    rig.replay_camera_start = child(fps_player, "ReplayCameraStart", {0, 1.2f, -3.0f});

    GameObject& guns = child(eye, "Weapons", gun_hold_offset);
    guns.set_tag(gun_tag);
    rig.weapon_set = guns.add<WeaponSet>();
    rig.sights = guns.add<IronSights>();
    rig.guns = guns;
    // Builds one object per definition, in order, and appends it to both weapon lists, so index i
    // in either list is def.weapons[i].
    for (const WeaponDef& wd : def.weapons) {
        GameObject& g = child(guns, wd.name.c_str(), {0, 0, 0});
        auto& model = g.add<engine::ModelRenderer>();
        model.model = gun_model(wd.look);
        model.first_person = true;
        auto& w = g.add<Weapon>();
        w.ejection_port = gun_ejection_port(wd.look);
        w.number = wd.number;
        w.display_name = wd.name;
        w.carried = wd.carried;
        w.weight = wd.weight;
        w.magazine_size = wd.magazine_size;
        // A new gun starts with a full magazine.
        w.rounds = wd.magazine_size;
        w.damage = wd.damage;
        w.fire_interval = wd.fire_interval;
        w.reload_seconds = wd.reload_seconds;
        w.sniper = wd.sniper;
        w.scope_fov = wd.scope_fov;
        w.max_zoom_fov = wd.max_zoom_fov;
        // The flash takes its forward distance from the same look as the model, so a longer gun
        // flashes farther out.
        w.muzzle_flash = make_muzzle_flash(g, {0, 0.035f, gun_muzzle(wd.look)});
        add_world_voice(g, 2);
        w.shot_sound = clip_or_none(wd.shot_sound);
        w.impact_sound = clip_or_none(wd.impact_sound);
        w.tracer = make_tracer(g);
        rig.weapons.push_back(w);
        rig.weapon_set->weapons.push_back(w);
    }

    // All three components exist before any link is set, since the assignments below refer to them
    // in both directions.
    auto& pc = fps_player.add<PlayerController>();
    auto& look = fps_player.add<MouseLook>();
    auto& cc = fps_player.add<CameraControl>();
    rig.controller = pc;
    rig.mouse_look = look;
    rig.camera_control = cc;

    look.body = root;
    look.head = eye;
    look.camera_control = cc;
    cc.camera = camera;
    cc.eye = eye;
    cc.death_camera = death_camera;
    rig.walker->weapon_set = rig.weapon_set;
    rig.walker->mouse_look = look;
    rig.walker->crouch_pivot = eye;
    // The weapon set and the sights point at each other; both were added above, so either side can
    // be linked first.
    rig.weapon_set->sights = rig.sights;
    rig.weapon_set->owner = pc;
    rig.weapon_set->walker = rig.walker;
    rig.sights->weapon_set = rig.weapon_set;
    rig.sights->camera = camera;
    pc.walker = rig.walker;
    pc.mouse_look = look;
    pc.camera_control = cc;
    pc.weapon_set = rig.weapon_set;
    pc.body = root;
    pc.camera = camera;
    pc.death_camera = death_camera;
    pc.replay_camera_start = rig.replay_camera_start;
    auto& motion = guns.add<GunMotion>();
    motion.weapon_set = rig.weapon_set;
    motion.sights = rig.sights;
    motion.camera_control = cc;
    motion.look = look;
    motion.body = root;
    motion.camera = camera;
    rig.gun_motion = motion;
    // Needs cc.camera and cc.eye, so it comes after the wiring. It puts the camera at the eye at
    // once instead of waiting for the first late_update.
    cc.sync();
    return rig;
}

EnemyAI& build_soldier(GameObject& root, const SoldierDef& def) {
    engine::Runtime& rt = engine::runtime();
    engine::Runtime::Construction scope(rt);
    bool sniper = def.kind == SoldierKind::sniper;
    // Only an unnamed root gets the kind's name. This has to happen before the hit box is made,
    // since its name is built from root.name().
    if (root.name().empty()) root.set_name(sniper ? "sniper_soldier" : "assault_soldier");
    root.set_tag(enemy_root_tag);
    root.set_layer(enemy_layer);

    // The model falls over about its feet in a ragdoll death; its limbs follow the animator.
    GameObject& model = child(root, "model", {0, 0, 0});
    auto& figure = model.add<engine::ModelRenderer>();
    figure.model = soldier_model(def.kind);
    // Where shots leave: the rifle's muzzle as the soldier aims.
    GameObject& gun = child(model, "gun", {0.1f, 1.33f, 0.3f});
    // The muzzle and the flash made further down use the same offset from the gun, so change both
    // together. A sniper's lies 0.3 + 0.95 = 1.25 in front of the model's origin.
    GameObject& muzzle = child(gun, "muzzle", {0, 0, sniper ? 0.95f : 0.72f});
    GameObject& replay = child(root, "replay_target", {0.6f, 2.1f, -2.6f});

    auto& receiver = root.add<DamageReceiver>();
    // Both values come from def.health, so a soldier starts at full health.
    receiver.health = def.health;
    receiver.max_health = def.health;
    receiver.corpse_seconds = def.corpse_seconds;
    // The whole model is one ragdoll part, and the gun goes with it as its child. With ragdoll off
    // the list stays empty.
    if (def.ragdoll) receiver.ragdoll_parts.push_back(model);

    auto& ai = root.add<EnemyAI>();
    ai.kind = def.kind;
    // Zero or a negative number selects the kind's default: a sniper with view_distance 0 gets
    // 150, one with 80 keeps 80. The next four fields follow the same rule, except that move_speed
    // has one default for both kinds.
    ai.view_distance = def.view_distance > 0 ? def.view_distance : (sniper ? 150.0f : 60.0f);
    ai.accuracy = def.accuracy > 0 ? def.accuracy : (sniper ? 0.45f : 0.3f);
    ai.damage_per_shot = def.damage_per_shot > 0 ? def.damage_per_shot : (sniper ? 25.0f : 10.0f);
    ai.fire_interval = def.fire_interval > 0 ? def.fire_interval : (sniper ? 3.0f : 1.2f);
    ai.move_speed = def.move_speed > 0 ? def.move_speed : 3.5f;
    ai.sight_interval = def.sight_interval;
    ai.replay_target = replay;
    ai.muzzle = muzzle;
    ai.muzzle_flash = make_muzzle_flash(gun, {0, 0, sniper ? 0.95f : 0.72f});
    ai.tracer = make_tracer(root);
    auto& animator = root.add<SoldierAnimator>();
    animator.ai = ai;
    animator.receiver = receiver;
    // The renderer was made before the animator existed, so the link is set here.
    figure.pose = animator;

    // Hit boxes: a root of their own, so their topmost parent is themselves ("Flesh").
    GameObject& box = rt.create_object(root.name() + "_hitbox");
    box.set_tag(flesh_tag);
    box.set_layer(enemy_layer);
    detail::add_capsule_collider(box, {0, 0.8f, 0}, 0.35f, 1.6f);
    auto& hb = box.add<Hitbox>();
    hb.owner = receiver;
    // The box is not a child of the soldier, so it needs this reference to know whom to follow.
    hb.follow = root;
    // Moves with the body box as its child, so it has no `follow` of its own. It also takes
    // enemy_layer from that box, but its tag must be set by hand.
    GameObject& head_box = child(box, "head", {0, 1.62f, 0});
    head_box.set_tag(flesh_tag);
    detail::add_sphere_collider(head_box, {0, 0, 0}, 0.17f);
    auto& hh = head_box.add<Hitbox>();
    // Both hit boxes report to the same receiver, so head and body hits draw on one health value;
    // only the scale differs.
    hh.owner = receiver;
    hh.damage_scale = 2;
    receiver.hit_boxes.push_back(box);
    ai.hitbox = hb;
    // Called once the owner, the followed root and the head child are all in place.
    hb.sync();
    // Shots and steps sound from the soldier.
    add_world_voice(root, 4);
    ai.shot_sound = clip_or_none(def.shot_sound);
    ai.step_sound = clip_or_none(def.step_sound);
    ai.impact_sound = clip_or_none(def.impact_sound);
    return ai;
}

engine::Prefab soldier_prefab(SoldierDef def) {
    const char* name = def.kind == SoldierKind::sniper ? "sniper_soldier" : "assault_soldier";
    // Captures a copy of the definition, so later changes to the caller's do not reach the prefab.
    // The name is a plain pointer, which stays valid because it points at a string literal.
    return engine::Prefab(name, [def, name](GameObject& root) {
        // Named before the build, so the empty-name check in build_soldier passes over it and the
        // hit box gets the matching name.
        root.set_name(name);
        build_soldier(root, def);
    });
}

GameObject& build_obstacle(Vec3 position, Vec3 size, Vec4 color, GameObject* parent) {
    GameObject& o = engine::create_object("obstacle", parent);
    // Sets the world position, not the local one, so `position` means the same with or without a
    // parent.
    o.transform().set_position(position);
    // The mesh and the collider share offset and size, so what is seen is what blocks.
    part(o, MeshShape::box, {0, 0, 0}, size, color);
    detail::add_box_collider(o, {0, 0, 0}, size);
    return o;
}

}  // namespace fps
