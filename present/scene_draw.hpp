#pragma once
// The 3D draw data of one frame, gathered from the loaded scene without touching GL: every
// enabled mesh part and model of every active object that lies in the main camera's view,
// batched (one instanced draw per shape and kind, one per model), with the bones of the
// skinned ones, the casters of the sun's shadow, the gun in hand apart, and the scene's light,
// sky and fog. Parts that are small on screen go to a coarse-mesh batch. Buffers are kept
// between frames, so a steady frame allocates nothing.

#include <array>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/game_object.hpp"  // the engine headers below need it complete
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/model.hpp"
#include "engine/render/quality.hpp"
#include "engine/transform.hpp"

namespace engine {
class Runtime;
class TrailEmitter;
class PictureStage;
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
    std::vector<PartInstance> shadow;       // casters of the sun's shadow
};

inline constexpr std::size_t kShapeCount = 5;

// One object showing a model, as the GPU reads it.
struct ModelInstance {
    float model[16];
    float tint[4];
    float palette;  // skinned models: the row of this instance's bones
    float pad[3];
};

struct ModelBatch {
    std::weak_ptr<const engine::Model> model;
    bool skinned = false;
    std::vector<ModelInstance> visible;       // in view
    std::vector<ModelInstance> first_person;  // the gun in hand
    std::vector<ModelInstance> shadow;        // casters of the sun's shadow
    float nearest = 0;  // the visible instance nearest the camera: its distance to the model's edge
    bool empty() const { return visible.empty() && first_person.empty() && shadow.empty(); }
};

// A trail's source this frame (for the effect system).
struct TrailSource {
    engine::Vec3 position{0};
    const engine::TrailEmitter* emitter = nullptr;
};

// The sun's shadow map's side, in texels.
inline constexpr int kShadowMapSize = 1024;

// Bone rows per palette: three per bone (the rows of its 3 x 4 matrix).
inline constexpr int kPaletteWidth = 3 * 24;

class SceneDraw {
public:
    // Gathers the frame for a viewport of the given aspect (width / height). Low quality
    // gathers no shadow casters.
    void build(const engine::Runtime& runtime, float aspect, engine::Quality quality = engine::Quality::high);
    // Gathers `root` and everything below it, active or not (a set being photographed), seen
    // from `eye` towards `target`, with the light and sky found in it.
    void build_set(const engine::GameObject& root, engine::Vec3 eye, engine::Vec3 target, float field_of_view, float aspect,
                   engine::Vec4 background, engine::Quality quality = engine::Quality::high);

    bool has_camera = false;
    engine::Mat4 view{1}, projection{1};
    engine::Vec3 eye{0};
    float field_of_view = 60;
    float aspect = 16.0f / 9.0f;
    engine::Vec4 background{0.35f, 0.55f, 0.85f, 1};
    bool scope_view = false;
    engine::Quality quality = engine::Quality::high;
    bool sky = false;  // a sky gradient replaces the background colour
    engine::Vec3 sky_top{0}, sky_horizon{0};
    float cloud_cover = 0.35f;
    engine::Vec3 ambient{0.35f, 0.38f, 0.42f};
    engine::Vec3 ground_bounce{0.2f};
    engine::Vec3 light_direction{0.3f, -1, 0.4f};  // the way the light shines, unit length
    engine::Vec3 light_color{1, 0.97f, 0.9f};
    bool fog = false;
    engine::Vec3 fog_color{0};
    float fog_start = 0, fog_end = 1;

    // The sun's shadow: drawn when `shadows`; `shadow_view_proj` maps world points into it.
    bool shadows = false;
    engine::Mat4 shadow_view_proj{1};
    engine::Vec3 shadow_centre{0};
    float shadow_radius = 36;

    std::array<ShapeBatch, kShapeCount> batches;
    std::vector<ModelBatch> models;  // only the first `model_batches` are in use
    std::size_t model_batches = 0;
    std::vector<float> palettes;     // kPaletteWidth x 4 floats per palette
    std::size_t palette_count = 0;
    std::vector<TrailSource> trails;
    std::vector<const engine::PictureStage*> stages;  // pictures to be taken (valid this frame)

    std::size_t part_count() const;
    std::size_t model_instance_count() const;
    std::size_t culled = 0;  // parts and models outside the view this frame
    // Instanced draws this frame needs (one per non-empty batch list).
    std::size_t batch_count() const;

private:
    struct View;
    void begin(float aspect, engine::Quality quality);
    void find_light(const engine::GameObject& object, bool& light_found, bool& settings_found, bool& light_shadows);
    void finish_light(bool light_found, bool light_shadows, engine::Vec3 forward);
    void take(const engine::GameObject& object, const View& view);
    ModelBatch& batch_for(const engine::ModelPtr& model);
    void fit_shadow(const engine::Vec3& forward);
    std::unordered_map<const engine::Model*, std::size_t> model_index_;
};

}  // namespace present
