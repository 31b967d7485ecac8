#pragma once
// Where a sound comes from, as the two ears hear it: quieter with distance (inverse distance,
// full loudness within the source's min distance, no quieter beyond its max distance) and
// louder on the side it comes from (the far ear keeps a quarter; a source at the listener's
// head is centred). `spatial_blend` 0 is the same for both ears everywhere, 1 all of the above.

#include "engine/transform.hpp"

namespace present {

struct Listener {
    engine::Vec3 position{0};
    engine::Vec3 right{1, 0, 0};  // unit, the listener's right ear
};

struct StereoGain {
    float left = 1, right = 1;
};

StereoGain spatial_gain(engine::Vec3 source, const Listener& listener, float min_distance, float max_distance,
                        float spatial_blend);

}  // namespace present
