#pragma once
// Builds a Detour navigation mesh from solid boxes with Recast. Each box is filled column by
// column (a box is solid, not a shell: nobody walks inside a crate), then Recast keeps the tops
// a soldier can stand on with head room, narrows them by the soldier's radius and cuts them
// into convex polygons. One tile covers the whole map.

#include <string>
#include <vector>

#include "engine/transform.hpp"

class dtNavMesh;

namespace fps::detail {

// A solid box in world space.
struct NavBox {
    engine::Vec3 center{0};
    engine::Quat rotation{1, 0, 0, 0};
    engine::Vec3 half_size{0.5f};
};

struct NavBuildSettings {
    float cell_size = 0.4f;    // metres per grid cell across
    float cell_height = 0.2f;  // metres per grid step up
    float agent_radius = 0.45f;
    float agent_height = 1.8f;
    float max_climb = 0.4f;  // the highest step a soldier walks up
};

struct NavBuildResult {
    dtNavMesh* mesh = nullptr;  // the caller frees it with dtFreeNavMesh
    int polygons = 0;
    std::string error;          // set when mesh is null
};

NavBuildResult build_nav_mesh(const std::vector<NavBox>& boxes, const NavBuildSettings& settings);

// The vertical extent [low, high] of `box` along the vertical line through (x, z); false when
// the line misses it.
bool vertical_extent(const NavBox& box, float x, float z, float& low, float& high);

}  // namespace fps::detail
