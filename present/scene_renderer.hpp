#pragma once
// Draws a frame's SceneDraw with OpenGL 3.3: the sky gradient (or the camera's background),
// then one instanced draw per shape batch, lit by one directional light with ambient and
// faded into distance fog. Emissive parts are unlit and fog-free.

#include <array>
#include <string>

#include "present/scene_draw.hpp"
#include "present/letterbox.hpp"

namespace present {

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current GL context; false with `error` set when the shaders do not build.
    bool init(std::string& error);
    // Draws into the viewport; returns the number of GL draw calls issued.
    int draw(const SceneDraw& frame, const Viewport& viewport);

private:
    struct Mesh {
        unsigned vao = 0, vertices = 0, indices = 0, instances = 0;
        int index_count = 0;
        std::size_t instance_capacity = 0;
    };
    int draw_batch(Mesh& mesh, const std::vector<PartInstance>& parts);
    static void make_mesh(Mesh& mesh, engine::MeshShape shape, bool coarse);

    std::array<Mesh, kShapeCount> meshes_{}, coarse_{};
    unsigned program_ = 0, sky_program_ = 0, sky_vao_ = 0;
    int u_view_proj_ = -1, u_eye_ = -1, u_light_dir_ = -1, u_light_color_ = -1, u_ambient_ = -1, u_fog_ = -1,
        u_fog_color_ = -1, u_fog_range_ = -1;
    int u_sky_inv_ = -1, u_sky_top_ = -1, u_sky_horizon_ = -1;
};

}  // namespace present
