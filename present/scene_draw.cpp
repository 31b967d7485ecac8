#include "present/scene_draw.hpp"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstring>

#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/runtime.hpp"

namespace present {

namespace {
void fill(PartInstance& out, const engine::Mat4& model, const engine::Vec4& color, bool emissive) {
    std::memcpy(out.model, glm::value_ptr(model), sizeof out.model);
    glm::mat3 n = glm::inverseTranspose(glm::mat3(model));
    std::memcpy(out.normal, glm::value_ptr(n), sizeof out.normal);
    std::memcpy(out.color, glm::value_ptr(color), sizeof out.color);
    out.emissive = emissive ? 1.0f : 0.0f;
}
}  // namespace

namespace {
// A part whose bounding sphere is smaller than this share of its distance covers only a few
// pixels (about 10 at 720 lines and a 60-degree view): the coarse mesh looks the same there.
constexpr float kFarRatio = 0.016f;
}  // namespace

void SceneDraw::build(const engine::Runtime& runtime, float aspect) {
    for (auto& b : batches) {
        b.opaque.clear();
        b.opaque_far.clear();
        b.translucent.clear();
    }
    culled = 0;
    has_camera = false;
    sky = false;
    fog = false;
    ambient = {0.35f, 0.38f, 0.42f};
    light_direction = glm::normalize(engine::Vec3(0.3f, -1, 0.4f));
    light_color = {1, 0.97f, 0.9f};

    const engine::Camera* camera = nullptr;
    if (engine::GameObject* cam = runtime.main_camera()) camera = cam->get<engine::Camera>();
    if (camera && camera->enabled()) {
        has_camera = true;
        view = camera->view_matrix();
        projection = camera->projection_matrix(aspect > 0 ? aspect : 16.0f / 9.0f);
        eye = camera->transform().position();
        background = camera->background;
    }
    // The view's six planes (inside: dot(plane, point) >= -radius), from the combined matrix.
    std::array<engine::Vec4, 6> planes{};
    if (has_camera) {
        engine::Mat4 m = glm::transpose(projection * view);
        planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        for (auto& p : planes) p /= glm::length(engine::Vec3(p));
    }
    float lod_ratio = kFarRatio;
    if (camera) lod_ratio *= std::tan(glm::radians(camera->field_of_view) * 0.5f) / std::tan(glm::radians(30.0f));

    bool light_found = false, settings_found = false;
    for (const auto& object : runtime.objects()) {
        if (!object->active_in_hierarchy()) continue;
        bool have_matrix = false;
        engine::Mat4 world{1};
        for (const auto& component : object->components()) {
            engine::Component* c = component.get();
            if (!c->enabled()) continue;
            if (auto* part = dynamic_cast<const engine::MeshRenderer*>(c)) {
                if (!have_matrix) {
                    world = object->transform().local_to_world();
                    have_matrix = true;
                }
                engine::Mat4 model = glm::scale(glm::translate(world, part->offset), part->size);
                auto shape = std::size_t(part->shape);
                if (shape >= kShapeCount) continue;
                const engine::Vec4& color = part->material.color;
                bool far = false;
                if (has_camera) {
                    engine::Vec3 centre(model[3]);
                    float radius = 0.5f * std::sqrt(glm::dot(engine::Vec3(model[0]), engine::Vec3(model[0])) +
                                                    glm::dot(engine::Vec3(model[1]), engine::Vec3(model[1])) +
                                                    glm::dot(engine::Vec3(model[2]), engine::Vec3(model[2])));
                    bool outside = false;
                    for (const auto& p : planes)
                        if (glm::dot(engine::Vec3(p), centre) + p.w < -radius) outside = true;
                    if (outside) {
                        ++culled;
                        continue;
                    }
                    far = radius < lod_ratio * glm::distance(centre, eye);
                }
                auto& list = color.w < 0.999f ? batches[shape].translucent
                             : far            ? batches[shape].opaque_far
                                              : batches[shape].opaque;
                list.emplace_back();
                fill(list.back(), model, color, part->emissive);
            } else if (!light_found && dynamic_cast<const engine::Light*>(c)) {
                auto* light = static_cast<const engine::Light*>(c);
                light_found = true;
                engine::Vec3 d = object->transform().forward();
                light_direction = glm::length(d) > 1e-6f ? glm::normalize(d) : light_direction;
                light_color = light->color * light->intensity;
            } else if (!settings_found && dynamic_cast<const engine::RenderSettings*>(c)) {
                auto* s = static_cast<const engine::RenderSettings*>(c);
                settings_found = true;
                sky = true;
                sky_top = s->sky_top;
                sky_horizon = s->sky_horizon;
                ambient = s->ambient;
                fog = s->fog && s->fog_end > s->fog_start;
                fog_color = s->fog_color;
                fog_start = s->fog_start;
                fog_end = s->fog_end;
            }
        }
    }
}

std::size_t SceneDraw::part_count() const {
    std::size_t n = 0;
    for (auto& b : batches) n += b.opaque.size() + b.opaque_far.size() + b.translucent.size();
    return n;
}

std::size_t SceneDraw::batch_count() const {
    std::size_t n = 0;
    for (auto& b : batches) n += !b.opaque.empty() + !b.opaque_far.empty() + !b.translucent.empty();
    return n;
}

}  // namespace present
