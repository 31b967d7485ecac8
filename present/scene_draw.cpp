/*
 * Turns a scene into lists of instances on the CPU. build does it for the runtime's main camera,
 * build_set for one object tree, and both follow the same path: begin empties the lists,
 * find_light looks for a light and render settings, finish_light decides on shadows and places
 * their box, and take sorts components into the lists. The light pass has to end before the first
 * take, which reads shadows and shadow_centre. Components are matched by exact type, so a class
 * derived from a known one is passed over.
 */
#include "present/scene_draw.hpp"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstring>
#include <typeinfo>

#include "engine/anim/pose_source.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects.hpp"
#include "engine/render/light.hpp"
#include "engine/render/model_renderer.hpp"
#include "engine/render/picture_stage.hpp"
#include "engine/runtime.hpp"

namespace present {

namespace {
// The inverse transpose keeps normals at right angles to the surface under uneven scale: scaling x
// by 2 scales the normal's x by 0.5. The result is not unit length in general.
void fill(PartInstance& out, const engine::Mat4& model, const engine::Vec4& color, bool emissive) {
    std::memcpy(out.model, glm::value_ptr(model), sizeof out.model);
    glm::mat3 n = glm::inverseTranspose(glm::mat3(model));
    std::memcpy(out.normal, glm::value_ptr(n), sizeof out.normal);
    std::memcpy(out.color, glm::value_ptr(color), sizeof out.color);
    out.emissive = emissive ? 1.0f : 0.0f;
}

void fill(ModelInstance& out, const engine::Mat4& model, const engine::Vec4& tint, float palette) {
    std::memcpy(out.model, glm::value_ptr(model), sizeof out.model);
    std::memcpy(out.tint, glm::value_ptr(tint), sizeof out.tint);
    out.palette = palette;
    out.pad[0] = out.pad[1] = out.pad[2] = 0;
}

// A part whose bounding sphere is smaller than this share of its distance covers only a few
// pixels (about 10 at 720 lines and a 60-degree view): the coarse mesh looks the same there.
constexpr float kFarRatio = 0.016f;
// Skinned models reach beyond their rest bounds when they move (arms out, lying down).
constexpr float kSkinnedReach = 1.35f;
// Beyond it a soldier's shadow is a smudge of a few pixels, while skinning him into the shadow
// map costs as much as drawing him.
constexpr float kSkinnedShadowReach = 25;

// A column's length is the scale of that axis, whatever the rotation. Scales of 1, 3 and 2 give
// the root of max(1, 9, 4), which is 3.
float max_scale(const engine::Mat4& m) {
    return std::sqrt(std::max({glm::dot(engine::Vec3(m[0]), engine::Vec3(m[0])), glm::dot(engine::Vec3(m[1]), engine::Vec3(m[1])),
                               glm::dot(engine::Vec3(m[2]), engine::Vec3(m[2]))}));
}
}  // namespace

// Finds or makes the batch of a model. Batches are not removed, so a model shown again reuses its
// lists. Use the reference before the next call, since adding a batch may move the vector.
ModelBatch& SceneDraw::batch_for(const engine::ModelPtr& model) {
    auto it = model_index_.find(model.get());
    if (it != model_index_.end()) {
        ModelBatch& b = models[it->second];
        // Same address, same model? A freed model's place may hold a new one.
        if (!b.model.owner_before(model) && !model.owner_before(b.model)) return b;
        // The owner differs, so the entry belonged to a freed model. The weak_ptr keeps the old
        // control block in being, so a new model cannot have got the same one.
        b = ModelBatch{};
        b.model = model;
        b.skinned = model->bones > 0;
        return b;
    }
    model_index_[model.get()] = models.size();
    models.emplace_back();
    models.back().model = model;
    models.back().skinned = model->bones > 0;
    return models.back();
}

// Needs eye and light_direction to be set. The light's view is made from the origin, so its axes
// depend on the light alone, and rounding along them gives the same grid wherever the camera
// stands.
void SceneDraw::fit_shadow(const engine::Vec3& forward) {
    // One square map round the ground in front of the camera, its texels kept still as the
    // camera moves so the shadows' edges do not crawl.
    engine::Vec3 flat(forward.x, 0, forward.z);
    flat = glm::length(flat) > 1e-4f ? glm::normalize(flat) : engine::Vec3(0, 0, 1);
    // With the radius of 36 the centre lies 19.8 ahead of the eye, which leaves less of the map
    // behind the camera.
    engine::Vec3 centre = eye + flat * (shadow_radius * 0.55f);
    centre.y = 0;
    // A look-at matrix breaks down when up runs along the view, so a nearly vertical light takes z
    // as up.
    engine::Vec3 up = std::abs(light_direction.y) > 0.99f ? engine::Vec3(0, 0, 1) : engine::Vec3(0, 1, 0);
    engine::Mat4 look = glm::lookAtLH(engine::Vec3(0), light_direction, up);
    engine::Vec3 ls = engine::Vec3(look * engine::Vec4(centre, 1));
    // A radius of 36 over 1024 texels gives 0.0703 units per texel; an x of 1.00 is 14.2 texels
    // and is rounded down to 14, or 0.984.
    const float texel = 2 * shadow_radius / float(kShadowMapSize);
    ls.x = std::floor(ls.x / texel) * texel;
    ls.y = std::floor(ls.y / texel) * texel;
    engine::Mat4 inv = glm::inverse(look);
    centre = engine::Vec3(inv * engine::Vec4(ls, 1));
    shadow_centre = centre;
    // Stepping back 150 against the light puts the centre near the middle of the depth range of 1
    // to 300, with room for casters on both sides.
    engine::Vec3 from = centre - light_direction * 150.0f;
    engine::Mat4 v = glm::lookAtLH(from, centre, up);
    engine::Mat4 p = glm::orthoLH_NO(-shadow_radius, shadow_radius, -shadow_radius, shadow_radius, 1.0f, 300.0f);
    shadow_view_proj = p * v;
}

// What gathering needs of the view: its planes, where detail drops, and the shadow's reach.
struct SceneDraw::View {
    std::array<engine::Vec4, 6> planes{};
    float lod_ratio = kFarRatio, lod_scale = 1;
    bool high = true;
    // Rejects a sphere only when it lies wholly behind one plane. One near a corner may pass
    // though out of sight, which costs a draw but loses nothing.
    bool in_view(engine::Vec3 centre, float radius) const {
        for (const auto& p : planes)
            if (glm::dot(engine::Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

// Clearing keeps the vectors' capacity, and the model batches stay for batch_for to find. view,
// projection, eye and background are not reset: without a camera they hold their former values,
// and has_camera tells the difference.
void SceneDraw::begin(float aspect_ratio, engine::Quality q) {
    for (auto& b : batches) {
        b.opaque.clear();
        b.opaque_far.clear();
        b.translucent.clear();
        b.shadow.clear();
    }
    for (auto& m : models) {
        m.nearest = 1e9f;
        m.visible.clear();
        m.first_person.clear();
        m.shadow.clear();
    }
    trails.clear();
    stages.clear();
    palette_count = 0;
    culled = 0;
    quality = q;
    has_camera = false;
    scope_view = false;
    sky = false;
    fog = false;
    shadows = false;
    ambient = {0.35f, 0.38f, 0.42f};
    ground_bounce = ambient * 0.55f;
    cloud_cover = 0.35f;
    light_direction = glm::normalize(engine::Vec3(0.3f, -1, 0.4f));
    light_color = {1, 0.97f, 0.9f};
    aspect = aspect_ratio > 0 ? aspect_ratio : 16.0f / 9.0f;
}

// The first enabled light and the first enabled settings win, because the flags travel from object
// to object. Where none is found, the defaults from begin stand.
void SceneDraw::find_light(const engine::GameObject& object, bool& light_found, bool& settings_found, bool& light_shadows) {
    for (const auto& component : object.components()) {
        engine::Component* c = component.get();
        if (!c->enabled()) continue;
        const std::type_info& type = typeid(*c);
        if (!light_found && type == typeid(engine::Light)) {
            auto* light = static_cast<const engine::Light*>(c);
            light_found = true;
            engine::Vec3 d = object.transform().forward();
            light_direction = glm::length(d) > 1e-6f ? glm::normalize(d) : light_direction;
            light_color = light->color * light->intensity;
            light_shadows = light->shadows;
        } else if (!settings_found && type == typeid(engine::RenderSettings)) {
            auto* s = static_cast<const engine::RenderSettings*>(c);
            settings_found = true;
            sky = true;
            sky_top = s->sky_top;
            sky_horizon = s->sky_horizon;
            ambient = s->ambient;
            // A black ground bounce counts as unset and is taken from the ambient light, so 0.4
            // gives 0.22.
            ground_bounce = glm::length(s->ground_bounce) > 0 ? s->ground_bounce : s->ambient * 0.55f;
            cloud_cover = s->cloud_cover;
            fog = s->fog && s->fog_end > s->fog_start;
            fog_color = s->fog_color;
            fog_start = s->fog_start;
            fog_end = s->fog_end;
        }
    }
}

void SceneDraw::finish_light(bool light_found, bool light_shadows, engine::Vec3 forward) {
    // The default light casts no shadow, hence light_found. The last test asks for a light falling
    // at least about 3 degrees below level, since a flatter one stretches shadows very far.
    shadows = has_camera && quality == engine::Quality::high && light_found && light_shadows && light_direction.y < -0.05f;
    if (shadows) fit_shadow(forward);
}

void SceneDraw::take(const engine::GameObject& object, const View& v) {
    // With a radius of 36 this reaches 54 from the shadow centre. casts measures along the ground,
    // so height does not rule a caster out.
    const float shadow_reach = shadow_radius * 1.5f;
    auto casts = [&](engine::Vec3 centre, float radius) {
        engine::Vec3 d = centre - shadow_centre;
        d.y = 0;
        return glm::length(d) < shadow_reach + radius;
    };
    std::array<engine::Mat4, engine::kMaxBones> bones;
    // The world matrix is worked out at the first component that needs it and shared by the rest.
    bool have_matrix = false;
    engine::Mat4 world{1};
    for (const auto& component : object.components()) {
        engine::Component* c = component.get();
        if (!c->enabled()) continue;
        const std::type_info& type = typeid(*c);
        if (type == typeid(engine::MeshRenderer)) {
            auto* part = static_cast<const engine::MeshRenderer*>(c);
            if (part->plain_effect && v.high) continue;
            if (!have_matrix) {
                world = object.transform().local_to_world();
                have_matrix = true;
            }
            // The size is applied before the offset, so it does not stretch it: a point at 0.5
            // with size 2 and offset 1 lands at 2.
            engine::Mat4 model = glm::scale(glm::translate(world, part->offset), part->size);
            auto shape = std::size_t(part->shape);
            if (shape >= kShapeCount) continue;
            const engine::Vec4 color = part->material.shown_color();
            bool far = false;
            engine::Vec3 centre(model[3]);
            // Half the diagonal of the scaled unit cube, which covers a shape that fits that cube
            // round its origin. Sides of 2, 2 and 1 give 0.5 * 3 = 1.5.
            float radius = 0.5f * std::sqrt(glm::dot(engine::Vec3(model[0]), engine::Vec3(model[0])) +
                                            glm::dot(engine::Vec3(model[1]), engine::Vec3(model[1])) +
                                            glm::dot(engine::Vec3(model[2]), engine::Vec3(model[2])));
            // Settled before the view test, because a part out of sight can still throw a shadow
            // into view. Glowing and see-through parts cast none.
            const bool caster = shadows && !part->emissive && color.w >= 0.999f && casts(centre, radius);
            if (caster) {
                batches[shape].shadow.emplace_back();
                fill(batches[shape].shadow.back(), model, color, false);
            }
            if (has_camera) {
                if (!v.in_view(centre, radius)) {
                    ++culled;
                    continue;
                }
                // At a 60-degree view a part of radius 0.5 counts as far beyond 0.5 / 0.016 =
                // 31.25 units.
                far = radius < v.lod_ratio * glm::distance(centre, eye);
            }
            auto& list = color.w < 0.999f ? batches[shape].translucent
                         : far            ? batches[shape].opaque_far
                                          : batches[shape].opaque;
            list.emplace_back();
            fill(list.back(), model, color, part->emissive);
        } else if (type == typeid(engine::ModelRenderer)) {
            auto* mr = static_cast<const engine::ModelRenderer*>(c);
            if (!mr->model || mr->model->indices.empty() || (mr->detail && !v.high)) continue;
            if (!have_matrix) {
                world = object.transform().local_to_world();
                have_matrix = true;
            }
            engine::Mat4 model = world * mr->placement();
            const engine::Model& m = *mr->model;
            const bool skinned = m.bones > 0;
            engine::Vec3 centre = engine::Vec3(model * engine::Vec4(m.centre(), 1));
            float radius = m.radius() * max_scale(model) * (skinned ? kSkinnedReach : 1.0f);
            const bool visible = !has_camera || mr->first_person || v.in_view(centre, radius);
            // A soldier's shadow far off is a few texels: only those near the camera cast.
            const bool caster = shadows && mr->casts_shadow && casts(centre, radius) &&
                                (!skinned || glm::distance(centre, eye) < kSkinnedShadowReach);
            // Leaving here also spares the bone work below.
            if (!visible && !caster) {
                ++culled;
                continue;
            }
            if (!visible) ++culled;
            // Far off (measured to the model's edge, as the view's zoom shows it), the plainer
            // model; shadows always take the plainer one; low quality draws it at any distance.
            const bool far = m.coarse && has_camera && !mr->first_person &&
                             (!v.high || std::max(0.0f, glm::distance(centre, eye) - radius) * v.lod_scale > m.coarse_beyond);
            const engine::ModelPtr& shown = far ? m.coarse : mr->model;
            const engine::ModelPtr& cast = m.coarse ? m.coarse : mr->model;
            float palette = 0;
            // The picture and the shadow share one palette, even when just one of them uses the
            // coarse model, so both models must number their bones alike.
            if (skinned) {
                int n = 0;
                if (const engine::PoseSource* pose = mr->pose.get()) n = pose->bone_matrices(bones.data(), engine::kMaxBones);
                // Bones the pose does not supply, or all of them without a pose, become identity
                // matrices.
                for (int i = n; i < engine::kMaxBones; ++i) bones[std::size_t(i)] = engine::Mat4(1);
                // A palette takes 72 * 4 = 288 floats, so the third needs 864. row is taken after
                // the resize, which may move the buffer.
                std::size_t need = (palette_count + 1) * std::size_t(kPaletteWidth) * 4;
                if (palettes.size() < need) palettes.resize(need);
                float* row = &palettes[palette_count * std::size_t(kPaletteWidth) * 4];
                // glm stores columns, so b[k][r] is row r, column k. Three rows are enough, since
                // the fourth of an affine matrix is 0, 0, 0, 1. Row 1 of bone 2 starts at float (2
                // * 3 + 1) * 4 = 28. At most 72 / 3 = 24 bones are written.
                for (int i = 0; i < std::min(m.bones, kPaletteWidth / 3); ++i) {
                    const engine::Mat4& b = bones[std::size_t(i)];
                    for (int r = 0; r < 3; ++r)
                        for (int k = 0; k < 4; ++k) row[(i * 3 + r) * 4 + k] = b[k][r];
                }
                palette = float(palette_count++);
            }
            if (visible) {
                ModelBatch& batch = batch_for(shown);
                batch.nearest = std::min(batch.nearest, std::max(0.0f, glm::distance(centre, eye) - radius));
                auto& list = mr->first_person ? batch.first_person : batch.visible;
                list.emplace_back();
                fill(list.back(), model, mr->tint, palette);
            }
            if (caster) {
                // Looked up anew, since this call may add a batch and move the one used above.
                ModelBatch& batch = batch_for(cast);
                batch.shadow.emplace_back();
                fill(batch.shadow.back(), model, mr->tint, palette);
            }
        } else if (type == typeid(engine::TrailEmitter)) {
            auto* t = static_cast<const engine::TrailEmitter*>(c);
            // Trails and picture stages are gathered whether in view or not, as plain pointers
            // into the scene.
            trails.push_back({object.transform().transform_point(t->offset), t});
        } else if (type == typeid(engine::PictureStage)) {
            stages.push_back(static_cast<const engine::PictureStage*>(c));
        }
    }
}

namespace {
// A point is inside when x, y and z lie between -w and w, so each plane is the matrix's fourth row
// plus or minus another. Transposing makes the rows reachable by index. The near plane assumes a
// depth range of -1 to 1.
std::array<engine::Vec4, 6> scene_draw_planes(const engine::Mat4& view_proj) {
    // The view's six planes (inside: dot(plane, point) >= -radius), from the combined matrix.
    engine::Mat4 m = glm::transpose(view_proj);
    std::array<engine::Vec4, 6> planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    // Unit normals turn the plane's value into a world distance, which in_view compares with a
    // radius.
    for (auto& p : planes) p /= glm::length(engine::Vec3(p));
    return planes;
}
}  // namespace

// Without an enabled main camera nothing is culled, opaque parts use the full mesh and no shadows
// are made.
void SceneDraw::build(const engine::Runtime& runtime, float aspect_ratio, engine::Quality q) {
    begin(aspect_ratio, q);
    const engine::Camera* camera = nullptr;
    if (engine::GameObject* cam = runtime.main_camera()) camera = cam->get<engine::Camera>();
    engine::Vec3 forward(0, 0, 1);
    if (camera && camera->enabled()) {
        has_camera = true;
        view = camera->view_matrix();
        projection = camera->projection_matrix(aspect);
        eye = camera->transform().position();
        forward = camera->transform().forward();
        background = engine::Vec4(engine::Vec3(camera->background), 1);
        field_of_view = camera->field_of_view;
        scope_view = camera->scope_view;
    }
    View v;
    v.high = q == engine::Quality::high;
    if (has_camera) v.planes = scene_draw_planes(projection * view);
    if (camera) {
        // Size on screen relative to a 60-degree view: 30 degrees gives 0.46, so detail lasts
        // about 2.2 times as far through a zoom.
        v.lod_scale = std::tan(glm::radians(camera->field_of_view) * 0.5f) / std::tan(glm::radians(30.0f));
        v.lod_ratio *= v.lod_scale;
    }
    // Light and sky first: the shadow's box depends on the light.
    bool light_found = false, settings_found = false, light_shadows = true;
    for (const auto& object : runtime.objects()) {
        if (!object->active_in_hierarchy()) continue;
        find_light(*object, light_found, settings_found, light_shadows);
        if (light_found && settings_found) break;
    }
    finish_light(light_found, light_shadows, forward);
    for (const auto& object : runtime.objects())
        if (object->active_in_hierarchy()) take(*object, v);
    // Includes batches kept from earlier frames; those of models not shown now are empty.
    model_batches = models.size();
}

// Goes through begin like build, so it wipes whatever this object had gathered before.
void SceneDraw::build_set(const engine::GameObject& root, engine::Vec3 from, engine::Vec3 target, float fov,
                          float aspect_ratio, engine::Vec4 back, engine::Quality q) {
    begin(aspect_ratio, q);
    has_camera = true;
    eye = from;
    engine::Vec3 forward = glm::length(target - from) > 1e-4f ? glm::normalize(target - from) : engine::Vec3(0, 0, 1);
    view = glm::lookAtLH(from, from + forward, std::abs(forward.y) > 0.99f ? engine::Vec3(0, 0, 1) : engine::Vec3(0, 1, 0));
    projection = glm::perspectiveLH_NO(glm::radians(fov), aspect, 0.1f, 2000.0f);
    field_of_view = fov;
    background = back;
    View v;
    v.high = q == engine::Quality::high;
    v.planes = scene_draw_planes(projection * view);
    v.lod_scale = std::tan(glm::radians(fov) * 0.5f) / std::tan(glm::radians(30.0f));
    v.lod_ratio *= v.lod_scale;
    // The list grows while it is walked, parents before children; an index stays valid when
    // push_back moves the storage.
    std::vector<const engine::GameObject*> all{&root};
    for (std::size_t i = 0; i < all.size(); ++i)
        for (const engine::GameObject* c : all[i]->transform().children()) all.push_back(c);
    bool light_found = false, settings_found = false, light_shadows = true;
    for (const engine::GameObject* o : all) find_light(*o, light_found, settings_found, light_shadows);
    finish_light(light_found, light_shadows, forward);
    for (const engine::GameObject* o : all) take(*o, v);
    // A set being photographed must not ask for pictures of its own.
    stages.clear();
    model_batches = models.size();
}

// Shadow casters are left out, here and in the two counts below.
std::size_t SceneDraw::part_count() const {
    std::size_t n = 0;
    for (auto& b : batches) n += b.opaque.size() + b.opaque_far.size() + b.translucent.size();
    return n;
}

std::size_t SceneDraw::model_instance_count() const {
    std::size_t n = 0;
    for (auto& m : models) n += m.visible.size() + m.first_person.size();
    return n;
}

std::size_t SceneDraw::batch_count() const {
    std::size_t n = 0;
    for (auto& b : batches) n += !b.opaque.empty() + !b.opaque_far.empty() + !b.translucent.empty();
    for (auto& m : models) n += !m.visible.empty() + !m.first_person.empty();
    return n;
}

}  // namespace present
