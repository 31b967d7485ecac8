#include "present/scene_renderer.hpp"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "present/meshes.hpp"
#include "present/gl.hpp"

namespace present {

namespace {
const char* kPartVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in mat4 i_model;
layout(location = 6) in mat3 i_normal;
layout(location = 9) in vec4 i_color;
layout(location = 10) in float i_emissive;
uniform mat4 u_view_proj;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out float v_emissive;
void main() {
    vec4 world = i_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = i_normal * a_normal;
    v_color = i_color;
    v_emissive = i_emissive;
    gl_Position = u_view_proj * world;
}
)";

const char* kPartFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in float v_emissive;
uniform vec3 u_eye;
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform int u_fog;
uniform vec3 u_fog_color;
uniform vec2 u_fog_range;
out vec4 o_color;
void main() {
    if (v_emissive > 0.5) {
        o_color = v_color;
        return;
    }
    vec3 n = normalize(v_normal);
    float diffuse = max(dot(n, -u_light_dir), 0.0);
    vec3 rgb = v_color.rgb * (u_ambient + u_light_color * diffuse);
    if (u_fog != 0) {
        float d = distance(v_world, u_eye);
        float f = clamp((u_fog_range.y - d) / (u_fog_range.y - u_fog_range.x), 0.0, 1.0);
        rgb = mix(u_fog_color, rgb, f);
    }
    o_color = vec4(rgb, v_color.a);
}
)";

// A full-screen triangle; each pixel looks up the sky by the direction of its view ray.
const char* kSkyVertex = R"(#version 330 core
out vec2 v_ndc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    v_ndc = p;
    gl_Position = vec4(p, 0.99999, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec2 v_ndc;
uniform mat4 u_inv_view_proj;
uniform vec3 u_top;
uniform vec3 u_horizon;
out vec4 o_color;
void main() {
    vec4 a = u_inv_view_proj * vec4(v_ndc, -1.0, 1.0);
    vec4 b = u_inv_view_proj * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float t = clamp(dir.y, 0.0, 1.0);
    o_color = vec4(mix(u_horizon, u_top, sqrt(t)), 1.0);
}
)";
}  // namespace

SceneRenderer::~SceneRenderer() {
    for (auto* set : {&meshes_, &coarse_})
        for (auto& m : *set) {
            if (m.vao) glDeleteVertexArrays(1, &m.vao);
            GLuint buffers[] = {m.vertices, m.indices, m.instances};
            glDeleteBuffers(3, buffers);
        }
    if (sky_vao_) glDeleteVertexArrays(1, &sky_vao_);
    if (program_) glDeleteProgram(program_);
    if (sky_program_) glDeleteProgram(sky_program_);
}

void SceneRenderer::make_mesh(Mesh& m, engine::MeshShape shape, bool coarse) {
    MeshData data = build_mesh(shape, coarse);
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(float)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glGenBuffers(1, &m.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.index_count = int(data.indices.size());

    glGenBuffers(1, &m.instances);
    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    const auto stride = GLsizei(sizeof(PartInstance));
    for (int col = 0; col < 4; ++col) {
        glEnableVertexAttribArray(GLuint(2 + col));
        glVertexAttribPointer(GLuint(2 + col), 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(PartInstance, model) + col * 4 * sizeof(float)));
        glVertexAttribDivisor(GLuint(2 + col), 1);
    }
    for (int col = 0; col < 3; ++col) {
        glEnableVertexAttribArray(GLuint(6 + col));
        glVertexAttribPointer(GLuint(6 + col), 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(PartInstance, normal) + col * 3 * sizeof(float)));
        glVertexAttribDivisor(GLuint(6 + col), 1);
    }
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PartInstance, color)));
    glVertexAttribDivisor(9, 1);
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PartInstance, emissive)));
    glVertexAttribDivisor(10, 1);
}

bool SceneRenderer::init(std::string& error) {
    program_ = build_program(kPartVertex, kPartFragment, error);
    if (!program_) return false;
    sky_program_ = build_program(kSkyVertex, kSkyFragment, error);
    if (!sky_program_) return false;
    u_view_proj_ = glGetUniformLocation(program_, "u_view_proj");
    u_eye_ = glGetUniformLocation(program_, "u_eye");
    u_light_dir_ = glGetUniformLocation(program_, "u_light_dir");
    u_light_color_ = glGetUniformLocation(program_, "u_light_color");
    u_ambient_ = glGetUniformLocation(program_, "u_ambient");
    u_fog_ = glGetUniformLocation(program_, "u_fog");
    u_fog_color_ = glGetUniformLocation(program_, "u_fog_color");
    u_fog_range_ = glGetUniformLocation(program_, "u_fog_range");
    u_sky_inv_ = glGetUniformLocation(sky_program_, "u_inv_view_proj");
    u_sky_top_ = glGetUniformLocation(sky_program_, "u_top");
    u_sky_horizon_ = glGetUniformLocation(sky_program_, "u_horizon");
    glGenVertexArrays(1, &sky_vao_);

    for (std::size_t s = 0; s < kShapeCount; ++s) {
        make_mesh(meshes_[s], engine::MeshShape(s), false);
        make_mesh(coarse_[s], engine::MeshShape(s), true);
    }
    glBindVertexArray(0);
    return true;
}

int SceneRenderer::draw_batch(Mesh& m, const std::vector<PartInstance>& parts) {
    if (parts.empty()) return 0;
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    std::size_t bytes = parts.size() * sizeof(PartInstance);
    if (bytes > m.instance_capacity) {
        m.instance_capacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.instance_capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), parts.data());
    glDrawElementsInstanced(GL_TRIANGLES, m.index_count, GL_UNSIGNED_INT, nullptr, GLsizei(parts.size()));
    return 1;
}

int SceneRenderer::draw(const SceneDraw& f, const Viewport& vp) {
    glViewport(vp.x, vp.y, vp.w, vp.h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.w, vp.h);
    glClearColor(f.background.x, f.background.y, f.background.z, 1);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    if (!f.has_camera) return 0;

    int calls = 0;
    engine::Mat4 view_proj = f.projection * f.view;
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The left-handed projection mirrors the winding seen on screen.
    glFrontFace(GL_CW);
    glUseProgram(program_);
    glUniformMatrix4fv(u_view_proj_, 1, GL_FALSE, glm::value_ptr(view_proj));
    glUniform3fv(u_eye_, 1, glm::value_ptr(f.eye));
    glUniform3fv(u_light_dir_, 1, glm::value_ptr(f.light_direction));
    glUniform3fv(u_light_color_, 1, glm::value_ptr(f.light_color));
    glUniform3fv(u_ambient_, 1, glm::value_ptr(f.ambient));
    glUniform1i(u_fog_, f.fog ? 1 : 0);
    glUniform3fv(u_fog_color_, 1, glm::value_ptr(f.fog_color));
    glUniform2f(u_fog_range_, f.fog_start, f.fog_end);
    // Big flat occluders first (floors, walls), so the depth test spares the pixels behind them.
    const engine::MeshShape order[] = {engine::MeshShape::plane, engine::MeshShape::box, engine::MeshShape::capsule,
                                       engine::MeshShape::cylinder, engine::MeshShape::sphere};
    for (engine::MeshShape s : order) {
        calls += draw_batch(meshes_[std::size_t(s)], f.batches[std::size_t(s)].opaque);
        calls += draw_batch(coarse_[std::size_t(s)], f.batches[std::size_t(s)].opaque_far);
    }

    if (f.sky) {
        // Last among the opaque: only where nothing else was drawn (depth still at the far plane).
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glUseProgram(sky_program_);
        engine::Mat4 inv = glm::inverse(view_proj);
        glUniformMatrix4fv(u_sky_inv_, 1, GL_FALSE, glm::value_ptr(inv));
        glUniform3fv(u_sky_top_, 1, glm::value_ptr(f.sky_top));
        glUniform3fv(u_sky_horizon_, 1, glm::value_ptr(f.sky_horizon));
        glBindVertexArray(sky_vao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++calls;
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glUseProgram(program_);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (std::size_t s = 0; s < kShapeCount; ++s) calls += draw_batch(meshes_[s], f.batches[s].translucent);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    return calls;
}

}  // namespace present
