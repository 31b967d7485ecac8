#pragma once
// Lighting and sky of a scene. The renderer uses the first active of each.

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace engine {

// A directional light shining along its object's forward axis.
class Light : public Component {
public:
    Vec3 color{1, 0.97f, 0.9f};
    float intensity = 1;
    bool shadows = true;  // casts the scene's shadows (at high quality)
};

class RenderSettings : public Component {
public:
    Vec3 ambient{0.35f, 0.38f, 0.42f};  // light from the sky, on surfaces facing up
    Vec3 ground_bounce{0};              // light from the ground, on surfaces facing down (0: from the ambient)
    float cloud_cover = 0.35f;          // 0 clear .. 1 overcast
    Vec3 sky_top{0.25f, 0.45f, 0.8f};
    Vec3 sky_horizon{0.75f, 0.82f, 0.9f};
    bool fog = true;
    Vec3 fog_color{0.72f, 0.78f, 0.85f};
    float fog_start = 60;
    float fog_end = 400;
};

}  // namespace engine
