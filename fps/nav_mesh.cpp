/*
 * Gathers colliders as oriented boxes, gets a Detour mesh for them from the cache or a new build,
 * and then places cover points beside the suitable boxes. Path and nearest-point queries go
 * through this component's own query object, while the mesh itself may be shared with the cache
 * and other components. Cover is searched for first and claimed afterwards by index; those indices
 * hold only until the next build, which replaces the points and clears the claims.
 */
#include "fps/nav_mesh.hpp"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/runtime.hpp"
#include "engine/statics.hpp"

namespace fps {

using engine::Vec3;

namespace {

constexpr unsigned short nav_mesh_walk_flag = 1;
constexpr int nav_mesh_max_polys = 512;
constexpr int nav_mesh_max_corners = 128;

// Where the segment a-b enters the box, as a share of its length; false when it misses.
bool nav_mesh_segment_hits(const detail::NavBox& box, Vec3 a, Vec3 b) {
    // In the box's own frame the test becomes three slabs, one per axis. The segment's share
    // inside is narrowed slab by slab: with half size 1, a start at -3 and a length of 6, that
    // axis leaves 1/3 to 2/3.
    engine::Quat inv = glm::inverse(box.rotation);
    Vec3 o = inv * (a - box.center);
    Vec3 d = inv * (b - a);
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to this slab cannot be divided by its direction; it misses if it
        // starts outside, and otherwise the axis sets no limit.
        if (std::abs(d[i]) < 1e-7f) {
            if (std::abs(o[i]) > box.half_size[i]) return false;
            continue;
        }
        float ta = (-box.half_size[i] - o[i]) / d[i], tb = (box.half_size[i] - o[i]) / d[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

// The meshes built in this run, newest last.
struct NavMeshCached {
    std::uint64_t key = 0;
    std::shared_ptr<dtNavMesh> mesh;
    int polygons = 0;
};
std::vector<NavMeshCached> nav_mesh_cache;
constexpr std::size_t nav_mesh_cache_size = 8;
// How many KeepNavMeshes live: it outlasts a run's reset on purpose (each keeper undoes its own).
int nav_mesh_keepers = 0;
const engine::StaticReset nav_mesh_cache_reset{[] {
    // While a keeper lives the reset leaves the cache alone, and the last keeper's destructor
    // clears it instead.
    if (nav_mesh_keepers == 0) nav_mesh_cache.clear();
}};

void nav_mesh_hash(std::uint64_t& h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    // This is FNV-1a, which mixes in one byte at a time, so order counts.
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
}

std::uint64_t nav_mesh_key(const std::vector<detail::NavBox>& boxes, const detail::NavBuildSettings& s) {
    std::uint64_t h = 14695981039346656037ull;
    for (const detail::NavBox& b : boxes) {
        // Copying into a plain float array keeps struct padding out of the hash. The key follows
        // exact bits and box order: the same boxes listed in another order are built anew.
        float f[10] = {b.center.x, b.center.y, b.center.z, b.rotation.w, b.rotation.x,
                       b.rotation.y, b.rotation.z, b.half_size.x, b.half_size.y, b.half_size.z};
        nav_mesh_hash(h, f, sizeof f);
    }
    float f[5] = {s.cell_size, s.cell_height, s.agent_radius, s.agent_height, s.max_climb};
    nav_mesh_hash(h, f, sizeof f);
    return h;
}

}  // namespace
KeepNavMeshes::KeepNavMeshes() { ++nav_mesh_keepers; }

KeepNavMeshes::~KeepNavMeshes() {
    if (--nav_mesh_keepers == 0) nav_mesh_cache.clear();
}

// Detour allocated the query, so Detour's own function must free it.
void NavMesh::FreeQuery::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {
    filter_->setIncludeFlags(nav_mesh_walk_flag);
    filter_->setExcludeFlags(0);
}

// Defined here because destroying the filter needs its full type, which the header only declares.
NavMesh::~NavMesh() = default;

const dtQueryFilter& NavMesh::filter() const { return *filter_; }

void NavMesh::on_enable() {
    // A failed build leaves error_ set, so enabling again does not retry; only a direct call to
    // build() does.
    if (!built() && error_.empty()) build();
}

void NavMesh::collect(std::vector<detail::NavBox>& boxes) const {
    for (engine::Collider* c : game_object().get_all_in_children<engine::Collider>(true)) {
        // Triggers block nothing, and colliders on a rigidbody can move away from a mesh that is
        // built once.
        if (c->is_trigger() || !c->enabled() || c->attached_rigidbody()) continue;
        const engine::Transform& t = c->transform();
        // A mirrored object has a negative scale, which would give negative half sizes.
        Vec3 scale = glm::abs(t.lossy_scale());
        detail::NavBox b;
        b.center = t.transform_point(c->center());
        b.rotation = t.rotation();
        if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) {
            b.half_size = box->size() * scale * 0.5f;
        } else if (auto* sphere = dynamic_cast<engine::SphereCollider*>(c)) {
            b.half_size = Vec3(sphere->radius() * std::max({scale.x, scale.y, scale.z}));
        } else if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(c)) {
            Vec3 half(capsule->radius());
            int axis = capsule->direction();
            // Height includes the round ends, so a capsule shorter than its diameter is treated as
            // a sphere. Radius 0.5 and height 2 give half sizes of 0.5 across and 1 along the
            // axis.
            half[axis] = std::max(capsule->radius(), capsule->height() * 0.5f);
            b.half_size = half * scale;
        } else {
            continue;
        }
        boxes.push_back(b);
    }
}

bool NavMesh::build() {
    auto started = std::chrono::steady_clock::now();
    // Everything from the last build goes first, so a failure leaves no paths or cover for old
    // geometry.
    mesh_.reset();
    query_.reset();
    props_.clear();
    cover_.clear();
    cover_owner_.clear();
    error_.clear();
    polygons_ = 0;
    reused_ = false;
    std::vector<detail::NavBox> boxes;
    collect(boxes);
    const std::uint64_t key = nav_mesh_key(boxes, settings);
    auto cached = std::find_if(nav_mesh_cache.begin(), nav_mesh_cache.end(), [&](const NavMeshCached& c) { return c.key == key; });
    if (cached != nav_mesh_cache.end()) {
        mesh_ = cached->mesh;
        polygons_ = cached->polygons;
        reused_ = true;
    } else {
        detail::NavBuildResult r = detail::build_nav_mesh(boxes, settings);
        if (!r.mesh) {
            error_ = r.error;
            engine::log().warning("navigation mesh of '" + game_object().name() + "': " + error_ + "; soldiers there stand still");
            return false;
        }
        // Shared ownership lets the cache drop an entry while a component still walks on its mesh.
        mesh_ = std::shared_ptr<dtNavMesh>(r.mesh, [](dtNavMesh* m) { dtFreeNavMesh(m); });
        polygons_ = r.polygons;
        // The oldest built entry goes first; being reused does not move an entry back in the line.
        if (nav_mesh_cache.size() >= nav_mesh_cache_size) nav_mesh_cache.erase(nav_mesh_cache.begin());
        nav_mesh_cache.push_back({key, mesh_, polygons_});
    }
    query_.reset(dtAllocNavMeshQuery());
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), 2048))) {
        mesh_.reset();
        query_.reset();
        error_ = "out of memory for path queries";
        engine::log().warning("navigation mesh of '" + game_object().name() + "': " + error_);
        return false;
    }
    // Must follow the query's setup, since each candidate point is checked with nearest_point.
    make_cover(boxes);
    build_ms_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return true;
}

void NavMesh::make_cover(const std::vector<detail::NavBox>& boxes) {
    // The agent's radius plus a margin, so a soldier standing there clears the face: a radius of
    // 0.5 puts the point 0.8 out.
    const float out = settings.agent_radius + 0.3f;
    for (const detail::NavBox& b : boxes) {
        Vec3 up = b.rotation * Vec3(0, 1, 0);
        // Boxes tilted by more than about 18 degrees are skipped along with the low ones.
        if (up.y < 0.95f || b.half_size.y * 2 < cover_min_height) continue;
        if (std::max(b.half_size.x, b.half_size.z) * 2 > max_prop_length) continue;
        // The index this box will have if it is kept. It is pushed only after one of its points is
        // accepted, so props_ holds no box without cover.
        const int prop = int(props_.size());
        bool used = false;
        // Each side face: its normal axis and the axis along it.
        for (int side = 0; side < 4; ++side) {
            int normal_axis = side < 2 ? 0 : 2, along_axis = side < 2 ? 2 : 0;
            float sign = (side % 2) ? -1.0f : 1.0f;
            float width = b.half_size[along_axis] * 2;
            // A side 4 long at a spacing of 1.5 gets two points, at -1 and 1 from its middle; a
            // short side still gets one.
            int n = std::max(1, int(std::floor(width / cover_spacing)));
            for (int k = 0; k < n; ++k) {
                Vec3 local(0, -b.half_size.y, 0);
                local[normal_axis] = sign * (b.half_size[normal_axis] + out);
                local[along_axis] = -b.half_size[along_axis] + width * (float(k) + 0.5f) / float(n);
                Vec3 want = b.center + b.rotation * local;
                Vec3 at;
                if (!nearest_point(want, at, {0.5f, 1.0f, 0.5f})) continue;
                // The nearest walkable spot may be round a corner or on another level, so a point
                // that shifted too far from the wanted place is dropped.
                if (glm::length(Vec3(at.x - want.x, 0, at.z - want.z)) > 0.4f || std::abs(at.y - want.y) > 0.6f) continue;
                Vec3 n_local(0);
                n_local[normal_axis] = sign;
                Vec3 outward = b.rotation * n_local;
                // The tilt limit above keeps a side's normal close to level, so flattening it
                // cannot leave a zero vector to normalize.
                outward.y = 0;
                cover_.push_back({at, glm::normalize(outward), prop});
                used = true;
            }
        }
        if (used) props_.push_back(b);
    }
    cover_owner_.assign(cover_.size(), 0);
}

bool NavMesh::nearest_point(Vec3 near, Vec3& out, Vec3 search) const {
    if (!query_) return false;
    dtPolyRef ref = 0;
    float pt[3];
    // Detour reports success even when no polygon is in range, so the reference must be checked
    // too.
    if (dtStatusFailed(query_->findNearestPoly(&near.x, &search.x, filter_.get(), &ref, pt)) || !ref) return false;
    out = {pt[0], pt[1], pt[2]};
    return true;
}

bool NavMesh::find_path(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    corners.clear();
    if (!query_) return false;
    // Both ends may snap to the mesh from up to 2 units away on each axis.
    const float ext[3] = {2, 2, 2};
    dtPolyRef start = 0, end = 0;
    float s[3], e[3];
    if (dtStatusFailed(query_->findNearestPoly(&from.x, ext, filter_.get(), &start, s)) || !start) return false;
    if (dtStatusFailed(query_->findNearestPoly(&to.x, ext, filter_.get(), &end, e)) || !end) return false;
    dtPolyRef polys[nav_mesh_max_polys];
    int npolys = 0;
    if (dtStatusFailed(query_->findPath(start, end, s, e, filter_.get(), polys, &npolys, nav_mesh_max_polys)) || npolys == 0)
        return false;
    float goal[3] = {e[0], e[1], e[2]};
    // Detour also succeeds with a partial path, whose last polygon is then not the one asked for.
    // The goal moves to the point of that polygon nearest the target.
    bool reached = polys[npolys - 1] == end;
    if (!reached) query_->closestPointOnPoly(polys[npolys - 1], e, goal, nullptr);
    float pts[nav_mesh_max_corners * 3];
    int n = 0;
    if (dtStatusFailed(query_->findStraightPath(s, goal, polys, npolys, pts, nullptr, nullptr, &n, nav_mesh_max_corners)))
        return false;
    // These are filled in for a partial path too, so callers must tell the cases apart by the
    // return value.
    for (int i = 0; i < n; ++i) corners.push_back({pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]});
    return reached;
}

bool NavMesh::hides(const CoverPoint& cover, Vec3 eye) const {
    if (cover.prop < 0 || cover.prop >= int(props_.size())) return false;
    // Only the point's own prop is tested; other walls in between do not count.
    return nav_mesh_segment_hits(props_[std::size_t(cover.prop)], cover.position + Vec3(0, cover_eye_height, 0), eye);
}

int NavMesh::find_cover(Vec3 from, Vec3 threat_eye, float max_distance, float min_threat_distance) const {
    int best = -1;
    // Shrinks to the best distance so far, so later points must be strictly nearer and a tie keeps
    // the earlier one. Distances are level and squared, which ignores height and saves the roots.
    float best_d2 = max_distance * max_distance;
    const float min_t2 = min_threat_distance * min_threat_distance;
    for (std::size_t i = 0; i < cover_.size(); ++i) {
        const CoverPoint& c = cover_[i];
        if (cover_owner_[i]) continue;
        Vec3 d = c.position - from;
        float d2 = d.x * d.x + d.z * d.z;
        if (d2 >= best_d2) continue;
        Vec3 t = threat_eye - c.position;
        if (t.x * t.x + t.z * t.z < min_t2) continue;
        if (glm::dot(c.outward, Vec3(t.x, 0, t.z)) > 0) continue;  // the threat is on this side of the prop
        // The costliest test comes last, after the distance and side checks have thinned out the
        // points.
        if (!hides(c, threat_eye)) continue;
        best = int(i);
        best_d2 = d2;
    }
    return best;
}

bool NavMesh::claim_cover(int index, std::uint64_t owner) {
    // Zero marks a free point, so it cannot be an owner.
    if (index < 0 || index >= int(cover_owner_.size()) || owner == 0) return false;
    auto& o = cover_owner_[std::size_t(index)];
    // Claiming a point one already holds succeeds again.
    if (o && o != owner) return false;
    o = owner;
    return true;
}

void NavMesh::release_cover(int index, std::uint64_t owner) {
    if (index < 0 || index >= int(cover_owner_.size())) return;
    auto& o = cover_owner_[std::size_t(index)];
    // Only the holder frees a point, so a late release cannot undo another soldier's claim.
    if (o == owner) o = 0;
}

}  // namespace fps
