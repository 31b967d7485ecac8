#pragma once
// A clip of a skeleton's motion, made by code: each animated bone's turn is keyed at even steps
// over the clip (from a function of the clip's phase, 0..1), and so is the hips' shift. Sampling
// interpolates between neighbouring keys; a looping clip wraps, another holds its last key.
//
//   engine::SkeletonClip walk("walk", 1.1f, true);
//   walk.bake(thigh_l, [](float p) { return engine::Vec3(30 * std::sin(p * 6.283f), 0, 0); });
//   walk.sample(t, pose);

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/skeleton.hpp"

namespace engine {

class SkeletonClip {
public:
    SkeletonClip() = default;
    SkeletonClip(std::string name, float length, bool loop, int keys = 16);

    // Keys `bone` from Euler degrees (as engine::euler) at each phase.
    void bake(int bone, const std::function<Vec3(float phase)>& degrees);
    // Keys the hips' shift from their rest place.
    void bake_root(const std::function<Vec3(float phase)>& offset);
    // Keys the bones of `bones` (and the hips' shift when `root`) from whole poses: for bones
    // whose turns depend on each other (arms that reach for a rifle the body moves).
    void bake_poses(BoneMask bones, bool root, const std::function<void(float phase, Pose& pose)>& make);

    // Writes the clip's bones (and root shift, if keyed) at `seconds` into `out`; other bones
    // are left as they are.
    void sample(float seconds, Pose& out) const { sample_phase(phase_at(seconds), out); }
    void sample_phase(float phase, Pose& out) const;
    float phase_at(float seconds) const;

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    BoneMask mask() const { return mask_; }

private:
    struct Channel {
        int bone = 0;
        std::vector<Quat> keys;
    };
    void key_position(float phase, int& i, int& j, float& t) const;
    int key_count() const { return loop_ ? keys_ : keys_ + 1; }
    void set_channel(int bone, std::vector<Quat> keys);
    std::string name_;
    float length_ = 1;
    bool loop_ = true;
    int keys_ = 16;
    std::vector<Channel> channels_;
    std::vector<Vec3> root_;
    BoneMask mask_ = 0;
};

}  // namespace engine
