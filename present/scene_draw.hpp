#pragma once
// The 3D draw data of one frame, gathered from the loaded scene without touching GL: every
// enabled mesh part of every active object that lies in the main camera's view, batched by
// shape (one instanced draw per shape and kind), with the scene's light, sky and fog. Parts
// that are small on screen go to a coarse-mesh batch. Buffers are kept between frames, so a
// steady frame allocates nothing.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/game_object.hpp"  // the engine headers below need it complete
#include "engine/render/mesh_renderer.hpp"
#include "engine/transform.hpp"

namespace engine {
class Runtime;
}

namespace present {

// One part as the GPU reads it.
struct PartInstance {
    float model[16];
    float normal[9];  // inverse transpose of the model's 3x3, for lighting under any scale
    float color[4];
    float emissive;
};

struct ShapeBatch {
    std::vector<PartInstance> opaque;
    std::vector<PartInstance> opaque_far;   // small on screen: drawn with the coarse mesh
    std::vector<PartInstance> translucent;  // alpha below 1: drawn after, blended, no depth write
};

inline constexpr std::size_t kShapeCount = 5;

class SceneDraw {
public:
    // Gathers the frame for a viewport of the given aspect (width / height).
    void build(const engine::Runtime& runtime, float aspect);

    bool has_camera = false;
    engine::Mat4 view{1}, projection{1};
    engine::Vec3 eye{0};
    engine::Vec4 background{0.35f, 0.55f, 0.85f, 1};
    bool sky = false;  // a sky gradient replaces the background colour
    engine::Vec3 sky_top{0}, sky_horizon{0};
    engine::Vec3 ambient{0.35f, 0.38f, 0.42f};
    engine::Vec3 light_direction{0.3f, -1, 0.4f};  // the way the light shines, unit length
    engine::Vec3 light_color{1, 0.97f, 0.9f};
    bool fog = false;
    engine::Vec3 fog_color{0};
    float fog_start = 0, fog_end = 1;

    std::array<ShapeBatch, kShapeCount> batches;
    std::size_t part_count() const;
    std::size_t culled = 0;  // parts outside the view this frame
    // Instanced draws this frame needs (one per non-empty batch list).
    std::size_t batch_count() const;
};

}  // namespace present
