/*
 * Draws one view of a 3D scene with OpenGL 3.3 and counts the draw calls it took. init() runs once
 * with the GL context current and builds the meshes and the first quality's shaders; after that
 * draw() is the frame's entry. A frame goes shadow map, small sky, gun in hand, models, shapes,
 * sky, translucent shapes, particles, then screen tints, and each step relies on the depth, blend
 * and culling state left by the one before. The programs share fixed texture units (0 surfaces, 1
 * shadow map, 2 clouds, 3 small sky) and uniform block binding 0 for bones. Shaders and model
 * buffers are made when first needed, and frame_ times the release of model buffers.
 */
#include "present/scene_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/log.hpp"
#include "present/effect_system.hpp"
#include "present/gl.hpp"
#include "present/meshes.hpp"
#include "present/surface_textures.hpp"

namespace present {

namespace {

// --- shared lighting, in every lit shader ---
const char* kLighting = R"(
uniform vec3 u_eye;
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_ground;
uniform int u_fog;
uniform vec3 u_fog_color;
uniform int u_shadows;
uniform sampler2DShadow u_shadow_map;
uniform vec4 u_flash;
#ifdef PLAIN
vec3 lighting(vec3 n, vec3 world, vec3 c) { return u_ambient + u_light_color * max(dot(n, -u_light_dir), 0.0); }
#else
// How much of the sun reaches a point: `c` is its place in the shadow map (the vertex
// shader's, the sun's view being flat). Towards the map's edge the shadows fade out.
float sunlit(vec3 c) {
    if (u_shadows == 0 || !(c.x > 0.0 && c.x < 1.0 && c.y > 0.0 && c.y < 1.0 && c.z < 1.0)) return 1.0;
    float lit = texture(u_shadow_map, vec3(c.xy, c.z - 0.0008));
    vec2 e = abs(c.xy - 0.5) * 2.0;
    return mix(lit, 1.0, smoothstep(0.8, 1.0, max(e.x, e.y)));
}
vec3 lighting(vec3 n, vec3 world, vec3 c) {
    float sun = max(dot(n, -u_light_dir), 0.0);
    if (sun > 0.0) sun *= sunlit(c);
    vec3 light = mix(u_ground, u_ambient, n.y * 0.5 + 0.5) + u_light_color * sun;
#ifdef FLASH
    // Only the frames of a shot pay for the muzzle's light (the software renderer would work
    // out a branch not taken for every pixel).
    vec3 d = u_flash.xyz - world;
    float k = u_flash.w * max(0.0, 1.0 - dot(d, d) / 49.0) * (0.35 + 0.65 * max(dot(n, normalize(d)), 0.0));
    light += vec3(1.0, 0.72, 0.38) * k;
#endif
    return light;
}
#endif
// `f`: how clear of fog the point is, by its depth along the view (the vertex shader's: an
// affine measure interpolates exactly across a face however large, and saves a root per pixel).
vec3 fogged(vec3 rgb, float f) {
    if (u_fog == 0) return rgb;
    return mix(u_fog_color, rgb, clamp(f, 0.0, 1.0));
}
)";

// --- the simple shapes ---
const char* kPartVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in mat4 i_model;
layout(location = 6) in mat3 i_normal;
layout(location = 9) in vec4 i_color;
layout(location = 10) in float i_emissive;
uniform mat4 u_view_proj;
uniform mat4 u_shadow_matrix;
uniform vec4 u_fog_plane;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out float v_emissive;
out vec3 v_shadow;
out float v_fog;
void main() {
    vec4 world = i_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_fog = dot(u_fog_plane, world);
    v_shadow = (u_shadow_matrix * world).xyz * 0.5 + 0.5;
    v_normal = i_normal * a_normal;
    v_color = i_color;
    v_emissive = i_emissive;
    gl_Position = u_view_proj * world;
}
)";

// An instance with emissive above 0.5 keeps its colour as given, past both the lighting and the
// fog. The value is set per instance, so a shape is wholly lit or wholly glowing.
const char* kPartFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in float v_emissive;
in vec3 v_shadow;
in float v_fog;
out vec4 o_color;
void main() {
    if (v_emissive > 0.5) {
        o_color = v_color;
        return;
    }
    vec3 rgb = v_color.rgb * lighting(normalize(v_normal), v_world, v_shadow);
    o_color = vec4(fogged(rgb, v_fog), v_color.a);
}
)";

// --- models, rigid and skinned (SKINNED) ---
const char* kModelVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in uvec2 a_bone_surface;
layout(location = 4) in mat4 i_model;
layout(location = 8) in vec4 i_tint;
layout(location = 9) in float i_palette;
uniform mat4 u_view_proj;
#ifdef SKINNED
// Each instance's bones: three rows (of a 3 x 4 matrix) per bone, `u_bone_stride` rows apart.
layout(std140) uniform Bones {
    vec4 u_bone_rows[BONE_ROWS];
};
uniform int u_bone_stride;
#endif
uniform float u_surface_scale[16];
uniform float u_surface_gain[16];
uniform int u_textured;
uniform mat4 u_shadow_matrix;
uniform vec4 u_fog_plane;
#ifdef VERTEX_LIT
// The sun's and the sky's light, worked out at the corners instead of for every pixel: exact
// on the models' flat faces (a face's corners share its normal), smooth shading between the
// corners on their round solids (cylinders, cones and spheres).
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_ground;
out vec3 v_sky_light;
out vec3 v_sun_light;
#endif
out vec3 v_world;
out vec3 v_normal;
out vec3 v_color;
out vec2 v_uv;
out vec3 v_shadow;
out float v_fog;
flat out int v_surface;
void main() {
    vec4 p = vec4(a_position, 1.0);
    vec3 n = a_normal;
#ifdef SKINNED
    int b = int(i_palette + 0.5) * u_bone_stride + int(a_bone_surface.x) * 3;
    mat4 bone = transpose(mat4(u_bone_rows[b], u_bone_rows[b + 1], u_bone_rows[b + 2], vec4(0.0, 0.0, 0.0, 1.0)));
    p = bone * p;
    n = mat3(bone) * n;
#endif
    vec4 world = i_model * p;
    v_world = world.xyz;
    v_fog = dot(u_fog_plane, world);
    v_shadow = (u_shadow_matrix * world).xyz * 0.5 + 0.5;
    v_normal = mat3(i_model) * n;
    v_surface = int(a_bone_surface.y);
    // A texture's brightness gain is the same all over a face: folded into its colour here.
    float gain = (u_textured != 0 && v_surface != 0) ? u_surface_gain[v_surface] : 1.0;
    v_color = a_color.rgb * mix(vec3(1.0), i_tint.rgb, a_color.a) * gain;
    // Box mapping in the model's own metres: the face's main axis picks the plane.
    vec3 scale = vec3(length(i_model[0].xyz), length(i_model[1].xyz), length(i_model[2].xyz));
    vec3 q = a_position * scale;
    vec3 an = abs(a_normal);
    vec2 uv = (an.x > an.y && an.x > an.z) ? q.zy : ((an.y > an.z) ? q.xz : q.xy);
    v_uv = uv / u_surface_scale[v_surface];
#ifdef VERTEX_LIT
    vec3 nw = normalize(v_normal);
    v_sky_light = v_color * mix(u_ground, u_ambient, nw.y * 0.5 + 0.5);
    v_sun_light = v_color * u_light_color * max(dot(nw, -u_light_dir), 0.0);
#endif
    gl_Position = u_view_proj * world;
}
)";

// With VERTEX_LIT the light arrives already multiplied by the colour, in two parts, because only
// the sun's part may be dimmed by the shadow map. Without it lighting() runs per pixel, which the
// flash shaders need as the muzzle's light changes across a face. Surface 0 means no texture, and
// PLAIN leaves the texture lookup out altogether.
const char* kModelFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec3 v_color;
in vec2 v_uv;
in vec3 v_shadow;
in float v_fog;
flat in int v_surface;
uniform int u_textured;
uniform sampler2DArray u_surfaces;
#ifdef VERTEX_LIT
in vec3 v_sky_light;
in vec3 v_sun_light;
#endif
out vec4 o_color;
void main() {
#ifdef VERTEX_LIT
    vec3 texel = vec3(1.0);
    if (u_textured != 0 && v_surface != 0) texel = texture(u_surfaces, vec3(v_uv, float(v_surface))).rgb;
    vec3 rgb = texel * (v_sky_light + v_sun_light * sunlit(v_shadow));
#else
    vec3 albedo = v_color;
#ifndef PLAIN
    if (u_textured != 0 && v_surface != 0)
        albedo *= texture(u_surfaces, vec3(v_uv, float(v_surface))).rgb;
#endif
    vec3 rgb = albedo * lighting(normalize(v_normal), v_world, v_shadow);
#endif
    o_color = vec4(fogged(rgb, v_fog), 1.0);
}
)";

// The shadow map has no colour attachment, so there is nothing to write: the rasteriser stores the
// depth by itself.
const char* kDepthFragment = R"(
void main() {}
)";

// A full-screen triangle; each pixel looks up the sky by the direction of its view ray (in the
// view's space the ray is linear across the screen, so the vertices can work it out).
const char* kSkyVertex = R"(
uniform mat3 u_view_turn;
uniform vec2 u_view_tan;
out vec3 v_dir;
out vec2 v_screen;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    v_dir = u_view_turn * vec3(p * u_view_tan, 1.0);
    v_screen = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.99999, 1.0);
}
)";

// Low quality's sky: the gradient alone.
const char* kPlainSkyFragment = R"(
in vec3 v_dir;
uniform vec3 u_top;
uniform vec3 u_horizon;
out vec4 o_color;
void main() {
    float t = clamp(normalize(v_dir).y, 0.0, 1.0);
    o_color = vec4(mix(u_horizon, u_top, sqrt(t)), 1.0);
}
)";

// High quality's sky: the gradient, drifting clouds and the sun's disc and glow. A grid over
// the screen works out the broad glow and the clouds' light at its corners, leaving each pixel
// what changes fast (the gradient and the clouds near the horizon, the sun's narrow disc): a sky
// is about half the picture, and the software renderer pays for every sum per pixel.
const char* kSkyGridVertex = R"(
uniform mat3 u_view_turn;
uniform vec2 u_view_tan;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform ivec2 u_cells;
out vec3 v_dir;
out vec3 v_cloud;
out vec3 v_glow;
void main() {
    int across = u_cells.x + 1;
    vec2 p = vec2(float(gl_VertexID % across) / float(u_cells.x), float(gl_VertexID / across) / float(u_cells.y)) * 2.0 - 1.0;
    v_dir = u_view_turn * vec3(p * u_view_tan, 1.0);
    float sd = max(dot(normalize(v_dir), u_sun_dir), 0.0);
    // sd^12 by squaring.
    float s2 = sd * sd, s4 = s2 * s2, s12 = s4 * s4 * s4;
    v_glow = u_sun_color * s12 * 0.16;
    v_cloud = mix(vec3(0.68, 0.7, 0.75), vec3(1.0, 0.99, 0.97), 0.35 + 0.65 * sd) * (0.6 + 0.4 * u_sun_color);
    gl_Position = vec4(p, 0.99999, 1.0);
}
)";

// The 0.12 added to `up` keeps the cloud coordinates finite at the horizon, where a level ray
// reaches 1 / 0.12 * 0.16 = 1.33 repeats out. The cover sets a threshold on the cloud texture: at
// 0.3 a texel starts to show above 0.7, and at 0 the threshold is 1.0, which no texel exceeds, so
// the sky is clear. u_disc at 0 leaves the sun's sharp disc out but keeps its broad glow.
const char* kSkyFragment = R"(
in vec3 v_dir;
in vec3 v_cloud;
in vec3 v_glow;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform float u_cover;
uniform vec2 u_drift;
uniform sampler2D u_clouds;
uniform float u_disc;
out vec4 o_color;
void main() {
    vec3 dir = v_dir * inversesqrt(dot(v_dir, v_dir));
    float up = max(dir.y, 0.0);
    vec3 col = mix(u_horizon, u_top, sqrt(min(up, 1.0)));
    // Clouds on a far ceiling: flatter and denser towards the horizon, gone below it.
    vec2 uv = dir.xz / (up + 0.12) * 0.16 + u_drift;
    float cover = smoothstep(1.0 - u_cover, 1.0 - u_cover + 0.4, texture(u_clouds, uv).r) * smoothstep(0.0, 0.1, dir.y);
    col = mix(col, v_cloud, cover * 0.92);
    float sd = dot(dir, u_sun_dir);
    col += u_sun_color * (smoothstep(0.99975, 0.99992, sd) * 5.0 * (1.0 - cover * 0.85) * u_disc) + v_glow;
    o_color = vec4(col, 1.0);
}
)";

// The high sky, drawn small, spread over the picture (with kSkyVertex).
const char* kSkySpreadFragment = R"(
in vec2 v_screen;
uniform sampler2D u_sky;
out vec4 o_color;
void main() {
    o_color = texture(u_sky, v_screen);
}
)";

// Soft round sprites and streaks facing the camera.
const char* kParticleVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_position_size;
layout(location = 2) in vec4 i_color;
layout(location = 3) in vec4 i_axis_length;
uniform mat4 u_view_proj;
uniform vec3 u_eye;
uniform vec3 u_right;
uniform vec3 u_up;
out vec2 v_uv;
out vec4 v_color;
out float v_streak;
void main() {
    vec3 c = i_position_size.xyz;
    float s = i_position_size.w;
    vec3 p;
    if (i_axis_length.w > 0.0) {
        vec3 ax = i_axis_length.xyz;
        vec3 side = cross(ax, c - u_eye);
        side = length(side) > 1e-5 ? normalize(side) : u_right;
        p = c + side * a_corner.x * s - ax * (a_corner.y * 0.5 + 0.5) * i_axis_length.w;
        v_streak = 1.0;
    } else {
        p = c + (u_right * a_corner.x + u_up * a_corner.y) * s;
        v_streak = 0.0;
    }
    v_uv = a_corner;
    v_color = i_color;
    gl_Position = u_view_proj * vec4(p, 1.0);
}
)";

// The opacity falls from the middle outwards, 0.5 at half the radius. A streak fades across its
// width instead, and over the last third towards both ends. The glowing form multiplies the colour
// by its opacity here because particle_pass() then simply adds it to the picture.
const char* kParticleFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_streak;
uniform int u_glow;
out vec4 o_color;
void main() {
    float r = v_streak > 0.5 ? abs(v_uv.x) : length(v_uv);
    float a = clamp(1.0 - r, 0.0, 1.0);
    a = a * a * (3.0 - 2.0 * a);
    if (v_streak > 0.5) a *= clamp((1.0 - abs(v_uv.y)) * 3.0, 0.0, 1.0);
    if (a <= 0.002) discard;
    if (u_glow != 0) o_color = vec4(v_color.rgb * v_color.a * a, 1.0);
    else o_color = vec4(v_color.rgb, v_color.a * a);
}
)";

// The screen's tints, a scope's view and the hit arrow, over the whole picture.
const char* kOverlayFragment = R"(
uniform vec4 u_view;
uniform int u_scope;
uniform float u_hit;
uniform float u_hit_angle;
uniform int u_arrow;
uniform float u_heal;
uniform float u_blast;
uniform float u_finale;
out vec4 o_color;
// Layers laid one over the other, kept premultiplied.
vec4 over(vec4 below, vec3 rgb, float a) { return vec4(rgb * a, a) + below * (1.0 - a); }
void main() {
    vec2 p = (gl_FragCoord.xy - u_view.xy) / u_view.w - vec2(0.5 * u_view.z / u_view.w, 0.5);
    float r = length(p);
    vec4 c = vec4(0.0);
    if (u_scope != 0) {
        float ring = 0.45;
        float line = (abs(p.x) < 0.0012 || abs(p.y) < 0.0012) ? 0.9 : 0.0;
        float thick = ((abs(p.x) < 0.004 && abs(p.y) > 0.12) || (abs(p.y) < 0.004 && abs(p.x) > 0.12)) ? 0.9 : 0.0;
        float edge = smoothstep(ring - 0.03, ring, r) * 0.85;
        c = over(c, vec3(0.0), r > ring ? 1.0 : max(max(line, thick), edge));
    }
    float v = smoothstep(0.22, 0.85, length(p * vec2(0.75, 1.0)));
    if (u_hit > 0.0) c = over(c, vec3(0.75, 0.02, 0.0), v * u_hit * 0.75);
    if (u_hit > 0.0 && u_arrow != 0) {
        // The arrow at the edge of a ring round the crosshair, pointing where the shot came from.
        float ang = radians(u_hit_angle);
        vec2 d = vec2(sin(ang), cos(ang));
        vec2 q = vec2(dot(p, vec2(d.y, -d.x)), dot(p, d)) - vec2(0.0, 0.27);
        float body = step(abs(q.x), 0.04 - (q.y + 0.04) * 0.9) * step(-0.04, q.y) * step(q.y, 0.045);
        c = over(c, vec3(1.0, 0.12, 0.05), body * clamp(u_hit * 1.6, 0.0, 1.0) * 0.9);
    }
    if (u_heal > 0.0) c = over(c, vec3(0.2, 0.95, 0.35), v * u_heal * 0.55);
    if (u_blast > 0.0) c = over(c, vec3(1.0, 0.9, 0.7), u_blast * 0.45);
    // The last kill: a white flash, brief because it fades as its square.
    if (u_finale > 0.0) c = over(c, vec3(1.0, 0.98, 0.92), u_finale * u_finale * 0.7);
    if (c.a <= 0.001) discard;
    o_color = c;
}
)";

// Rows of bones one draw can hold (a uniform block of 64 KB, the most a software GL offers and
// far more than the 16 KB every GL 3.3 must).
int scene_renderer_bone_rows = 1024;

// Puts a shader's source together. `skinned` reads scene_renderer_bone_rows at the time of the
// call, so init() has to set that before any skinned shader is built. `vertex_lit` must be given
// to both stages of a program or to neither, since the fragment stage reads outputs the vertex
// stage has only under that define.
std::string with_header(const char* body, bool lit, bool skinned = false, bool plain = false, bool flash = false,
                        bool vertex_lit = false) {
    // GLSL wants the #version line ahead of everything else, so the defines can only follow it.
    std::string s = "#version 330 core\n";
    if (vertex_lit) s += "#define VERTEX_LIT 1\n";
    if (skinned) s += "#define SKINNED 1\n#define BONE_ROWS " + std::to_string(scene_renderer_bone_rows) + "\n";
    if (plain) s += "#define PLAIN 1\n";
    if (flash) s += "#define FLASH 1\n";
    // After the defines, because the PLAIN and FLASH branches inside the lighting text are chosen
    // by what is defined at this point.
    if (lit) s += kLighting;
    s += body;
    return s;
}

// Metres per repeat of each surface's texture (engine::Surface order).
constexpr float kSurfaceScale[] = {1, 3, 4, 5, 4, 3, 2, 1.25f, 1, 0.8f, 0.3f, 1, 2, 2, 1.26f, 3};
// The table has 16 entries, which is also the length of u_surface_scale and u_surface_gain in the
// model shader and of the loop in configure(). Another surface means lengthening all of them
// together.
static_assert(std::size(kSurfaceScale) == engine::kSurfaceCount);

}  // namespace

// A uniform the program does not have gives -1, a location GL ignores silently. That lets
// set_world_uniforms() set the same list on every shader variant without asking which of them kept
// what.
int SceneRenderer::Program::operator[](const char* name) const {
    auto it = uniforms.find(name);
    return it == uniforms.end() ? -1 : it->second;
}

// Builds the program and notes where each of its active uniforms lives, so that drawing looks
// names up in a map and does not ask the driver. On failure p.id is 0, the value lazy() reads as
// not built yet.
bool SceneRenderer::make_program(Program& p, const std::string& vertex, const std::string& fragment, std::string& error) {
    p.id = build_program(vertex.c_str(), fragment.c_str(), error);
    if (!p.id) return false;
    GLint count = 0;
    glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        // GL cuts a longer name to fit, and a cut name would not be found by operator[]: uniform
        // names have to stay within 127 characters.
        char name[128];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p.id, GLuint(i), sizeof name, &len, &size, &type, name);
        std::string n(name, std::size_t(len));
        // GL lists an array as "u_surface_scale[0]"; cut at the bracket it is found under its
        // plain name, whose location is that of the first element. Members of the Bones block are
        // listed too, and get -1 because a block's members have no location.
        if (auto b = n.find('['); b != std::string::npos) n.resize(b);
        p.uniforms[n] = glGetUniformLocation(p.id, n.c_str());
    }
    return true;
}

// The GL context that made these objects must be current. GL's delete calls skip the name 0, so
// what a session never made, such as the shadow map when it kept to low quality, can stay in the
// lists.
SceneRenderer::~SceneRenderer() {
    for (auto* set : {&meshes_, &coarse_})
        for (auto& m : *set) {
            if (m.vao) glDeleteVertexArrays(1, &m.vao);
            GLuint buffers[] = {m.vertices, m.indices, m.instances};
            glDeleteBuffers(3, buffers);
        }
    for (auto& [key, m] : model_meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        GLuint buffers[] = {m.vertices, m.indices, m.instances};
        glDeleteBuffers(3, buffers);
    }
    GLuint buffers[] = {particle_quad_, particle_instances_};
    glDeleteBuffers(2, buffers);
    GLuint arrays[] = {sky_vao_, particle_vao_};
    glDeleteVertexArrays(2, arrays);
    GLuint textures[] = {surfaces_, shadow_depth_, clouds_};
    glDeleteTextures(3, textures);
    if (sky_grid_) glDeleteBuffers(1, &sky_grid_);
    if (sky_grid_vao_) glDeleteVertexArrays(1, &sky_grid_vao_);
    if (bones_) glDeleteBuffers(1, &bones_);
    if (shadow_fbo_) glDeleteFramebuffers(1, &shadow_fbo_);
    if (sky_fbo_) glDeleteFramebuffers(1, &sky_fbo_);
    if (sky_color_) glDeleteTextures(1, &sky_color_);
    for (Program* p : {&sky_spread_, &part_, &model_, &skinned_, &flash_part_, &flash_model_, &flash_skinned_, &plain_part_, &plain_model_, &plain_skinned_, &shadow_part_, &shadow_model_,
                       &shadow_skinned_, &sky_, &plain_sky_, &particle_, &overlay_})
        if (p->id) glDeleteProgram(p->id);
}

// Records the whole vertex layout in the mesh's vertex array, so that draw_batch() needs only to
// bind it. The locations here must match the layout lines of kPartVertex. The instance buffer gets
// no storage yet: draw_batch() sizes it at the first draw.
void SceneRenderer::make_mesh(Mesh& m, engine::MeshShape shape, bool coarse) {
    MeshData data = build_mesh(shape, coarse);
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(float)), data.vertices.data(),
                 GL_STATIC_DRAW);
    // Six floats a vertex: the position, then the normal 12 bytes in.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glGenBuffers(1, &m.indices);
    // The index buffer's binding belongs to the vertex array bound at the moment, so this has to
    // come after glBindVertexArray.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.index_count = int(data.indices.size());

    glGenBuffers(1, &m.instances);
    // Each attribute pointer keeps the buffer bound to GL_ARRAY_BUFFER when it is set. The binding
    // changes here from the vertices to the instances, and the pointers below follow the new one.
    // They stay valid when draw_batch() gives the same buffer larger storage.
    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    const auto stride = GLsizei(sizeof(PartInstance));
    // A mat4 attribute fills four locations, one per column, here 2 to 5. Column 2, for example,
    // is location 4 and starts 2 * 16 = 32 bytes into `model`. The divisor of 1 moves on once per
    // instance instead of once per vertex.
    for (int col = 0; col < 4; ++col) {
        glEnableVertexAttribArray(GLuint(2 + col));
        glVertexAttribPointer(GLuint(2 + col), 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(PartInstance, model) + col * 4 * sizeof(float)));
        glVertexAttribDivisor(GLuint(2 + col), 1);
    }
    // The normal's mat3 takes locations 6 to 8, with columns 12 bytes apart, so
    // PartInstance::normal must hold its nine floats without padding between columns.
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

// Gives the GL buffers of a batch's model, uploading them when the model is first met. The model
// must still be alive, as its vertices are read through the pointer: callers skip batches whose
// model has expired. A model changed in place keeps its old buffers, so new contents need a new
// model object.
SceneRenderer::ModelMesh& SceneRenderer::model_mesh(const ModelBatch& batch) {
    engine::ModelPtr model = batch.model.lock();
    ModelMesh& m = model_meshes_[model.get()];
    m.last_used = frame_;
    // The map's key is only an address, and a new model may be given the address of one that is
    // gone. Two pointers share an owner when neither orders before the other; the stored weak
    // pointer keeps the old owner's record alive, so a newcomer at the same address compares as
    // different and is uploaded again.
    bool same = m.vao && !m.model.owner_before(model) && !model.owner_before(m.model);
    if (same) return m;
    // An entry whose address was taken over by another model keeps its GL objects, and only their
    // contents are replaced below.
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vertices);
        glGenBuffers(1, &m.indices);
        glGenBuffers(1, &m.instances);
    }
    m.model = model;
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(model->vertices.size() * sizeof(engine::ModelVertex)), model->vertices.data(),
                 GL_STATIC_DRAW);
    const auto vs = GLsizei(sizeof(engine::ModelVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vs, reinterpret_cast<void*>(offsetof(engine::ModelVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, vs, reinterpret_cast<void*>(offsetof(engine::ModelVertex, normal)));
    glEnableVertexAttribArray(2);
    // The bytes are scaled to 0 to 1. The fourth is not opacity: the shader takes it as the share
    // of the instance's tint, so at 0 a vertex keeps its own colour and at 255 it is multiplied by
    // the tint in full.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, vs, reinterpret_cast<void*>(offsetof(engine::ModelVertex, color)));
    glEnableVertexAttribArray(3);
    // The integer form of the call, because the shader reads a uvec2; the ordinary one would hand
    // over floats. It takes two bytes starting at `bone`, the second being the surface's number,
    // so the two must stay side by side in ModelVertex.
    glVertexAttribIPointer(3, 2, GL_UNSIGNED_BYTE, vs, reinterpret_cast<void*>(offsetof(engine::ModelVertex, bone)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(model->indices.size() * sizeof(std::uint32_t)), model->indices.data(),
                 GL_STATIC_DRAW);
    m.index_count = int(model->indices.size());
    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    // Zero makes draw_models() give the instance buffer fresh storage at the next draw.
    m.instance_capacity = 0;
    const auto is = GLsizei(sizeof(ModelInstance));
    // Locations 4 to 9 are those of kModelVertex, not the shapes' 2 to 10: a model's vertex array
    // works only with the model shaders.
    for (int col = 0; col < 4; ++col) {
        glEnableVertexAttribArray(GLuint(4 + col));
        glVertexAttribPointer(GLuint(4 + col), 4, GL_FLOAT, GL_FALSE, is,
                              reinterpret_cast<void*>(offsetof(ModelInstance, model) + col * 4 * sizeof(float)));
        glVertexAttribDivisor(GLuint(4 + col), 1);
    }
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, is, reinterpret_cast<void*>(offsetof(ModelInstance, tint)));
    glVertexAttribDivisor(8, 1);
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 1, GL_FLOAT, GL_FALSE, is, reinterpret_cast<void*>(offsetof(ModelInstance, palette)));
    glVertexAttribDivisor(9, 1);
    return m;
}

void SceneRenderer::release_unused_models() {
    // Models of scenes long gone: their buffers go after a few seconds unused.
    for (auto it = model_meshes_.begin(); it != model_meshes_.end();) {
        ModelMesh& m = it->second;
        // Both conditions count: a living model keeps its buffers however long it is out of sight,
        // and a dead one waits out 300 frames. draw() asks on every 120th frame, so a model last
        // drawn in frame 1000 goes at frame 1320, the first multiple of 120 more than 300 frames
        // later.
        if (frame_ - m.last_used > 300 && m.model.expired()) {
            glDeleteVertexArrays(1, &m.vao);
            GLuint buffers[] = {m.vertices, m.indices, m.instances};
            glDeleteBuffers(3, buffers);
            it = model_meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Sets the uniforms that stay the same for the program's life; GL keeps them with the program, so
// once is enough. surface_gain_ is copied here, which is why prepare() loads the images before it
// configures the high programs. It leaves no program in use, so callers bind theirs afterwards.
void SceneRenderer::configure(Program& p) {
    glUseProgram(p.id);
    if (p["u_surfaces"] >= 0) glUniform1i(p["u_surfaces"], 0);
    // Samplers of different types may not share a texture unit within one draw, and all start at
    // unit 0. Without this line the shadow map would collide with the surface array and the draws
    // would fail.
    if (p["u_shadow_map"] >= 0) glUniform1i(p["u_shadow_map"], 1);
    float scale[16], gain[16];
    for (int i = 0; i < 16; ++i) {
        // The shader divides by the scale, so an entry beyond the known surfaces gets 1 and not 0.
        scale[i] = i < int(engine::kSurfaceCount) ? kSurfaceScale[i] : 1.0f;
        gain[i] = surface_gain_[std::size_t(i)];
    }
    if (p["u_surface_scale"] >= 0) glUniform1fv(p["u_surface_scale"], 16, scale);
    if (p["u_surface_gain"] >= 0) glUniform1fv(p["u_surface_gain"], 16, gain);
    if (p["u_clouds"] >= 0) glUniform1i(p["u_clouds"], 2);
    GLuint index = glGetUniformBlockIndex(p.id, "Bones");
    // Binding point 0 is where draw_skinned() attaches the bone buffer.
    if (index != GL_INVALID_INDEX) glUniformBlockBinding(p.id, index, 0);
    glUseProgram(0);
}

// Runs at the start of every draw(), where it costs one flag test once the quality is ready. The
// flag is set as the last step, so it stands for everything the quality needs. A shadow map that
// cannot be made does not count as failure; a shader that does not build does.
bool SceneRenderer::prepare(engine::Quality quality, std::string& error) {
    // Each quality's shaders and what only high quality reads (the surfaces, the shadow map)
    // are made the first time they are drawn with: a session that keeps to one quality never
    // holds the other's.
    if (quality == engine::Quality::low) {
        if (plain_ready_) return true;
        // PLAIN goes to the fragment stage alone: the only text that looks at it is the lighting
        // block and kModelFragment.
        if (!make_program(plain_part_, with_header(kPartVertex, false), with_header(kPartFragment, true, false, true), error) ||
            !make_program(plain_model_, with_header(kModelVertex, false), with_header(kModelFragment, true, false, true), error) ||
            !make_program(plain_skinned_, with_header(kModelVertex, false, true), with_header(kModelFragment, true, false, true),
                          error))
            return false;
        for (Program* p : {&plain_part_, &plain_model_, &plain_skinned_}) configure(*p);
        plain_ready_ = true;
        return true;
    }
    if (high_ready_) return true;
    // The shapes' and the particles' shaders wait for the first shape or particle (see lazy()).
    if (!make_program(model_, with_header(kModelVertex, false, false, false, false, true),
                      with_header(kModelFragment, true, false, false, false, true), error) ||
        !make_program(skinned_, with_header(kModelVertex, false, true, false, false, true),
                      with_header(kModelFragment, true, false, false, false, true), error) ||
        !make_program(shadow_model_, with_header(kModelVertex, false), with_header(kDepthFragment, false), error) ||
        !make_program(shadow_skinned_, with_header(kModelVertex, false, true), with_header(kDepthFragment, false), error) ||
        !make_program(sky_, with_header(kSkyGridVertex, false), with_header(kSkyFragment, false), error))
        return false;

    // Surfaces: one array texture, mipmapped.
    SurfaceImages images = SurfaceImages::load(SurfaceImages::folder(content_dir_.empty() ? std::filesystem::path(".") : content_dir_));
    if (log_ && !images.problems.empty()) {
        std::string list;
        for (const auto& p : images.problems) list += (list.empty() ? "" : "; ") + p;
        log_->warning("surface textures missing or unreadable, drawn plain: " + list);
    }
    // Has to happen before the configure() calls at the end, which copy these gains into the
    // programs.
    for (int i = 0; i < SurfaceImages::kLayers; ++i) surface_gain_[std::size_t(i)] = images.gain[std::size_t(i)];
    glGenTextures(1, &surfaces_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaces_);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, SurfaceImages::kSide, SurfaceImages::kSide, SurfaceImages::kLayers, 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, images.rgba.data());
    // Only after the full-size level is uploaded, because the smaller levels are worked out from
    // it.
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);

    // The clouds' cover on a texture of its own: the sky magnifies it everywhere but at the
    // horizon, where the clouds fade out, so it needs no smaller levels (and the software
    // renderer then works out no level per pixel).
    {
        std::vector<std::uint8_t> cover(std::size_t(SurfaceImages::kSide) * SurfaceImages::kSide);
        // The layers lie one after another at four bytes a pixel, so the start is the layer times
        // the pixels per layer times 4. With layers 2 pixels square, layer 3 would start at 3 * 4
        // * 4 = 48. The cover is then every fourth byte from there, the red one.
        const std::size_t layer = std::size_t(SurfaceImages::kCloudLayer) * cover.size() * 4;
        for (std::size_t i = 0; i < cover.size(); ++i) cover[i] = images.rgba[layer + i * 4];
        glGenTextures(1, &clouds_);
        glBindTexture(GL_TEXTURE_2D, clouds_);
        // The rows are one byte a pixel, and GL by default expects each row to start on a multiple
        // of 4 bytes. 1 fits a texture of any width; the default is put back right after, since
        // other uploads count on it.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, SurfaceImages::kSide, SurfaceImages::kSide, 0, GL_RED, GL_UNSIGNED_BYTE,
                     cover.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    // The sky's grid: corners numbered row by row, two triangles a cell.
    {
        std::vector<std::uint16_t> corners;
        corners.reserve(std::size_t(kSkyColumns) * kSkyRows * 6);
        const int across = kSkyColumns + 1;
        for (int r = 0; r < kSkyRows; ++r)
            for (int c = 0; c < kSkyColumns; ++c) {
                // A cell's four corners. With four columns `across` is 5, and the cell at row 1,
                // column 2 has a = 7, b = 8, d = 12 and e = 13. kSkyGridVertex undoes the same
                // numbering from gl_VertexID (7 % 5 = 2, 7 / 5 = 1), so the two must change
                // together. The indexes are 16 bits wide, which limits the grid to 65536 corners.
                const auto a = std::uint16_t(r * across + c), b = std::uint16_t(a + 1), d = std::uint16_t(a + across),
                           e = std::uint16_t(d + 1);
                // The winding of these triangles does not matter: the sky is drawn with culling
                // off.
                corners.insert(corners.end(), {a, b, e, a, e, d});
            }
        // No vertex attributes at all: the vertex array holds just the index buffer, and the
        // shader makes each position from the index it is given.
        glGenVertexArrays(1, &sky_grid_vao_);
        glBindVertexArray(sky_grid_vao_);
        glGenBuffers(1, &sky_grid_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sky_grid_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(corners.size() * sizeof(std::uint16_t)), corners.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
    }

    // The sun's shadow map.
    glGenTextures(1, &shadow_depth_);
    glBindTexture(GL_TEXTURE_2D, shadow_depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Turns a lookup into a comparison, as sampler2DShadow requires: the result is 1 where the
    // point's depth is not beyond the stored one, and 0 in shadow. sunlit() takes 0.0008 off the
    // depth first, so that a surface does not shade itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    GLint target = 0;
    // prepare() can be reached from inside draw() while the caller's own framebuffer is bound, so
    // the present one is remembered and bound again below.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glGenFramebuffers(1, &shadow_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_depth_, 0);
    // There is no colour attachment, and GL 3.3 counts such a framebuffer as incomplete unless
    // both its draw and read buffers are set to none.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    if (!complete) {
        glDeleteFramebuffers(1, &shadow_fbo_);
        // 0 is the sign for no shadows: draw() then skips shadow_pass(), and set_world_uniforms()
        // turns u_shadows off, so the scene is still drawn in full sun.
        shadow_fbo_ = 0;
        if (log_) log_->warning("the shadow map could not be made; shadows are off");
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // Last, when the surface gains are loaded. The programs made later by lazy() are configured
    // there.
    for (Program* p : {&model_, &skinned_, &shadow_model_, &shadow_skinned_, &sky_}) configure(*p);
    high_ready_ = true;
    return true;
}

// Builds a shader at its first use and says whether it can be used. An already built program is
// accepted before the failure flags are looked at, so a later failure does not take it away. No
// VERTEX_LIT is passed, so whatever is built here is lit per pixel.
bool SceneRenderer::lazy(Program& p, const char* vertex, const char* fragment, bool lit_fragment, bool skinned, bool flash) {
    if (p.id) return true;
    // Two flags, so that a driver refusing the muzzle's light does not cost the shapes and
    // particles, or the other way round. Within a group the first failure stops every later
    // attempt, so the error is logged once and not compiled again each frame.
    bool& failed = flash ? flash_failed_ : lazy_failed_;
    if (failed) return false;
    std::string error;
    if (!make_program(p, with_header(vertex, false, skinned), with_header(fragment, lit_fragment, false, false, flash), error)) {
        failed = true;
        if (log_)
            log_->error(flash ? "the 3D renderer cannot draw the muzzle's light: " + error
                              : "the 3D renderer cannot draw shapes or particles: " + error);
        return false;
    }
    // Ends with no program in use: the caller has to bind its program after lazy(), not before.
    configure(p);
    return true;
}

// Must succeed before the first draw(). The bone rows are settled first because the skinned
// shaders have the number written into their source.
bool SceneRenderer::init(std::string& error, const std::filesystem::path& content_dir, engine::Log* log, engine::Quality quality) {
    content_dir_ = content_dir;
    log_ = log;
    GLint block = 0;
    glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &block);
    // A row is a vec4 of 16 bytes. A driver offering 65536 bytes gives 4096 rows and one offering
    // 16384 gives 1024; larger offers stay at 4096. The value is shared by the whole file, while
    // bone_rows_ keeps this renderer's copy for splitting its draws.
    scene_renderer_bone_rows = std::clamp(int(block) / 16, 1024, 4096);
    bone_rows_ = scene_renderer_bone_rows;
    if (!make_program(plain_sky_, with_header(kSkyVertex, false), with_header(kPlainSkyFragment, false), error)) return false;
    if (!make_program(overlay_, with_header(kSkyVertex, false), with_header(kOverlayFragment, false), error)) return false;
    // An empty vertex array: the core profile refuses to draw with none bound, although the
    // full-screen triangle takes its corners from gl_VertexID alone.
    glGenVertexArrays(1, &sky_vao_);

    // Two sets of every shape: the full one for near, translucent and shadow instances, the coarse
    // one for those sorted into opaque_far.
    for (std::size_t s = 0; s < kShapeCount; ++s) {
        make_mesh(meshes_[s], engine::MeshShape(s), false);
        make_mesh(coarse_[s], engine::MeshShape(s), true);
    }

    // Particles: one quad, instanced.
    glGenVertexArrays(1, &particle_vao_);
    glBindVertexArray(particle_vao_);
    // Two triangles with corners from -1 to 1. The shader uses a corner both as the offset from
    // the particle's middle and as the coordinate its soft edge is worked out from.
    const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenBuffers(1, &particle_quad_);
    glBindBuffer(GL_ARRAY_BUFFER, particle_quad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &particle_instances_);
    glBindBuffer(GL_ARRAY_BUFFER, particle_instances_);
    const auto ps = GLsizei(sizeof(ParticleInstance));
    glEnableVertexAttribArray(1);
    // Four floats are read from `position` on, the fourth being the size; `axis` below takes its
    // length the same way. Those floats must directly follow the vectors in ParticleInstance.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleInstance, position)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleInstance, color)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleInstance, axis)));
    glVertexAttribDivisor(3, 1);
    glBindVertexArray(0);

    // Bones: one uniform block, refilled for each draw of skinned instances.
    glGenBuffers(1, &bones_);
    // The stored quality's shaders now, so a driver that cannot build them is found at once.
    return prepare(quality, error);
}

// Draws all instances of one shape in a single call and returns the number of calls, 0 for an
// empty list. The caller must have bound the program and set its uniforms. The same buffer is
// refilled for a shape's different lists within a frame; GL keeps its commands in order, so an
// earlier draw still sees its own data.
int SceneRenderer::draw_batch(Mesh& m, const std::vector<PartInstance>& parts) {
    if (parts.empty()) return 0;
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    std::size_t bytes = parts.size() * sizeof(PartInstance);
    if (bytes > m.instance_capacity) {
        // Room for twice what is needed now, so a slowly growing list does not claim new storage
        // every frame: after 100 instances, anything up to 200 fits.
        m.instance_capacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.instance_capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), parts.data());
    glDrawElementsInstanced(GL_TRIANGLES, m.index_count, GL_UNSIGNED_INT, nullptr, GLsizei(parts.size()));
    return 1;
}

int SceneRenderer::draw_models(ModelMesh& m, const std::vector<ModelInstance>& list) {
    // An empty model would be a draw of nothing, so it is not counted as a call either.
    if (list.empty() || m.index_count == 0) return 0;
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    std::size_t bytes = list.size() * sizeof(ModelInstance);
    if (bytes > m.instance_capacity) {
        // At least eight instances: a model drawn once would otherwise get room for two and be
        // enlarged again at the third.
        m.instance_capacity = std::max<std::size_t>(bytes * 2, 8 * sizeof(ModelInstance));
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.instance_capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), list.data());
    glDrawElementsInstanced(GL_TRIANGLES, m.index_count, GL_UNSIGNED_INT, nullptr, GLsizei(list.size()));
    return 1;
}

// Draws skinned instances in groups whose bones fit the uniform block. `p` must already be in use,
// because the stride is set on the current program. A model without bones draws nothing here.
// chunk_ and rows_ are members only to keep their memory from call to call; nothing in them
// outlasts a group.
int SceneRenderer::draw_skinned(ModelMesh& m, const std::vector<ModelInstance>& list, const SceneDraw& f, const Program& p) {
    engine::ModelPtr model = m.model.lock();
    if (list.empty() || !model || model->bones <= 0) return 0;
    // As many instances per draw as their bones fit in the block; each instance's bones copied
    // from its palette, its palette number made its place in this draw.
    const int stride = model->bones * 3;
    // A model of 40 bones needs 120 rows an instance, so a block of 1024 rows holds 8, and 20
    // instances go out as 8, 8 and 4. The 256 bones a vertex's byte can name take 768 rows, which
    // still fits the smallest block.
    const std::size_t per_draw = std::size_t(std::max(1, bone_rows_ / stride));
    int calls = 0;
    glUniform1i(p["u_bone_stride"], stride);
    for (std::size_t first = 0; first < list.size(); first += per_draw) {
        const std::size_t n = std::min(per_draw, list.size() - first);
        // A copy, because the palette numbers are changed below, while the caller's list keeps the
        // numbers that index f.palettes.
        chunk_.assign(list.begin() + std::ptrdiff_t(first), list.begin() + std::ptrdiff_t(first + n));
        rows_.resize(n * std::size_t(stride) * 4);
        for (std::size_t i = 0; i < n; ++i) {
            // A palette takes kPaletteWidth rows of four floats in f.palettes whatever the model
            // uses. Only the model's own rows are copied, so the instances lie close together in
            // the block: with 2 bones that is 6 rows, or 24 floats.
            const float* from = &f.palettes[std::size_t(chunk_[i].palette) * std::size_t(kPaletteWidth) * 4];
            std::copy(from, from + stride * 4, &rows_[i * std::size_t(stride) * 4]);
            // The shader finds a bone by this number times the stride plus three rows a bone: the
            // fourth instance (3) of a 40-bone model has its bone 5 at row 3 * 120 + 15 = 375.
            chunk_[i].palette = float(i);
        }
        glBindBuffer(GL_UNIFORM_BUFFER, bones_);
        // Fresh storage for each group lets the driver leave the old one to draws still reading it
        // instead of waiting. It is always the full block, not just the rows in use, because the
        // buffer behind a uniform block must cover the size the shader declares.
        glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(std::size_t(bone_rows_) * 16), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, GLsizeiptr(rows_.size() * sizeof(float)), rows_.data());
        glBindBufferBase(GL_UNIFORM_BUFFER, 0, bones_);
        calls += draw_models(m, chunk_);
    }
    return calls;
}

// Puts the program in use and gives it the frame's camera, light, fog, shadow and flash. It has to
// be called for each program, as uniforms belong to programs. view_proj is separate from `f`
// because the gun has a projection of its own and the shaken view is not stored in `f`.
void SceneRenderer::set_world_uniforms(const Program& p, const SceneDraw& f, const engine::Mat4& view_proj,
                                       const EffectSystem* fx) {
    glUseProgram(p.id);
    glUniformMatrix4fv(p["u_view_proj"], 1, GL_FALSE, glm::value_ptr(view_proj));
    glUniform3fv(p["u_eye"], 1, glm::value_ptr(f.eye));
    glUniform3fv(p["u_light_dir"], 1, glm::value_ptr(f.light_direction));
    glUniform3fv(p["u_light_color"], 1, glm::value_ptr(f.light_color));
    glUniform3fv(p["u_ambient"], 1, glm::value_ptr(f.ambient));
    glUniform3fv(p["u_ground"], 1, glm::value_ptr(f.ground_bounce));
    glUniform1i(p["u_fog"], f.fog ? 1 : 0);
    glUniform3fv(p["u_fog_color"], 1, glm::value_ptr(f.fog_color));
    // Clear of fog = (end - depth) / (end - start), the depth being the view's z (its third row).
    const float fog_span = std::max(f.fog_end - f.fog_start, 1e-3f);
    // GLM matrices are indexed column first, so [c][2] across the four columns is the third row.
    const engine::Vec4 depth_row(f.view[0][2], f.view[1][2], f.view[2][2], f.view[3][2]);
    // One dot product with a world point then gives its clearness. With fog from 20 to 100, a
    // point 60 deep gets (100 - 60) / 80 = 0.5, half fogged; at 20 it is 1 and at 100 it is 0, and
    // the shader clamps what lies outside.
    const engine::Vec4 fog_plane = (engine::Vec4(0, 0, 0, f.fog_end) - depth_row) / fog_span;
    glUniform4fv(p["u_fog_plane"], 1, glm::value_ptr(fog_plane));
    // Wanting shadows is not enough: when the map could not be made, the shader must not look it
    // up.
    const bool shadows = f.shadows && shadow_fbo_;
    glUniform1i(p["u_shadows"], shadows ? 1 : 0);
    glUniformMatrix4fv(p["u_shadow_matrix"], 1, GL_FALSE, glm::value_ptr(f.shadow_view_proj));
    glUniform1i(p["u_textured"], f.quality == engine::Quality::high ? 1 : 0);
    engine::Vec4 flash(0);
    // The strength is capped at 3, so the light's factor tops out at 2.7. With no flash it stays
    // 0, which cancels the muzzle's term in the shader.
    if (fx && fx->flash_strength() > 0) flash = engine::Vec4(fx->flash_position(), std::min(fx->flash_strength(), 3.0f) * 0.9f);
    glUniform4fv(p["u_flash"], 1, glm::value_ptr(flash));
}

// Fills the shadow map with the depth of everything in the shadow lists, seen from the sun. It
// leaves the viewport at the map's size and the culling off, so draw() sets both again after it.
int SceneRenderer::shadow_pass(const SceneDraw& f) {
    int calls = 0;
    // The picture may be going to a frame buffer of its own (a photograph): back to it after.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    // Clearing depth obeys the depth mask: were writing still off from elsewhere, last frame's
    // shadows would stay in the map.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Both sides: thin parts (wings, quads) cast too; the offset keeps lit faces clear of acne.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth back by an amount that grows with the face's slope to the sun, plus
    // a constant part, on top of the small margin taken off in sunlit().
    glPolygonOffset(2.0f, 4.0f);
    bool shapes = false;
    for (std::size_t s = 0; s < kShapeCount; ++s) shapes = shapes || !f.batches[s].shadow.empty();
    // The shapes' shadow shader is built only once some shape casts a shadow; if it cannot be
    // built, the models still cast theirs.
    if (shapes && lazy(shadow_part_, kPartVertex, kDepthFragment, false)) {
        glUseProgram(shadow_part_.id);
        glUniformMatrix4fv(shadow_part_["u_view_proj"], 1, GL_FALSE, glm::value_ptr(f.shadow_view_proj));
        for (std::size_t s = 0; s < kShapeCount; ++s) calls += draw_batch(meshes_[s], f.batches[s].shadow);
    }
    // Rigid models have to come first: the culling switched on for the skinned round stays on
    // until after the loop, and it would cut away the far sides of thin rigid parts.
    for (bool skinned : {false, true}) {
        const Program& p = skinned ? shadow_skinned_ : shadow_model_;
        if (skinned) {
            // Soldiers are closed figures: their faces turned from the sun hide behind those
            // turned to it, and are half the triangles of a crowd's shadows.
            glEnable(GL_CULL_FACE);
            glFrontFace(GL_CW);
            glCullFace(GL_BACK);
        }
        glUseProgram(p.id);
        glUniformMatrix4fv(p["u_view_proj"], 1, GL_FALSE, glm::value_ptr(f.shadow_view_proj));
        for (std::size_t i = 0; i < f.model_batches; ++i) {
            const ModelBatch& b = f.models[i];
            // The expired test matters as well as the empty one, because model_mesh() reads the
            // model through its pointer.
            if (b.skinned != skinned || b.shadow.empty() || b.model.expired()) continue;
            calls += skinned ? draw_skinned(model_mesh(b), b.shadow, f, p) : draw_models(model_mesh(b), b.shadow);
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    return calls;
}

// Draws one list of particles in a single call. The caller sets the blending on, depth writing and
// culling off, and the depth range; only the blend function is chosen here. The list is drawn in
// the order given, without sorting.
int SceneRenderer::particle_pass(const std::vector<ParticleInstance>& list, bool glow, const engine::Mat4& view_proj,
                                 const engine::Mat4& view) {
    if (list.empty() || !lazy(particle_, kParticleVertex, kParticleFragment, false)) return 0;
    glUseProgram(particle_.id);
    glUniformMatrix4fv(particle_["u_view_proj"], 1, GL_FALSE, glm::value_ptr(view_proj));
    engine::Mat4 inv = glm::inverse(view);
    // The inverse of the view turns camera space into world space, so its columns are the camera's
    // right, its up and, in the fourth, its position. Taken from the view passed in, they include
    // any shake.
    engine::Vec3 right(inv[0]), up(inv[1]), eye(inv[3]);
    glUniform3fv(particle_["u_eye"], 1, glm::value_ptr(eye));
    glUniform3fv(particle_["u_right"], 1, glm::value_ptr(right));
    glUniform3fv(particle_["u_up"], 1, glm::value_ptr(up));
    glUniform1i(particle_["u_glow"], glow ? 1 : 0);
    // Glowing particles add to what is there, so their order does not matter; the others cover it
    // by their opacity.
    if (glow) glBlendFunc(GL_ONE, GL_ONE);
    else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(particle_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, particle_instances_);
    std::size_t bytes = list.size() * sizeof(ParticleInstance);
    if (bytes > particle_capacity_) {
        particle_capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particle_capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), list.data());
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(list.size()));
    return 1;
}

// Lays the tints over the finished picture in one triangle, or does nothing when there is neither
// a scope nor a tint to show. Without effects all tints count as 0, and a scope is still drawn.
int SceneRenderer::overlay_pass(const SceneDraw& f, const EffectSystem* fx, const Viewport& vp) {
    float hit = fx ? fx->hit_tint() : 0, heal = fx ? fx->heal_tint() : 0, blast = fx ? fx->blast_tint() : 0;
    const float finale = fx ? fx->finale_tint() : 0;
    if (!f.scope_view && hit <= 0 && heal <= 0 && blast <= 0 && finale <= 0) return 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The shader hands over colours already multiplied by their opacity, the form in which its
    // layers are put together, so the source is taken whole.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(overlay_.id);
    // The shader measures from the middle in units of the view's height. In a view of 1600 x 900
    // the picture runs to 0.5 up and down and 0.89 sideways, and the scope's ring of 0.45 is 405
    // pixels in radius at any width.
    glUniform4f(overlay_["u_view"], float(vp.x), float(vp.y), float(vp.w), float(vp.h));
    glUniform1i(overlay_["u_scope"], f.scope_view ? 1 : 0);
    glUniform1f(overlay_["u_hit"], hit);
    glUniform1f(overlay_["u_hit_angle"], fx ? fx->hit_angle() : 0);
    glUniform1i(overlay_["u_arrow"], fx && fx->hit_aimed() ? 1 : 0);
    glUniform1f(overlay_["u_heal"], heal);
    glUniform1f(overlay_["u_blast"], blast);
    glUniform1f(overlay_["u_finale"], finale);
    glBindVertexArray(sky_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
    return 1;
}

// Gives a sky program, which must be in use, what it needs to turn a screen position into a view
// ray. Only the turning part of the view is inverted, so the sky stays put when the camera moves.
void SceneRenderer::set_sky_view(const Program& sky, const SceneDraw& f, const engine::Mat4& view) {
    glm::mat3 turn = glm::inverse(glm::mat3(view));
    glUniformMatrix3fv(sky["u_view_turn"], 1, GL_FALSE, glm::value_ptr(turn));
    const float tan_half = std::tan(glm::radians(f.field_of_view) * 0.5f);
    // At a field of view of 90 degrees and an aspect of 1.6 this is (1.6, 1), so the ray through
    // the top right corner is (1.6, 1, 1) before it is turned into the world.
    glUniform2f(sky["u_view_tan"], tan_half * f.aspect, tan_half);
}

// Draws the high sky into whatever framebuffer, viewport and scissor are set; depth and culling
// are the caller's too. `disc` is off for the small picture, which is too coarse for the sun's
// sharp edge.
int SceneRenderer::draw_high_sky(const SceneDraw& f, const engine::Mat4& view, float seconds, bool disc) {
    glUseProgram(sky_.id);
    set_sky_view(sky_, f, view);
    glUniform3fv(sky_["u_top"], 1, glm::value_ptr(f.sky_top));
    glUniform3fv(sky_["u_horizon"], 1, glm::value_ptr(f.sky_horizon));
    // light_direction is the way the light travels, so the sun stands the opposite way.
    engine::Vec3 sun = -f.light_direction;
    glUniform3fv(sky_["u_sun_dir"], 1, glm::value_ptr(sun));
    glUniform3fv(sky_["u_sun_color"], 1, glm::value_ptr(f.light_color));
    glUniform1f(sky_["u_cover"], std::clamp(f.cloud_cover, 0.0f, 1.0f));
    // In repeats of the cloud texture: after 100 seconds the clouds have moved by 0.3 and 0.12.
    // The texture wraps, so the offset may grow past 1.
    glUniform2f(sky_["u_drift"], seconds * 0.003f, seconds * 0.0012f);
    glUniform2i(sky_["u_cells"], kSkyColumns, kSkyRows);
    glUniform1f(sky_["u_disc"], disc ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, clouds_);
    // Back to unit 0, which other code here takes for the active one when it binds a texture.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(sky_grid_vao_);
    glDrawElements(GL_TRIANGLES, kSkyColumns * kSkyRows * 6, GL_UNSIGNED_SHORT, nullptr);
    return 1;
}

// Draws the sky without its disc into a small texture and returns true when that is ready to be
// spread. False means draw() has to draw the sky at full size. It changes the viewport, so it runs
// before draw() sets up the view's own.
bool SceneRenderer::reduced_sky_pass(const SceneDraw& f, const engine::Mat4& view, const Viewport& vp, float seconds) {
    // Rounded up, so that a partial block at the edge still gets a pixel: at a reduction of 4, a
    // width of 1001 gives (1001 + 3) / 4 = 251. At least 1, as a texture without width cannot be
    // drawn to.
    const int w = std::max(1, (vp.w + kSkyReduction - 1) / kSkyReduction), h = std::max(1, (vp.h + kSkyReduction - 1) / kSkyReduction);
    // A failure is remembered, so it is logged once and not tried again each frame.
    if (sky_failed_) return false;
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    // The texture gets new storage only when the view's size has changed. The program, texture and
    // framebuffer are made once, at the first pass.
    if (w != sky_width_ || h != sky_height_) {
        if (!sky_color_) {
            std::string error;
            if (!make_program(sky_spread_, with_header(kSkyVertex, false), with_header(kSkySpreadFragment, false), error)) {
                sky_failed_ = true;
                if (log_) log_->warning("the sky is drawn at full size: " + error);
                return false;
            }
            glUseProgram(sky_spread_.id);
            // Unit 3, which nothing else uses, so the small sky does not disturb the surfaces,
            // shadow map or clouds bound on 0 to 2.
            glUniform1i(sky_spread_["u_sky"], 3);
            glGenTextures(1, &sky_color_);
            glGenFramebuffers(1, &sky_fbo_);
        }
        glBindTexture(GL_TEXTURE_2D, sky_color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, sky_fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sky_color_, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
        if (!complete) {
            sky_failed_ = true;
            if (log_) log_->warning("the sky is drawn at full size: its small picture could not be made");
            return false;
        }
        // Noted only once the framebuffer is complete, so the size stands for a texture that can
        // be used.
        sky_width_ = w;
        sky_height_ = h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sky_fbo_);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    draw_high_sky(f, view, seconds, false);
    // Writing depth must be on again, or the clear of the depth buffer in draw() would have no
    // effect.
    glDepthMask(GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    return true;
}

// Finds the window rectangle that holds the sun's disc, as x, y, width and height for glScissor.
// It returns false, leaving `rect` alone, when the sun is behind, nearly sideways or outside the
// view.
bool SceneRenderer::sun_rect(const SceneDraw& f, const engine::Mat4& view, const Viewport& vp, int rect[4]) const {
    // The sun's place on the screen, as the sky's shader maps a view ray to it.
    const engine::Vec3 d = glm::mat3(view) * -f.light_direction;
    const float tan_half = std::tan(glm::radians(f.field_of_view) * 0.5f);
    // The view looks along +z, so a small or negative z has no usable place on the screen, and the
    // divisions below would blow up.
    if (d.z <= 0.05f || tan_half <= 0) return false;
    // From -1 to 1 across the view. With a field of view of 90 degrees, an aspect of 1.5 and d =
    // (0.6, 0, 0.8), sx is 0.75 / 1.5 = 0.5 and sy is 0.
    const float sx = d.x / d.z / (tan_half * f.aspect), sy = d.y / d.z / tan_half;
    // The disc is under 1.3 degrees across each way; twice that covers its stretch towards
    // the screen's edge.
    const float radius_px = 2.0f * std::tan(0.0227f) / (tan_half * d.z * d.z) * float(vp.h) * 0.5f + 3.0f;
    // Continuing in a view of 1200 x 800 at the origin, the middle is at (900, 400). The radius is
    // 0.0454 / 0.64 * 400 + 3 = 31.4 pixels, so the rectangle starts at (868, 368) and is 64
    // pixels each way.
    const float cx = float(vp.x) + (sx * 0.5f + 0.5f) * float(vp.w), cy = float(vp.y) + (sy * 0.5f + 0.5f) * float(vp.h);
    // Cut to the view, so that the extra sky does not spill into pixels beside it.
    const int x0 = std::max(vp.x, int(std::floor(cx - radius_px))), x1 = std::min(vp.x + vp.w, int(std::ceil(cx + radius_px)));
    const int y0 = std::max(vp.y, int(std::floor(cy - radius_px))), y1 = std::min(vp.y + vp.h, int(std::ceil(cy + radius_px)));
    if (x1 <= x0 || y1 <= y0) return false;
    rect[0] = x0;
    rect[1] = y0;
    rect[2] = x1 - x0;
    rect[3] = y1 - y0;
    return true;
}

// Draws one whole view and returns the number of draw calls. `fx` may be null: no shake, flash,
// particles or tints then. At the end depth test, culling and blending are off, the depth range is
// whole, and no program or vertex array is bound.
int SceneRenderer::draw(const SceneDraw& f, const Viewport& vp, const EffectSystem* fx, float seconds) {
    // Stamped on each model used, so release_unused_models() can tell how long one has not been
    // drawn.
    ++frame_;
    int calls = 0;
    const bool high = f.quality == engine::Quality::high;
    if (!prepare(f.quality, prepare_error_)) {
        // A quality whose shaders the driver would not build: said once, drawn as background.
        if (log_ && !prepare_reported_) log_->error("the 3D renderer cannot draw this quality: " + prepare_error_);
        prepare_reported_ = true;
        glViewport(vp.x, vp.y, vp.w, vp.h);
        glClearColor(f.background.x, f.background.y, f.background.z, f.background.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return 0;
    }
    // Before the view's own setup, because it draws to another framebuffer with another viewport.
    if (f.has_camera && f.shadows && shadow_fbo_) calls += shadow_pass(f);

    engine::Mat4 view = f.view;
    if (fx && fx->shake_strength() > 0) {
        engine::Vec2 s = fx->shake();
        // The turns, in degrees, are applied after the view, so the camera shakes about its own
        // position and the world does not swing round the origin. `f.view` stays unshaken, and the
        // fog's depth is taken from that.
        view = glm::rotate(engine::Mat4(1), glm::radians(s.x), engine::Vec3(1, 0, 0)) *
               glm::rotate(engine::Mat4(1), glm::radians(s.y), engine::Vec3(0, 1, 0)) * view;
    }
    // The high sky is drawn small first, then spread where the world leaves it showing.
    const bool reduced_sky = high && f.has_camera && f.sky && reduced_sky_pass(f, view, vp, seconds);
    if (reduced_sky) ++calls;

    glViewport(vp.x, vp.y, vp.w, vp.h);
    // glClear ignores the viewport but obeys the scissor: without it the clear would wipe the
    // whole window and not just this view's rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.w, vp.h);
    glClearColor(f.background.x, f.background.y, f.background.z, f.background.w);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    if (!f.has_camera) {
        // A scene without a camera leaves here, so the regular clean-up is done on this path too.
        if (frame_ % 120 == 0) release_unused_models();
        return calls;
    }
    const engine::Mat4 view_proj = f.projection * view;
    // The units named in configure(). They are bound once for all the model and shape draws that
    // follow.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaces_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow_depth_);
    glActiveTexture(GL_TEXTURE0);

    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The left-handed projection mirrors the winding seen on screen.
    glFrontFace(GL_CW);

    // Soldiers and props first, the ground and the long walls behind them last: the depth test
    // then spares the pixels they hide (the software renderer shades before it would blend).
    // A shot's frames light the scene with its muzzle: the shaders with that light, made on the
    // first shot (without them, the shot goes unlit).
    const bool flash = high && fx && fx->flash_strength() > 0 && lazy(flash_model_, kModelVertex, kModelFragment, true, false, true) &&
                       lazy(flash_skinned_, kModelVertex, kModelFragment, true, true, true);
    // The flash shaders are used only when both the rigid and the skinned one exist, so one frame
    // does not light soldiers and props differently.
    const Program& rigid = flash ? flash_model_ : high ? model_ : plain_model_;
    const Program& skin = flash ? flash_skinned_ : high ? skinned_ : plain_skinned_;
    // The gun in hand first, on the nearest sliver of the depth range with a near plane of its
    // own: it never sinks into a wall, and the world's pixels it hides are never shaded.
    bool any_first_person = false;
    for (std::size_t i = 0; i < f.model_batches && !any_first_person; ++i) any_first_person = !f.models[i].first_person.empty();
    // The gun keeps at least 50 degrees when the view is zoomed: at 20 degrees it would otherwise
    // fill the picture. The view matrix is the shared one, so the gun shakes with the world.
    const float fov = std::max(f.field_of_view, 50.0f);
    const engine::Mat4 near_view_proj = glm::perspectiveLH_NO(glm::radians(fov), f.aspect, 0.02f, 60.0f) * view;
    if (any_first_person) {
        // The gun writes depths from 0 to kGunDepth and the world from kGunDepth to 1, so the gun
        // wins the depth test however far it reaches. Both calls have to use the same boundary:
        // were the ranges to overlap, walls could cut into the gun.
        glDepthRange(0, kGunDepth);
        for (bool skinned : {false, true}) {
            const Program& p = skinned ? skin : rigid;
            set_world_uniforms(p, f, near_view_proj, fx);
            for (std::size_t i = 0; i < f.model_batches; ++i) {
                const ModelBatch& b = f.models[i];
                if (b.skinned != skinned || b.first_person.empty() || b.model.expired()) continue;
                calls += skinned ? draw_skinned(model_mesh(b), b.first_person, f, p) : draw_models(model_mesh(b), b.first_person);
            }
        }
    }
    glDepthRange(kGunDepth, 1);

    // Also puts `skin` in use, which draw_skinned() relies on to set its stride.
    set_world_uniforms(skin, f, view_proj, fx);
    for (std::size_t i = 0; i < f.model_batches; ++i) {
        const ModelBatch& b = f.models[i];
        if (b.skinned && !b.visible.empty() && !b.model.expired()) calls += draw_skinned(model_mesh(b), b.visible, f, skin);
    }
    // Nearest first, the ground (flat) after everything that stands on it.
    order_.clear();
    for (std::size_t i = 0; i < f.model_batches; ++i) {
        const ModelBatch& b = f.models[i];
        if (b.skinned || b.visible.empty()) continue;
        engine::ModelPtr m = b.model.lock();
        if (!m) continue;
        const bool flat = m->bounds_max.y - m->bounds_min.y < 0.01f;
        // 1e9 sends flat models behind any real distance: props at 12 and 3 with the ground are
        // drawn as 3, 12, ground. The model is held by `m` while its bounds are read, so it cannot
        // go away in between.
        order_.push_back({flat ? 1e9f : b.nearest, i});
    }
    std::sort(order_.begin(), order_.end());
    set_world_uniforms(rigid, f, view_proj, fx);
    for (const auto& [distance, i] : order_) calls += draw_models(model_mesh(f.models[i]), f.models[i].visible);
    bool shapes = false, clear_shapes = false;
    for (const ShapeBatch& b : f.batches) {
        shapes = shapes || !b.opaque.empty() || !b.opaque_far.empty();
        clear_shapes = clear_shapes || !b.translucent.empty();
    }
    // Low quality's shape shader was built with the quality, so only high quality waits until
    // here. `lazy` stands first so that it also runs when there are only translucent shapes, which
    // need the same program later.
    if ((shapes || clear_shapes) && high) shapes = lazy(part_, kPartVertex, kPartFragment, true) && shapes;
    // Falls back to the ordinary shape shader when the flash one cannot be built; the models may
    // then still show the muzzle's light.
    const bool flash_shapes = flash && (shapes || clear_shapes) && lazy(flash_part_, kPartVertex, kPartFragment, true, false, true);
    const Program& part = flash_shapes ? flash_part_ : high ? part_ : plain_part_;
    const bool part_ready = part.id != 0;
    if (shapes && part_ready) {
        set_world_uniforms(part, f, view_proj, fx);
        // The opaque shapes are drawn from this list alone, so a shape added to MeshShape has to
        // be put here as well to be seen.
        const engine::MeshShape order[] = {engine::MeshShape::plane, engine::MeshShape::box, engine::MeshShape::capsule,
                                           engine::MeshShape::cylinder, engine::MeshShape::sphere};
        for (engine::MeshShape s : order) {
            calls += draw_batch(meshes_[std::size_t(s)], f.batches[std::size_t(s)].opaque);
            calls += draw_batch(coarse_[std::size_t(s)], f.batches[std::size_t(s)].opaque_far);
        }
    }

    if (f.sky) {
        // Last among the opaque: only where nothing else was drawn (depth still at the far plane).
        glDepthFunc(GL_LEQUAL);
        // The sky is tested against depth but does not write it. Its vertices lie at 0.99999, just
        // in front of the cleared depth, so anything drawn nearer keeps its pixels.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        if (!high) {
            glUseProgram(plain_sky_.id);
            set_sky_view(plain_sky_, f, view);
            glUniform3fv(plain_sky_["u_top"], 1, glm::value_ptr(f.sky_top));
            glUniform3fv(plain_sky_["u_horizon"], 1, glm::value_ptr(f.sky_horizon));
            glBindVertexArray(sky_vao_);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++calls;
        } else if (!reduced_sky) {
            // The small sky could not be made, so it is drawn here at full size, disc included.
            calls += draw_high_sky(f, view, seconds, true);
        } else {
            glUseProgram(sky_spread_.id);
            glActiveTexture(GL_TEXTURE3);
            glBindTexture(GL_TEXTURE_2D, sky_color_);
            glActiveTexture(GL_TEXTURE0);
            glBindVertexArray(sky_vao_);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++calls;
        }
        // Only after the spread sky: in that case the disc is still missing. The depth test is
        // still on, so the sun stays behind whatever hides it.
        if (int rect[4]; reduced_sky && sun_rect(f, view, vp, rect)) {
            // The sun's disc is too sharp to spread from the small sky: round it the sky is
            // drawn whole at full size.
            glEnable(GL_SCISSOR_TEST);
            glScissor(rect[0], rect[1], rect[2], rect[3]);
            calls += draw_high_sky(f, view, seconds, true);
            glDisable(GL_SCISSOR_TEST);
        }
        // Back to the state the translucent parts expect: glDepthFunc and culling as for the
        // world, with depth writing turned off again on its own just below.
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Translucent things are hidden by the opaque world but do not hide one another, since their
    // depths are not written.
    glDepthMask(GL_FALSE);
    if (clear_shapes && part.id != 0) {
        set_world_uniforms(part, f, view_proj, fx);
        for (std::size_t s = 0; s < kShapeCount; ++s) calls += draw_batch(meshes_[s], f.batches[s].translucent);
    }
    // Only high quality draws particles. The glowing ones come second, so their light is added on
    // top of smoke and is not covered by it. Culling is off because a streak's quad may face
    // either way.
    if (fx && high) {
        glDisable(GL_CULL_FACE);
        calls += particle_pass(fx->blended(), false, view_proj, view);
        calls += particle_pass(fx->glowing(), true, view_proj, view);
        glEnable(GL_CULL_FACE);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    // The gun's glow, on the gun's depth range.
    if (fx && high && !fx->first_person().empty()) {
        glDepthRange(0, kGunDepth);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        // The gun's own projection as well as its depth range, or the glow would drift away from
        // the barrel whenever the two fields of view differ.
        calls += particle_pass(fx->first_person(), true, near_view_proj, view);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // The whole range again, as the narrowed one would stay in force for whatever is drawn after
    // this.
    glDepthRange(0, 1);

    // Last, so that the tints and the scope's black border cover the gun and its glow too.
    calls += overlay_pass(f, fx, vp);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    glUseProgram(0);
    if (frame_ % 120 == 0) release_unused_models();
    return calls;
}

}  // namespace present
