#pragma once
// Draws a frame's SceneDraw with OpenGL 3.3, in passes:
//   1. the sun's shadow map (high quality): depth of every caster seen from the sun;
//   2. the gun in hand, on the nearest sliver of the depth range with a near plane of its own,
//      so it never sinks into a wall and hides the world's pixels before they are shaded;
//   3. the world: shape batches and models (one instanced draw per model; skinned models read
//      their bones from a uniform block), lit by the sun (shadowed at high quality, where a
//      flat-shaded model's light is worked out per corner), the sky and the ground's bounce,
//      textured at high quality, faded into distance fog; emissive parts unlit;
//   4. the sky (a gradient; at high quality with the sun's disc and glow and drifting clouds,
//      the broad glow and the clouds' light worked out on a grid over the screen, all but the
//      disc drawn at a quarter size each way beforehand and spread where the world leaves it
//      showing, the disc drawn whole round the sun);
//   5. translucent parts, then particles (blended, then glowing), then the muzzle's glow;
//   6. the screen's tints: a scope's circle, red with an arrow when hit, green when healed.
// Low quality is the plain picture: flat colours, no shadow pass, the sky's gradient, no
// particles.

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "present/letterbox.hpp"
#include "present/scene_draw.hpp"

namespace engine {
class Log;
}

namespace present {

class EffectSystem;

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current GL context; false with `error` set when the shaders (of `quality`, the
    // other's are made when first drawn with) do not build. The surfaces' textures come from
    // `content_dir` (missing ones are logged and drawn plain).
    bool init(std::string& error, const std::filesystem::path& content_dir = {}, engine::Log* log = nullptr,
              engine::Quality quality = engine::Quality::high);
    // Draws into the viewport; returns the number of GL draw calls issued. `seconds` moves the
    // clouds.
    int draw(const SceneDraw& frame, const Viewport& viewport, const EffectSystem* effects = nullptr, float seconds = 0);

    static constexpr int kShadowSize = kShadowMapSize;
    // The share of the depth range the gun in hand keeps in front of the world.
    static constexpr float kGunDepth = 1.0f / 256;

private:
    struct Mesh {
        unsigned vao = 0, vertices = 0, indices = 0, instances = 0;
        int index_count = 0;
        std::size_t instance_capacity = 0;
    };
    struct ModelMesh {
        std::weak_ptr<const engine::Model> model;
        unsigned vao = 0, vertices = 0, indices = 0, instances = 0;
        int index_count = 0;
        std::size_t instance_capacity = 0;
        std::uint64_t last_used = 0;
    };
    struct Program {
        unsigned id = 0;
        std::unordered_map<std::string, int> uniforms;
        int operator[](const char* name) const;
    };

    int draw_batch(Mesh& mesh, const std::vector<PartInstance>& parts);
    int draw_models(ModelMesh& mesh, const std::vector<ModelInstance>& instances);
    ModelMesh& model_mesh(const ModelBatch& batch);
    void release_unused_models();
    static void make_mesh(Mesh& mesh, engine::MeshShape shape, bool coarse);
    bool make_program(Program& p, const std::string& vertex, const std::string& fragment, std::string& error);
    void configure(Program& p);
    bool prepare(engine::Quality quality, std::string& error);
    bool lazy(Program& p, const char* vertex, const char* fragment, bool lit_fragment, bool skinned = false, bool flash = false);
    void set_world_uniforms(const Program& p, const SceneDraw& f, const engine::Mat4& view_proj, const EffectSystem* fx);
    int draw_skinned(ModelMesh& mesh, const std::vector<ModelInstance>& instances, const SceneDraw& frame, const Program& p);
    int shadow_pass(const SceneDraw& f);
    int particle_pass(const std::vector<struct ParticleInstance>& list, bool glow, const engine::Mat4& view_proj,
                      const engine::Mat4& view);
    int overlay_pass(const SceneDraw& f, const EffectSystem* fx, const Viewport& vp);
    static void set_sky_view(const Program& sky, const SceneDraw& f, const engine::Mat4& view);
    int draw_high_sky(const SceneDraw& f, const engine::Mat4& view, float seconds, bool disc);
    // Draws the high sky, without the sun's disc, into sky_color_; false where it cannot (the
    // sky is then drawn at full size).
    bool reduced_sky_pass(const SceneDraw& f, const engine::Mat4& view, const Viewport& vp, float seconds);
    // The screen rectangle (x, y, width, height) round the sun's disc; false when it is off screen.
    bool sun_rect(const SceneDraw& f, const engine::Mat4& view, const Viewport& vp, int rect[4]) const;

    std::array<Mesh, kShapeCount> meshes_{}, coarse_{};
    std::unordered_map<const engine::Model*, ModelMesh> model_meshes_;
    Program part_, model_, skinned_, flash_part_, flash_model_, flash_skinned_, plain_part_, plain_model_, plain_skinned_, shadow_part_, shadow_model_, shadow_skinned_, sky_, plain_sky_, particle_, overlay_;
    unsigned sky_vao_ = 0, particle_vao_ = 0, particle_quad_ = 0, particle_instances_ = 0;
    std::size_t particle_capacity_ = 0;
    unsigned surfaces_ = 0, clouds_ = 0, bones_ = 0, shadow_fbo_ = 0, shadow_depth_ = 0;
    // The high sky's grid over the screen (cells of 80 pixels at 1280 x 720).
    static constexpr int kSkyColumns = 16, kSkyRows = 9;
    unsigned sky_grid_vao_ = 0, sky_grid_ = 0;
    // The high sky's gradient, clouds and glow change slowly across the screen: drawn at a
    // quarter of the picture's size each way and spread over it.
    static constexpr int kSkyReduction = 4;
    Program sky_spread_;
    unsigned sky_fbo_ = 0, sky_color_ = 0;
    int sky_width_ = 0, sky_height_ = 0;
    bool sky_failed_ = false;
    int bone_rows_ = 1024;
    std::vector<ModelInstance> chunk_;
    std::vector<std::pair<float, std::size_t>> order_;
    std::vector<float> rows_;
    std::array<float, 32> surface_gain_{};
    std::uint64_t frame_ = 0;
    std::filesystem::path content_dir_;
    engine::Log* log_ = nullptr;
    bool high_ready_ = false, plain_ready_ = false, prepare_reported_ = false, lazy_failed_ = false, flash_failed_ = false;
    std::string prepare_error_;
};

}  // namespace present
