#pragma once
// A soldier's body as the framework knows it: a skeleton of fourteen bones, the clips that move
// it (made by code: idle, walk, run, aim, fire, hit, die) and the low-poly jointed model that
// follows it (head and helmet, torso and vest, arms, legs, boots, a rifle in hand), in the
// colours of the soldier's kind. Lengths are metres; the model stands on y = 0 facing +Z.

#include "engine/anim/skeleton.hpp"
#include "engine/anim/skeleton_clip.hpp"
#include "engine/render/model.hpp"
#include "fps/enemy_ai.hpp"

namespace fps {

enum SoldierBone : int {
    bone_hips,
    bone_spine,
    bone_head,
    bone_upper_arm_l,
    bone_forearm_l,
    bone_upper_arm_r,
    bone_forearm_r,
    bone_thigh_l,
    bone_shin_l,
    bone_foot_l,
    bone_thigh_r,
    bone_shin_r,
    bone_foot_r,
    bone_rifle,
    soldier_bone_count
};

// Bones above the hips: what aiming, firing and flinching move while the legs walk on.
inline constexpr engine::BoneMask kUpperBody = (1u << bone_spine) | (1u << bone_head) | (1u << bone_upper_arm_l) |
                                               (1u << bone_forearm_l) | (1u << bone_upper_arm_r) |
                                               (1u << bone_forearm_r) | (1u << bone_rifle);

struct SoldierClips {
    engine::SkeletonClip idle, walk, run, aim, fire, hit, die, fall;
    // Ground covered in one cycle of the walk and of the run, measured from the clips' own feet,
    // so the cycle can be driven by the distance walked and no foot slides.
    float walk_stride = 1, run_stride = 1;
    float walk_speed = 1.5f, run_speed = 3.5f;  // the speeds the clips were made for
};

const engine::Skeleton& soldier_skeleton();
const SoldierClips& soldier_clips();
// The model of a soldier of `kind` (made once, then shared).
engine::ModelPtr soldier_model(SoldierKind kind);

}  // namespace fps
