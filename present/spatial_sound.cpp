/*
 * Computes separate left and right gains from distance and direction, then blends them with an
 * unchanged gain of 1, replacing non-finite inputs before they can spread.
 */
#include "present/spatial_sound.hpp"

#include <algorithm>
#include <cmath>

namespace present {

StereoGain spatial_gain(engine::Vec3 source, const Listener& listener, float min_distance, float max_distance,
                        float spatial_blend) {
    const float blend = std::clamp(std::isfinite(spatial_blend) ? spatial_blend : 0.0f, 0.0f, 1.0f);
    if (blend <= 0) return {};
    const engine::Vec3 to = source - listener.position;
    const float d = glm::length(to);
    // The floor keeps the division below defined, and far is never under near, as std::clamp
    // requires. With near 2 and far 10, distance 4 gives 0.5 and distance 30 gives 0.2.
    const float near = std::max(0.01f, std::isfinite(min_distance) ? min_distance : 1.0f);
    const float far = std::max(near, std::isfinite(max_distance) ? max_distance : near);
    const float clamped = std::clamp(std::isfinite(d) ? d : far, near, far);
    const float loudness = near / clamped;
    // Balance: -1 all left .. +1 all right, fading to the centre within a metre of the head.
    float side = 0;
    if (d > 1e-4f && std::isfinite(d)) side = std::clamp(glm::dot(to / d, listener.right), -1.0f, 1.0f) * std::min(1.0f, d);
    const float far_ear = 0.25f;
    // At side 1 the left ear gets 0.25 of the loudness and the right all of it.
    StereoGain spatial{loudness * (1 - (1 - far_ear) * std::max(0.0f, side)),
                       loudness * (1 - (1 - far_ear) * std::max(0.0f, -side))};
    return {1 + (spatial.left - 1) * blend, 1 + (spatial.right - 1) * blend};
}

}  // namespace present
