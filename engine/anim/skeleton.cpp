/*
 * Stores a tree of joints with their summed rest places, turns a pose into matrices, and mixes
 * poses. Parents come before their children, so one forward pass can build each joint's matrix
 * from its parent's finished one; the skinning matrices are then made from those in place.
 */
#include "engine/anim/skeleton.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

int Skeleton::add_bone(std::string name, int parent, Vec3 offset) {
    // An index not yet in use makes the bone a root, which keeps parents before children. Rest
    // places add up: a parent at (0, 1, 0) and an offset of (0, 0.5, 0) give (0, 1.5, 0).
    if (parent >= int(bones_.size())) parent = -1;
    Vec3 rest = parent >= 0 ? rest_[std::size_t(parent)] + offset : offset;
    bones_.push_back({std::move(name), parent, offset});
    rest_.push_back(rest);
    return int(bones_.size() - 1);
}

int Skeleton::find(std::string_view name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return int(i);
    return -1;
}

void Pose::reset() {
    rotation.fill(Quat(1, 0, 0, 0));
    root_offset = Vec3(0);
}

void joint_matrices(const Skeleton& s, const Pose& pose, Mat4* out) {
    const int n = std::min(s.bone_count(), kMaxBones);
    for (int i = 0; i < n; ++i) {
        const Bone& b = s.bone(i);
        Mat4 local = glm::mat4_cast(pose.rotation[std::size_t(i)]);
        Vec3 at = b.parent < 0 ? s.rest_position(i) + pose.root_offset : b.offset;
        local[3] = Vec4(at, 1);
        out[i] = b.parent < 0 ? local : out[b.parent] * local;
    }
}

void skinning_matrices(const Skeleton& s, const Pose& pose, Mat4* out) {
    joint_matrices(s, pose, out);
    const int n = std::min(s.bone_count(), kMaxBones);
    for (int i = 0; i < n; ++i) {
        // The rest frame of a joint is a plain shift, so its inverse is the opposite shift.
        Vec3 r = s.rest_position(i);
        Mat4& m = out[i];
        // Multiplies by a shift of -r on the right, which changes only the last column. An
        // unturned joint resting at (0, 1, 0) ends with no shift, so its vertices stay put.
        m[3] = m[0] * -r.x + m[1] * -r.y + m[2] * -r.z + m[3];
    }
}

namespace {
Quat skeleton_nlerp(Quat a, Quat b, float t) {
    // A quaternion and its negative are the same turn, so flipping one takes the shorter way
    // round.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
}
}  // namespace

void blend(Pose& into, const Pose& other, float weight, BoneMask mask) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    if (weight <= 0) return;
    for (int i = 0; i < kMaxBones; ++i)
        if (mask & (BoneMask(1) << i))
            into.rotation[std::size_t(i)] = skeleton_nlerp(into.rotation[std::size_t(i)], other.rotation[std::size_t(i)], weight);
    if (mask & 1) into.root_offset += (other.root_offset - into.root_offset) * weight;
}

void add(Pose& into, const Pose& delta, float weight, BoneMask mask) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    if (weight <= 0) return;
    const Quat identity(1, 0, 0, 0);
    for (int i = 0; i < kMaxBones; ++i)
        if (mask & (BoneMask(1) << i)) {
            Quat d = skeleton_nlerp(identity, delta.rotation[std::size_t(i)], weight);
            // Multiplied on the right, the scaled turn acts in the bone's own frame, before the
            // turn already there.
            into.rotation[std::size_t(i)] = glm::normalize(into.rotation[std::size_t(i)] * d);
        }
    if (mask & 1) into.root_offset += delta.root_offset * weight;
}

}  // namespace engine
