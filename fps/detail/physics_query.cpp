// Interim back end: analytic ray tests against the framework's own shapes, until the engine's
// physics module provides colliders and ray casts.
#include "fps/detail/physics_query.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"

namespace fps::detail {

namespace {

enum class Shape { box, sphere, capsule };

class ProbeShape;
std::vector<ProbeShape*>& registry() {
    static std::vector<ProbeShape*> list;
    return list;
}

class ProbeShape : public engine::Component {
public:
    Shape shape = Shape::box;
    engine::Vec3 center{0};
    engine::Vec3 size{1};
    float radius = 0.5f;
    float height = 2;
    bool listed = false;
    void on_enable() override { set_listed(true); }
    void on_disable() override { set_listed(false); }
    void on_destroy() override { set_listed(false); }
    void set_listed(bool on) {
        if (on == listed) return;
        listed = on;
        auto& r = registry();
        if (on) r.push_back(this);
        else r.erase(std::remove(r.begin(), r.end(), this), r.end());
    }
};

bool ray_box(engine::Vec3 o, engine::Vec3 d, engine::Vec3 half, float& t, engine::Vec3& n) {
    float tmin = -1e30f, tmax = 1e30f;
    engine::Vec3 nn{0};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        float a = (-half[i] - o[i]) / d[i], b = (half[i] - o[i]) / d[i];
        float s = -1;
        if (a > b) std::swap(a, b), s = 1;
        if (a > tmin) {
            tmin = a;
            nn = engine::Vec3(0);
            nn[i] = s;
        }
        tmax = std::min(tmax, b);
        if (tmin > tmax) return false;
    }
    if (tmax < 0 || tmin < 0) return false;  // behind, or the origin is inside
    t = tmin;
    n = nn;
    return true;
}

bool ray_sphere(engine::Vec3 o, engine::Vec3 d, engine::Vec3 c, float r, float& t) {
    engine::Vec3 m = o - c;
    float a = glm::dot(d, d), b = glm::dot(m, d), cc = glm::dot(m, m) - r * r;
    if (cc <= 0) return false;  // the origin is inside
    float disc = b * b - a * cc;
    if (disc < 0 || b > 0) return false;
    t = (-b - std::sqrt(disc)) / a;
    return t >= 0;
}

bool ray_capsule(engine::Vec3 o, engine::Vec3 d, float r, float half_segment, float& t) {
    // Upright capsule at the origin: the cylinder part, then the two end spheres.
    float best = 1e30f;
    float a = d.x * d.x + d.z * d.z;
    float b = o.x * d.x + o.z * d.z;
    float c = o.x * o.x + o.z * o.z - r * r;
    if (c <= 0 && std::abs(o.y) <= half_segment) return false;  // the origin is inside
    if (a > 1e-12f) {
        float disc = b * b - a * c;
        if (disc >= 0) {
            float tc = (-b - std::sqrt(disc)) / a;
            if (tc >= 0 && std::abs(o.y + d.y * tc) <= half_segment) best = tc;
        }
    }
    float ts;
    engine::Vec3 top{0, half_segment, 0};
    if (glm::dot(o - top, o - top) <= r * r || glm::dot(o + top, o + top) <= r * r) return false;
    if (ray_sphere(o, d, {0, half_segment, 0}, r, ts)) best = std::min(best, ts);
    if (ray_sphere(o, d, {0, -half_segment, 0}, r, ts)) best = std::min(best, ts);
    if (best > 1e29f) return false;
    t = best;
    return true;
}

ProbeShape& add_shape(engine::GameObject& object, Shape s) {
    auto& p = object.add<ProbeShape>();
    p.shape = s;
    return p;
}

}  // namespace

bool raycast(engine::Vec3 origin, engine::Vec3 direction, float max_distance, int mask, RayHit& hit) {
    float len = glm::length(direction);
    if (len < 1e-12f) return false;
    engine::Vec3 dir = direction / len;
    float best = max_distance;
    bool found = false;
    for (ProbeShape* p : registry()) {
        engine::GameObject& go = p->game_object();
        if (!p->enabled() || !go.active_in_hierarchy() || go.pending_destroy()) continue;
        if (((mask >> go.layer()) & 1) == 0) continue;
        const engine::Transform& tr = go.transform();
        engine::Quat inv = glm::inverse(tr.rotation());
        engine::Vec3 scale = tr.lossy_scale();
        engine::Vec3 lo = inv * (origin - tr.position());
        engine::Vec3 ld = inv * dir;
        lo = lo / scale - p->center;
        ld = ld / scale;
        // Distances are measured in local units; convert through the scaled direction length.
        float unit = glm::length(ld);
        engine::Vec3 ldn = ld / unit;
        float t = 0;
        engine::Vec3 n{0};
        bool ok = false;
        switch (p->shape) {
            case Shape::box: ok = ray_box(lo, ldn, p->size * 0.5f, t, n); break;
            case Shape::sphere: ok = ray_sphere(lo, ldn, {0, 0, 0}, p->radius, t); break;
            case Shape::capsule:
                ok = ray_capsule(lo, ldn, p->radius, std::max(0.0f, p->height * 0.5f - p->radius), t);
                break;
        }
        if (!ok) continue;
        float world_t = t / unit;
        if (world_t > best) continue;
        best = world_t;
        found = true;
        hit.object = &go;
        hit.distance = world_t;
        hit.point = origin + dir * world_t;
        hit.normal = p->shape == Shape::box ? glm::normalize(tr.rotation() * n) : -dir;
    }
    return found;
}

void add_box_collider(engine::GameObject& object, engine::Vec3 center, engine::Vec3 size) {
    auto& p = add_shape(object, Shape::box);
    p.center = center;
    p.size = size;
}

void add_sphere_collider(engine::GameObject& object, engine::Vec3 center, float radius) {
    auto& p = add_shape(object, Shape::sphere);
    p.center = center;
    p.radius = radius;
}

void add_capsule_collider(engine::GameObject& object, engine::Vec3 center, float radius, float height) {
    auto& p = add_shape(object, Shape::capsule);
    p.center = center;
    p.radius = radius;
    p.height = height;
}

void set_colliders_enabled(engine::GameObject& object, bool enabled) {
    for (ProbeShape* p : object.get_all<ProbeShape>()) p->set_enabled(enabled);
}

}  // namespace fps::detail
