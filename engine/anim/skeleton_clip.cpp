/*
 * Turns functions of phase into evenly spaced keys, then reads them back by blending two
 * neighbours. Baking fills the channels, the root shifts and the mask; sampling maps seconds to a
 * phase, then to one key pair and fraction used for every channel, so each key list must hold
 * key_count() entries.
 */
#include "engine/anim/skeleton_clip.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// A length of zero or less becomes 1, since phase_at() divides by it.
SkeletonClip::SkeletonClip(std::string name, float length, bool loop, int keys)
    : name_(std::move(name)), length_(length > 0 ? length : 1), loop_(loop), keys_(std::max(2, keys)) {}

// A looping clip's last key is its first; a clip that ends keeps its end as a key.
void SkeletonClip::set_channel(int bone, std::vector<Quat> keys) {
    if (bone < 0 || bone >= kMaxBones) return;
    // A bone baked twice keeps only its latest keys.
    channels_.erase(std::remove_if(channels_.begin(), channels_.end(), [&](const Channel& o) { return o.bone == bone; }),
                    channels_.end());
    channels_.push_back({bone, std::move(keys)});
    mask_ |= BoneMask(1) << bone;
}

void SkeletonClip::bake(int bone, const std::function<Vec3(float)>& degrees) {
    std::vector<Quat> keys;
    // With 16 keys a looping clip is keyed at 0 to 15/16, and one that ends also at 1.
    for (int k = 0; k < key_count(); ++k) keys.push_back(euler(degrees(float(k) / float(keys_))));
    set_channel(bone, std::move(keys));
}

void SkeletonClip::bake_root(const std::function<Vec3(float)>& offset) {
    root_.clear();
    for (int k = 0; k < key_count(); ++k) root_.push_back(offset(float(k) / float(keys_)));
    mask_ |= 1;
}

void SkeletonClip::bake_poses(BoneMask bones, bool root, const std::function<void(float, Pose&)>& make) {
    std::vector<Pose> poses(static_cast<std::size_t>(key_count()));
    for (int k = 0; k < key_count(); ++k) make(float(k) / float(keys_), poses[std::size_t(k)]);
    for (int b = 0; b < kMaxBones; ++b) {
        if (!(bones & (BoneMask(1) << b))) continue;
        std::vector<Quat> keys;
        for (const Pose& p : poses) keys.push_back(p.rotation[std::size_t(b)]);
        set_channel(b, std::move(keys));
    }
    if (root) {
        root_.clear();
        for (const Pose& p : poses) root_.push_back(p.root_offset);
        mask_ |= 1;
    }
}

float SkeletonClip::phase_at(float seconds) const {
    float p = seconds / length_;
    // floor() rounds down, so time before zero wraps too: -0.25 becomes 0.75.
    if (loop_) return p - std::floor(p);
    return std::clamp(p, 0.0f, 1.0f);
}

void SkeletonClip::key_position(float phase, int& i, int& j, float& t) const {
    float f = phase * float(keys_);
    if (loop_) {
        f = std::fmod(f, float(keys_));
        if (f < 0) f += float(keys_);
        // A tiny negative f plus keys_ can round up to keys_ itself; the clamp then gives i the
        // last key and t = 1, which lands on the first key.
        i = std::min(int(f), keys_ - 1);
        j = (i + 1) % keys_;
    } else {
        f = std::clamp(f, 0.0f, float(keys_));
        i = std::min(int(f), keys_ - 1);
        // At phase 1 with 16 keys, f = 16 gives i = 15, j = 16 and t = 1, the end key exactly.
        j = i + 1;
    }
    t = f - float(i);
}

void SkeletonClip::sample_phase(float phase, Pose& out) const {
    int i = 0, j = 0;
    float t = 0;
    key_position(phase, i, j, t);
    for (const Channel& c : channels_) {
        Quat a = c.keys[std::size_t(i)], b = c.keys[std::size_t(j)];
        if (glm::dot(a, b) < 0) b = -b;
        out.rotation[std::size_t(c.bone)] =
            glm::normalize(Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
    }
    if (!root_.empty()) out.root_offset = root_[std::size_t(i)] + (root_[std::size_t(j)] - root_[std::size_t(i)]) * t;
}

}  // namespace engine
