/*
 * Turns a camera's pose and field of view into view and projection matrices, and converts between
 * screen positions and world space in both directions. The ray and point methods share one
 * convention: (0, 0) is the lower left, y grows upwards and field_of_view is the vertical angle in
 * degrees. Beside that it reads and writes the stored quality, works out the colour a material
 * shows, and holds the one effect feed that effects() hands out.
 */
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/model_renderer.hpp"
#include "engine/render/effects.hpp"
#include "engine/render/quality.hpp"
#include "engine/statics.hpp"
#include "engine/runtime.hpp"

namespace engine {

namespace {
EffectFeed render_effect_feed;
const StaticReset render_effects_reset{[] { render_effect_feed.clear(); }};
}  // namespace

EffectFeed& effects() { return render_effect_feed; }

// A stored number other than 0 counts as high, so a 7 reads as high too.
Quality stored_quality(const Prefs& prefs) {
    return prefs.get_int(quality_key, 1) == 0 ? Quality::low : Quality::high;
}

void store_quality(Prefs& prefs, Quality quality) { prefs.set_int(quality_key, quality == Quality::low ? 0 : 1); }

Vec4 Material::get_color(const std::string& name) const {
    if (name == "_Color") return color;
    auto it = colors_.find(name);
    return it == colors_.end() ? Vec4(1, 1, 1, 1) : it->second;
}

// The tint's alpha is the strength of the blend, and the material keeps its own alpha: (1, 0, 0,
// 0.5) with a tint of (0, 0, 1, 0.25) shows as (0.75, 0, 0.25, 0.5).
Vec4 Material::shown_color() const {
    if (colors_.empty()) return color;  // the common case: no named colours, no lookup
    auto it = colors_.find("_TintColor");
    if (it == colors_.end()) return color;
    const Vec4& tint = it->second;
    return {glm::mix(Vec3(color), Vec3(tint), std::clamp(tint.w, 0.0f, 1.0f)), color.w};
}

void Material::set_color(const std::string& name, Vec4 value) {
    if (name == "_Color") color = value;
    else colors_[name] = value;
}

// A vertex is scaled, then turned, then moved, so offset itself is neither scaled nor rotated.
Mat4 ModelRenderer::placement() const {
    return glm::scale(glm::translate(Mat4(1), offset) * glm::mat4_cast(rotation), size);
}

Mat4 Camera::view_matrix() const {
    // Left-handed view: +Z into the screen.
    Vec3 eye = transform().position();
    return glm::lookAtLH(eye, eye + transform().forward(), transform().up());
}

Mat4 Camera::projection_matrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(field_of_view), aspect, near_clip, far_clip);
}

Ray Camera::viewport_point_to_ray(Vec2 vp) const {
    // Through the near plane point of the viewport coordinate, from the camera's position.
    float tan_half = std::tan(glm::radians(field_of_view) * 0.5f);
    Vec2 size = Runtime::exists() ? input().screen_size() : Vec2(1280, 720);
    float aspect = size.y > 0 ? size.x / size.y : 16.0f / 9.0f;
    // At z = 1 half the view's height is tan_half: with 90 degrees and 16:9, the point (1, 0.5)
    // gives (1.78, 0, 1).
    Vec3 local((vp.x * 2 - 1) * tan_half * aspect, (vp.y * 2 - 1) * tan_half, 1);
    Ray r;
    r.origin = transform().position();
    r.direction = glm::normalize(transform().rotation() * local);
    return r;
}

Ray Camera::screen_point_to_ray(Vec2 p, Vec2 size) const {
    float tan_half = std::tan(glm::radians(field_of_view) * 0.5f);
    float aspect = size.y > 0 ? size.x / size.y : 16.0f / 9.0f;
    // Without a usable screen size the ray goes through the middle.
    Vec2 vp = size.x > 0 && size.y > 0 ? p / size : Vec2(0.5f);
    Vec3 local((vp.x * 2 - 1) * tan_half * aspect, (vp.y * 2 - 1) * tan_half, 1);
    Ray r;
    r.origin = transform().position();
    r.direction = glm::normalize(transform().rotation() * local);
    return r;
}

Ray Camera::screen_point_to_ray(Vec2 p) const { return screen_point_to_ray(p, input().screen_size()); }

Vec3 Camera::world_to_screen_point(Vec3 world, Vec2 size) const {
    Vec3 local = transform().inverse_transform_direction(world - transform().position());
    float tan_half = std::tan(glm::radians(field_of_view) * 0.5f);
    float aspect = size.y > 0 ? size.x / size.y : 16.0f / 9.0f;
    // A point in the camera's own plane would divide by zero; it is put at the middle of the
    // screen.
    if (std::abs(local.z) < 1e-6f) return {size.x * 0.5f, size.y * 0.5f, local.z};
    // At 90 degrees on 1280x720 a local point (5, 0, 5) gives nx = 0.5625, hence x = 1000 and y =
    // 360. The returned z is negative behind the camera.
    float nx = local.x / (local.z * tan_half * aspect);
    float ny = local.y / (local.z * tan_half);
    return {(nx + 1) * 0.5f * size.x, (ny + 1) * 0.5f * size.y, local.z};
}

Camera* Camera::main() {
    GameObject* o = main_camera();
    return o ? o->get<Camera>() : nullptr;
}

}  // namespace engine
