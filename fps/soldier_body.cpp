#include "fps/soldier_body.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace fps {

using engine::Pose;
using engine::Quat;
using engine::SkeletonClip;
using engine::Vec3;

namespace {

constexpr float body_pi = 3.14159265358979f;
constexpr float upper_arm_length = 0.29f, forearm_length = 0.28f;
constexpr float thigh_length = 0.43f, shin_length = 0.40f, ankle_height = 0.08f;
// Where the rifle is held, in the chest's frame, and its grip and handguard in the rifle's.
const Vec3 body_rifle_joint{0.08f, 0.27f, 0.15f};
const Vec3 body_grip{0, -0.07f, 0.0f};
const Vec3 body_handguard{0, -0.035f, 0.26f};

engine::Skeleton make_skeleton() {
    engine::Skeleton s;
    s.add_bone("hips", -1, {0, ankle_height + shin_length + thigh_length + 0.04f, 0});
    s.add_bone("spine", bone_hips, {0, 0.10f, 0});
    s.add_bone("head", bone_spine, {0, 0.45f, 0});
    s.add_bone("upper_arm_l", bone_spine, {-0.22f, 0.40f, 0});
    s.add_bone("forearm_l", bone_upper_arm_l, {0, -upper_arm_length, 0});
    s.add_bone("upper_arm_r", bone_spine, {0.22f, 0.40f, 0});
    s.add_bone("forearm_r", bone_upper_arm_r, {0, -upper_arm_length, 0});
    s.add_bone("thigh_l", bone_hips, {-0.1f, -0.04f, 0});
    s.add_bone("shin_l", bone_thigh_l, {0, -thigh_length, 0});
    s.add_bone("foot_l", bone_shin_l, {0, -shin_length, 0});
    s.add_bone("thigh_r", bone_hips, {0.1f, -0.04f, 0});
    s.add_bone("shin_r", bone_thigh_r, {0, -thigh_length, 0});
    s.add_bone("foot_r", bone_shin_r, {0, -shin_length, 0});
    s.add_bone("rifle", bone_spine, body_rifle_joint);
    return s;
}

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The turn that carries direction `from` onto `to` the short way.
Quat arc(Vec3 from, Vec3 to) {
    from = glm::normalize(from);
    to = glm::normalize(to);
    float d = glm::dot(from, to);
    if (d > 0.99999f) return {1, 0, 0, 0};
    if (d < -0.99999f) {
        Vec3 axis = std::abs(from.x) < 0.9f ? glm::cross(from, Vec3(1, 0, 0)) : glm::cross(from, Vec3(0, 1, 0));
        return glm::angleAxis(body_pi, glm::normalize(axis));
    }
    Vec3 c = glm::cross(from, to);
    return glm::normalize(Quat(1 + d, c.x, c.y, c.z));
}

struct LegTurns {
    float thigh, knee, foot;
};

// The turns that put a leg's ankle at (y, z) from its hip (y below), the knee bending back.
LegTurns leg_reach(float y, float z) {
    const float a = thigh_length, b = shin_length;
    float d = std::clamp(std::sqrt(y * y + z * z), std::abs(a - b) + 1e-3f, a + b - 1e-4f);
    float line = std::atan2(-z, -y);  // the hip-to-ankle line's turn from straight down
    float hip = std::acos(std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.0f, 1.0f));
    float knee = body_pi - std::acos(std::clamp((a * a + b * b - d * d) / (2 * a * b), -1.0f, 1.0f));
    LegTurns t{glm::degrees(line - hip), glm::degrees(knee), 0};
    t.foot = -(t.thigh + t.knee);
    return t;
}

// One leg at `p` of its cycle: on the ground for the first half, its ankle going back under the
// hips at an even pace (so it keeps still while the body passes over it), in the air for the
// second half, lifted `lift` on its way forward. `reach` is how far ahead of and behind the hips
// the foot is put down and taken up.
struct LegPlace {
    float z, lift;
    bool down;
};
LegPlace leg_place(float p, float reach, float lift) {
    p -= std::floor(p);
    if (p < 0.5f) return {reach * (1 - 4 * p), 0, true};
    float s = (p - 0.5f) / 0.5f;
    return {-reach + 2 * reach * smooth(s), lift * std::sin(body_pi * s), false};
}

// The hips' height from their rest height for a planted foot at `z`: as low as keeps that leg
// just short of straight, which gives the walk its rise and fall.
float hips_height(float z) {
    const float leg = (thigh_length + shin_length) * 0.985f;
    return std::sqrt(std::max(0.0f, leg * leg - z * z)) - (thigh_length + shin_length);
}

void set_leg(Pose& pose, int thigh, const LegTurns& t, float splay) {
    pose.rotation[std::size_t(thigh)] = engine::euler(t.thigh, 0, splay);
    pose.rotation[std::size_t(thigh + 1)] = engine::euler(t.knee, 0, 0);
    pose.rotation[std::size_t(thigh + 2)] = engine::euler(t.foot, 0, 0);
}

// The upper body: the chest's lean and turn, the head, and the rifle's turn about the grip; the
// arms reach for the rifle's grip and handguard (two-bone reach, elbows down and out).
struct UpperBody {
    Vec3 spine{0}, head{0}, rifle{0};
};

void reach(const engine::Skeleton& s, Pose& pose, const engine::Mat4& chest, int upper, Vec3 target, Vec3 pole) {
    Vec3 shoulder = Vec3(chest * engine::Vec4(s.bone(upper).offset, 1));
    Vec3 to = target - shoulder;
    float d = glm::length(to);
    const float a = upper_arm_length, b = forearm_length;
    d = std::clamp(d, std::abs(a - b) + 1e-3f, a + b - 1e-3f);
    Vec3 u = glm::normalize(to);
    float cos_a = std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.0f, 1.0f);
    Vec3 w = pole - u * glm::dot(pole, u);
    w = glm::length(w) > 1e-5f ? glm::normalize(w) : Vec3(0, -1, 0);
    Vec3 elbow = shoulder + u * (a * cos_a) + w * (a * std::sqrt(1 - cos_a * cos_a));
    Vec3 hand = shoulder + u * d;
    Quat chest_turn = glm::quat_cast(glm::mat3(chest));
    Quat up = arc(Vec3(0, -1, 0), glm::inverse(chest_turn) * (elbow - shoulder));
    Quat fore = arc(Vec3(0, -1, 0), glm::inverse(chest_turn * up) * (hand - elbow));
    pose.rotation[std::size_t(upper)] = up;
    pose.rotation[std::size_t(upper + 1)] = fore;
}

void set_upper(Pose& pose, const UpperBody& u) {
    const engine::Skeleton& s = soldier_skeleton();
    pose.rotation[bone_spine] = engine::euler(u.spine);
    pose.rotation[bone_head] = engine::euler(u.head);
    pose.rotation[bone_rifle] = engine::euler(u.rifle);
    std::array<engine::Mat4, engine::kMaxBones> joints;
    engine::joint_matrices(s, pose, joints.data());
    const engine::Mat4& chest = joints[bone_spine];
    const engine::Mat4& rifle = joints[bone_rifle];
    Vec3 grip = Vec3(rifle * engine::Vec4(body_grip, 1));
    Vec3 guard = Vec3(rifle * engine::Vec4(body_handguard, 1));
    reach(s, pose, chest, bone_upper_arm_r, grip, Vec3(0.6f, -1, -0.2f));
    reach(s, pose, chest, bone_upper_arm_l, guard, Vec3(-0.7f, -1, 0));
}

// The rifle held low across the body while moving, and up at the shoulder while aiming.
const UpperBody body_low_ready{{2, 8, 0}, {-2, -8, 0}, {28, -22, 0}};
const UpperBody body_aiming{{0, 12, 0}, {2, -12, 0}, {0, -12, 0}};

void locomotion(SkeletonClip& clip, float reach, float lift, float lean, float bob_twist) {
    clip.bake_poses(engine::kAllBones, true, [&](float p, Pose& pose) {
        LegPlace l = leg_place(p, reach, lift), r = leg_place(p + 0.5f, reach, lift);
        float hips = hips_height(l.down ? l.z : r.z);
        // Each ankle's place from its hip: the planted one on the ground, the other lifted.
        const float ground = -(thigh_length + shin_length) - hips;
        set_leg(pose, bone_thigh_l, leg_reach(ground + l.lift, l.z), -2);
        set_leg(pose, bone_thigh_r, leg_reach(ground + r.lift, r.z), 2);
        pose.root_offset = Vec3(0, hips, 0);
        float sway = std::sin(2 * body_pi * p);
        pose.rotation[bone_hips] = engine::euler(0, bob_twist * sway, 0);
        UpperBody u = body_low_ready;
        u.spine += Vec3(lean, -bob_twist * sway * 1.5f, 0);
        u.head += Vec3(-lean * 0.6f, bob_twist * sway, 0);
        u.rifle += Vec3(2 * std::sin(4 * body_pi * p), 0, 0);
        set_upper(pose, u);
    });
}

// Ground covered by one cycle: the planted foot's sweep under the hips, twice (each foot
// takes its turn), read from the clip's own poses.
float stride_of(const SkeletonClip& clip) {
    const engine::Skeleton& s = soldier_skeleton();
    std::array<engine::Mat4, engine::kMaxBones> joints;
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i <= 50; ++i) {
        Pose pose;
        float p = 0.5f * float(i) / 50;  // the left foot's time on the ground
        clip.sample_phase(p, pose);
        engine::joint_matrices(s, pose, joints.data());
        float z = joints[bone_foot_l][3].z;
        lo = std::min(lo, z);
        hi = std::max(hi, z);
    }
    return 2 * (hi - lo);
}

SoldierClips make_clips() {
    SoldierClips c;
    c.idle = SkeletonClip("idle", 3.2f, true, 16);
    c.idle.bake_poses(engine::kAllBones, true, [](float p, Pose& pose) {
        float breath = std::sin(2 * body_pi * p);
        set_leg(pose, bone_thigh_l, {-3, 6, -3}, -3);
        set_leg(pose, bone_thigh_r, {4, 6, -8}, 3);
        pose.root_offset = Vec3(0, -0.01f, 0);
        UpperBody u = body_low_ready;
        u.spine += Vec3(1.5f * breath, 0, 0);
        u.head += Vec3(-breath, 6 * std::sin(2 * body_pi * p + 1), 0);
        set_upper(pose, u);
    });
    c.walk = SkeletonClip("walk", 1, true, 24);
    locomotion(c.walk, 0.31f, 0.12f, 4, 4);
    c.run = SkeletonClip("run", 1, true, 24);
    locomotion(c.run, 0.47f, 0.28f, 14, 7);
    c.walk_stride = stride_of(c.walk);
    c.run_stride = stride_of(c.run);

    c.aim = SkeletonClip("aim", 2.5f, true, 8);
    c.aim.bake_poses(kUpperBody, false, [](float p, Pose& pose) {
        UpperBody u = body_aiming;
        u.spine.x += 0.8f * std::sin(2 * body_pi * p);
        set_upper(pose, u);
    });
    // The additive clips hold turns relative to the pose they are put on.
    c.fire = SkeletonClip("fire", 0.16f, false, 8);
    c.fire.bake_poses(kUpperBody, false, [](float p, Pose& pose) {
        float k = p < 0.2f ? p / 0.2f : 1 - smooth((p - 0.2f) / 0.8f);
        pose.rotation[bone_spine] = engine::euler(-4 * k, 0, 0);
        pose.rotation[bone_rifle] = engine::euler(-9 * k, 0, 0);
        pose.rotation[bone_head] = engine::euler(-2 * k, 0, 0);
    });
    c.hit = SkeletonClip("hit", 0.4f, false, 8);
    c.hit.bake_poses(kUpperBody, false, [](float p, Pose& pose) {
        float k = p < 0.25f ? smooth(p / 0.25f) : 1 - smooth((p - 0.25f) / 0.75f);
        pose.rotation[bone_spine] = engine::euler(-16 * k, 10 * k, 4 * k);
        pose.rotation[bone_head] = engine::euler(-22 * k, -8 * k, 0);
        pose.rotation[bone_rifle] = engine::euler(-12 * k, 6 * k, 0);
    });
    // Killed: the knees give a little, the arms fly out and the rifle drops. The legs stay
    // nearly straight: the body falls over about its feet and must come to lie flat.
    c.die = SkeletonClip("die", 0.9f, false, 12);
    c.die.bake_poses(engine::kAllBones, false, [](float p, Pose& pose) {
        float k = smooth(p * 1.3f);
        set_leg(pose, bone_thigh_l, {-8 * k, 18 * k, -10 * k}, -6 * k);
        set_leg(pose, bone_thigh_r, {4 * k, 10 * k, -8 * k}, 8 * k);
        pose.rotation[bone_spine] = engine::euler(-8 * k, 10 * k, 0);
        pose.rotation[bone_head] = engine::euler(-10 * k, 35 * k, 0);
        pose.rotation[bone_upper_arm_l] = engine::euler(-30 * k, 0, -80 * k);
        pose.rotation[bone_forearm_l] = engine::euler(-25 * k, 0, 0);
        pose.rotation[bone_upper_arm_r] = engine::euler(-45 * k, 0, 75 * k);
        pose.rotation[bone_forearm_r] = engine::euler(-20 * k, 0, 0);
        pose.rotation[bone_rifle] = engine::euler(50 * k, 60 * k, 80 * k);
    });
    // The whole body going over backwards, for deaths without the framework's fall.
    c.fall = SkeletonClip("fall", 0.8f, false, 12);
    c.fall.bake_poses(1u << bone_hips, true, [](float p, Pose& pose) {
        float k = p * p;
        pose.rotation[bone_hips] = engine::euler(-88 * k, 0, 0);
        pose.root_offset = Vec3(0, -0.78f * k, -0.25f * k);
    });
    return c;
}

// --- the model ---

struct Palette {
    Vec3 cloth, vest, helmet, boots, skin, metal, wood;
};

// The same figure in a few blocks, for soldiers far off and for shadows.
engine::ModelPtr make_coarse_model(SoldierKind kind, const Palette& pal) {
    const bool sniper = kind == SoldierKind::sniper;
    const engine::Skeleton& s = soldier_skeleton();
    auto at = [&](int bone) { return s.rest_position(bone); };
    engine::MeshBuilder b;
    using engine::Surface;
    b.surface(Surface::camo).color(pal.cloth);
    b.bone(bone_hips).box(at(bone_hips) + Vec3(0, -0.01f, 0), {0.34f, 0.22f, 0.22f});
    b.bone(bone_spine).color(pal.vest).box(at(bone_spine) + Vec3(0, 0.22f, 0), {0.4f, 0.46f, 0.25f});
    b.bone(bone_head).surface(Surface::plain).color(pal.skin).box(at(bone_head) + Vec3(0, 0.13f, 0.01f), {0.19f, 0.24f, 0.21f});
    b.color(pal.helmet).box(at(bone_head) + Vec3(0, 0.25f, 0), {0.26f, 0.09f, 0.28f});
    b.surface(Surface::camo).color(pal.cloth);
    for (int upper : {int(bone_upper_arm_l), int(bone_upper_arm_r)}) {
        b.bone(upper).box(at(upper) + Vec3(0, -upper_arm_length * 0.5f + 0.02f, 0), {0.12f, upper_arm_length + 0.04f, 0.12f});
        b.bone(upper + 1).box(at(upper + 1) + Vec3(0, -forearm_length * 0.5f, 0), {0.1f, forearm_length + 0.04f, 0.1f});
    }
    for (int thigh : {int(bone_thigh_l), int(bone_thigh_r)}) {
        b.bone(thigh).box(at(thigh) + Vec3(0, -thigh_length * 0.5f, 0), {0.16f, thigh_length + 0.04f, 0.17f});
        b.bone(thigh + 1).box(at(thigh + 1) + Vec3(0, -shin_length * 0.5f, 0), {0.13f, shin_length, 0.14f});
        b.bone(thigh + 2).surface(Surface::plain).color(pal.boots).box(at(thigh + 2) + Vec3(0, -0.035f, 0.04f), {0.13f, 0.09f, 0.27f});
        b.surface(Surface::camo).color(pal.cloth);
    }
    const Vec3 r = at(bone_rifle);
    const float length = sniper ? 1.3f : 1.05f;
    b.bone(bone_rifle).surface(Surface::metal).color(pal.metal).box(r + Vec3(0, -0.01f, length * 0.5f - 0.3f), {0.05f, 0.07f, length});
    return b.build(sniper ? "sniper_soldier_far" : "assault_soldier_far", soldier_bone_count);
}

engine::ModelPtr make_model(SoldierKind kind) {
    const bool sniper = kind == SoldierKind::sniper;
    const Palette pal = sniper ? Palette{{0.62f, 0.55f, 0.38f}, {0.48f, 0.42f, 0.28f}, {0.52f, 0.46f, 0.3f},
                                         {0.25f, 0.2f, 0.15f}, {0.82f, 0.64f, 0.5f}, {0.13f, 0.13f, 0.14f},
                                         {0.36f, 0.26f, 0.16f}}
                               : Palette{{0.27f, 0.36f, 0.2f}, {0.2f, 0.26f, 0.15f}, {0.22f, 0.3f, 0.18f},
                                         {0.12f, 0.11f, 0.1f}, {0.85f, 0.67f, 0.53f}, {0.12f, 0.12f, 0.13f},
                                         {0.3f, 0.22f, 0.14f}};
    const engine::Skeleton& s = soldier_skeleton();
    auto at = [&](int bone) { return s.rest_position(bone); };
    engine::MeshBuilder b;
    using engine::Surface;

    // Hips and belt.
    b.bone(bone_hips).surface(Surface::camo).color(pal.cloth);
    b.box(at(bone_hips) + Vec3(0, -0.02f, 0), {0.34f, 0.2f, 0.22f});
    b.surface(Surface::cloth).color(pal.vest * 0.8f);
    b.box(at(bone_hips) + Vec3(0, 0.07f, 0), {0.36f, 0.06f, 0.24f});
    // Chest, vest and pouches, shoulders.
    b.bone(bone_spine).surface(Surface::camo).color(pal.cloth);
    b.tapered_box(at(bone_spine) + Vec3(0, 0.22f, 0), {0.36f, 0.46f, 0.22f}, {1.22f, 1.05f});
    b.surface(Surface::cloth).color(pal.vest);
    b.box(at(bone_spine) + Vec3(0, 0.24f, 0.01f), {0.38f, 0.3f, 0.26f});
    b.box(at(bone_spine) + Vec3(-0.09f, 0.13f, 0.14f), {0.1f, 0.1f, 0.05f});
    b.box(at(bone_spine) + Vec3(0.09f, 0.13f, 0.14f), {0.1f, 0.1f, 0.05f});
    b.box(at(bone_spine) + Vec3(0, 0.26f, -0.16f), {0.26f, 0.3f, sniper ? 0.1f : 0.14f});  // pack
    // Head, face and helmet.
    b.bone(bone_head).surface(Surface::plain).color(pal.skin);
    b.box(at(bone_head) + Vec3(0, 0.04f, 0), {0.1f, 0.08f, 0.1f});
    b.box(at(bone_head) + Vec3(0, 0.15f, 0.01f), {0.19f, 0.22f, 0.21f});
    b.color(pal.helmet * 0.45f);
    b.box(at(bone_head) + Vec3(0, 0.17f, 0.105f), {0.16f, 0.035f, 0.02f});  // goggles band
    b.surface(sniper ? Surface::cloth : Surface::camo).color(pal.helmet);
    if (sniper) {
        // A wide-brimmed field hat.
        b.cylinder(at(bone_head) + Vec3(0, 0.22f, 0.005f), at(bone_head) + Vec3(0, 0.24f, 0.005f), 0.2f, 0.2f, 10);
        b.sphere(at(bone_head) + Vec3(0, 0.25f, 0), {0.12f, 0.08f, 0.125f}, 3, 8);
    } else {
        b.sphere(at(bone_head) + Vec3(0, 0.24f, 0), {0.135f, 0.1f, 0.145f}, 3, 8);
        b.box(at(bone_head) + Vec3(0, 0.2f, 0), {0.28f, 0.03f, 0.3f});
    }
    // Arms: sleeves, gloves.
    for (int side = 0; side < 2; ++side) {
        int upper = side ? bone_upper_arm_r : bone_upper_arm_l;
        b.bone(upper).surface(Surface::camo).color(pal.cloth);
        b.box(at(upper) + Vec3(0, -upper_arm_length * 0.5f + 0.02f, 0), {0.12f, upper_arm_length + 0.04f, 0.12f});
        b.bone(upper + 1).color(pal.cloth * 0.95f);
        b.box(at(upper + 1) + Vec3(0, -forearm_length * 0.45f, 0), {0.1f, forearm_length * 0.9f, 0.1f});
        b.surface(Surface::plain).color(pal.boots);
        b.box(at(upper + 1) + Vec3(0, -forearm_length - 0.01f, 0), {0.085f, 0.09f, 0.09f});
    }
    // Legs: trousers, knee pads, boots.
    for (int side = 0; side < 2; ++side) {
        int thigh = side ? bone_thigh_r : bone_thigh_l;
        b.bone(thigh).surface(Surface::camo).color(pal.cloth);
        b.box(at(thigh) + Vec3(0, -thigh_length * 0.5f, 0), {0.16f, thigh_length + 0.04f, 0.17f});
        b.bone(thigh + 1).color(pal.cloth * 0.92f);
        b.box(at(thigh + 1) + Vec3(0, -shin_length * 0.5f, 0), {0.13f, shin_length, 0.14f});
        b.surface(Surface::plain).color(pal.vest * 0.7f);
        b.box(at(thigh + 1) + Vec3(0, -0.03f, 0.07f), {0.12f, 0.1f, 0.04f});
        b.bone(thigh + 2).color(pal.boots);
        b.box(at(thigh + 2) + Vec3(0, -0.035f, 0.04f), {0.13f, 0.09f, 0.27f});
    }
    // The rifle, along +Z from the grip.
    const Vec3 r = at(bone_rifle);
    const float barrel = sniper ? 0.62f : 0.4f;
    b.bone(bone_rifle).surface(Surface::metal).color(pal.metal);
    b.box(r + Vec3(0, -0.01f, 0.1f), {0.05f, 0.07f, 0.36f});                    // receiver
    b.cylinder(r + Vec3(0, 0, 0.28f), r + Vec3(0, 0, 0.28f + barrel), 0.012f, 6);  // barrel
    b.box(r + Vec3(0, -0.08f, 0.14f), {0.035f, 0.12f, 0.05f}, engine::euler(-15, 0, 0));  // magazine
    b.box(r + Vec3(0, -0.06f, -0.01f), {0.03f, 0.08f, 0.04f}, engine::euler(15, 0, 0));  // grip
    b.surface(sniper ? Surface::plain : Surface::metal).color(sniper ? pal.wood : pal.metal * 1.4f);
    b.box(r + Vec3(0, -0.02f, -0.17f), {0.04f, 0.08f, 0.24f});  // stock
    b.box(r + Vec3(0, -0.005f, 0.3f), {0.045f, 0.055f, 0.18f});  // handguard
    if (sniper) {
        b.surface(Surface::metal).color(pal.metal);
        b.cylinder(r + Vec3(0, 0.06f, 0.0f), r + Vec3(0, 0.06f, 0.26f), 0.022f, 0.028f, 6);
    }
    return b.build(sniper ? "sniper_soldier" : "assault_soldier", soldier_bone_count, make_coarse_model(kind, pal), 16);
}

}  // namespace

const engine::Skeleton& soldier_skeleton() {
    static const engine::Skeleton skeleton = make_skeleton();
    return skeleton;
}

const SoldierClips& soldier_clips() {
    static const SoldierClips clips = make_clips();
    return clips;
}

engine::ModelPtr soldier_model(SoldierKind kind) {
    static const engine::ModelPtr assault = make_model(SoldierKind::assault);
    static const engine::ModelPtr sniper = make_model(SoldierKind::sniper);
    return kind == SoldierKind::sniper ? sniper : assault;
}

}  // namespace fps
