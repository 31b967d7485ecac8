#pragma once
// The ground soldiers can walk on, as a navigation mesh (Recast builds it, Detour answers).
// It is made from the solid colliders of its object and of every object below it (boxes as they
// are; spheres and capsules as the upright boxes round them), the first time its object is
// enabled: a level with four maps builds only the one it plays. Soldiers move on it through the
// Crowd on the same object.
//
// A run keeps the last few meshes it built, by their boxes and settings: replaying a map builds
// nothing. A fresh run forgets them, unless a KeepNavMeshes lives: a mesh depends on nothing
// but its boxes and settings, so a tool that starts the same maps afresh many times (the layout
// walk) builds each once.
//
// Cover points stand beside the sides of props at least `cover_min_height` tall (map-long walls
// and the ground are not props), about `cover_spacing` apart; a point hides a soldier from
// someone when its prop is in the way of the line between their eyes.
//
//   environment.add<fps::NavMesh>();
//   environment.add<fps::Crowd>();

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/transform.hpp"
#include "fps/detail/nav_build.hpp"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace fps {

struct CoverPoint {
    engine::Vec3 position{0};  // on the walkable ground beside the prop
    engine::Vec3 outward{0};   // level, away from the prop's face
    int prop = 0;              // index into props()
};

class NavMesh : public engine::Component {
public:
    detail::NavBuildSettings settings;
    float cover_min_height = 1.2f;
    float cover_spacing = 1.5f;
    float max_prop_length = 30;  // longer boxes are map walls or the ground

    NavMesh();
    ~NavMesh() override;

    // Builds from the colliders now (again). False, with error() set and logged, when nothing
    // walkable came of them.
    bool build();
    bool built() const { return mesh_ != nullptr; }
    const std::string& error() const { return error_; }
    int polygon_count() const { return polygons_; }
    double build_milliseconds() const { return build_ms_; }

    // The walkable point nearest `near` within `search` (half extents); false when none.
    bool nearest_point(engine::Vec3 near, engine::Vec3& out, engine::Vec3 search = {2, 2, 2}) const;
    // The corners of the shortest walkable path from `from` to `to`, both ends included. False
    // when either end is off the mesh or `to` cannot be reached (corners then lead as near as
    // the mesh allows).
    bool find_path(engine::Vec3 from, engine::Vec3 to, std::vector<engine::Vec3>& corners) const;

    const std::vector<detail::NavBox>& props() const { return props_; }
    const std::vector<CoverPoint>& cover_points() const { return cover_; }
    // The prop of `cover` is in the way between a soldier's eye there and `eye`.
    bool hides(const CoverPoint& cover, engine::Vec3 eye) const;
    // The free cover point nearest `from`, within `max_distance` of it, at least
    // `min_threat_distance` from `threat_eye` and hidden from it; -1 when there is none.
    int find_cover(engine::Vec3 from, engine::Vec3 threat_eye, float max_distance, float min_threat_distance) const;
    // A cover point is held by one soldier at a time (owner: any non-zero id).
    bool claim_cover(int index, std::uint64_t owner);
    void release_cover(int index, std::uint64_t owner);

    // Eye height of a soldier in cover, for hides().
    static constexpr float cover_eye_height = 1.5f;

    void on_enable() override;

    // For the crowd.
    dtNavMesh* detour() const { return mesh_.get(); }
    // This build came from the run's cache.
    bool reused() const { return reused_; }
    const dtQueryFilter& filter() const;

private:
    struct FreeQuery {
        void operator()(dtNavMeshQuery* q) const;
    };
    void collect(std::vector<detail::NavBox>& boxes) const;
    void make_cover(const std::vector<detail::NavBox>& boxes);

    std::shared_ptr<dtNavMesh> mesh_;  // shared with the run's cache
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    std::vector<detail::NavBox> props_;
    std::vector<CoverPoint> cover_;
    std::vector<std::uint64_t> cover_owner_;
    std::string error_;
    int polygons_ = 0;
    double build_ms_ = 0;
    bool reused_ = false;
};

// While one lives, fresh runs keep the meshes earlier runs built; the last one gone forgets them.
class KeepNavMeshes {
public:
    KeepNavMeshes();
    ~KeepNavMeshes();
    KeepNavMeshes(const KeepNavMeshes&) = delete;
    KeepNavMeshes& operator=(const KeepNavMeshes&) = delete;
};

}  // namespace fps
