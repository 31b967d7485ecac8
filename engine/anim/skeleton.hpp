#pragma once
// Skeletons, poses and clips for models that move their limbs.
//
// A skeleton is a tree of bones, each a joint placed at an offset from its parent's joint in
// the rest pose (the pose the mesh is made in: every bone unturned). A pose turns each bone
// about its joint, in its parent's frame, and may shift the first bone (the hips) from its rest
// place. Clips (skeleton_clip.hpp) write poses; blend() and add() mix them by weights.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/pose_source.hpp"
#include "engine/transform.hpp"

namespace engine {

struct Bone {
    std::string name;
    int parent = -1;   // a bone's parent comes before it
    Vec3 offset{0};    // the joint's place in the parent joint's frame, at rest
};

class Skeleton {
public:
    // Returns the new bone's index; parent must be an earlier bone (or -1 for the first).
    int add_bone(std::string name, int parent, Vec3 offset);
    int bone_count() const { return int(bones_.size()); }
    const Bone& bone(int i) const { return bones_[std::size_t(i)]; }
    int find(std::string_view name) const;
    // The joint's place in model space at rest.
    Vec3 rest_position(int i) const { return rest_[std::size_t(i)]; }

private:
    std::vector<Bone> bones_;
    std::vector<Vec3> rest_;
};

// Bones a layer covers, one bit per bone.
using BoneMask = std::uint32_t;
inline constexpr BoneMask kAllBones = ~BoneMask(0);
static_assert(kMaxBones <= 32);

struct Pose {
    std::array<Quat, kMaxBones> rotation;
    Vec3 root_offset{0};
    Pose() { reset(); }
    void reset();
};

// Each joint's frame in model space (joint -> model).
void joint_matrices(const Skeleton& skeleton, const Pose& pose, Mat4* out);
// Each bone's skinning matrix: model space at rest -> model space in the pose.
void skinning_matrices(const Skeleton& skeleton, const Pose& pose, Mat4* out);

// Moves `into` towards `other` by `weight` (0..1) on the masked bones (and the root offset
// when the first bone is masked).
void blend(Pose& into, const Pose& other, float weight, BoneMask mask = kAllBones);
// Adds `delta`'s turns on top of `into` at `weight` (a flinch or a recoil over any pose).
void add(Pose& into, const Pose& delta, float weight, BoneMask mask = kAllBones);

}  // namespace engine
