/*
 * Turns a list of solid boxes into a one-tile Detour mesh in a fixed chain of stages, each fed by
 * the one before: bounds and grid size, solid columns in a height field, filtered and eroded open
 * space, regions, contours, polygons with height detail, and finally the packed tile. Any stage
 * that fails sets the error text and returns with a null mesh, while the smart pointers release
 * the intermediate data. On success the caller receives the mesh and its polygon count.
 */
#include "fps/detail/nav_build.hpp"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace fps::detail {

namespace {

// Recast objects must go back through their own free functions, not delete. One overload per type
// lets a single deleter serve all of them, and every early return below relies on it.
struct NavBuildFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using NavBuildPtr = std::unique_ptr<T, NavBuildFree>;

// Walkable polygons carry this flag; the query filter asks for it.
constexpr unsigned short nav_build_walk_flag = 1;

// World bounds of a turned box, taken from its eight corners. The bits of i pick the signs: i = 5
// (binary 101) is the corner +x, -y, +z.
void nav_build_bounds(const NavBox& b, engine::Vec3& lo, engine::Vec3& hi) {
    lo = engine::Vec3(std::numeric_limits<float>::max());
    hi = -lo;
    for (int i = 0; i < 8; ++i) {
        engine::Vec3 corner{(i & 1) ? b.half_size.x : -b.half_size.x, (i & 2) ? b.half_size.y : -b.half_size.y,
                            (i & 4) ? b.half_size.z : -b.half_size.z};
        engine::Vec3 p = b.center + b.rotation * corner;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
}

}  // namespace

// Clips the vertical line against the box's three pairs of faces and keeps the overlap. The line
// starts at height 0 and rotation keeps d at unit length, so t is directly a world height. An
// unturned box centred at y = 2 with half height 0.5 gives o.y = -2, hence t from 1.5 to 2.5.
bool vertical_extent(const NavBox& box, float x, float z, float& low, float& high) {
    // The line (x, t, z) in the box's own frame: origin o + t * d.
    engine::Quat inv = glm::inverse(box.rotation);
    engine::Vec3 o = inv * (engine::Vec3(x, 0, z) - box.center);
    engine::Vec3 d = inv * engine::Vec3(0, 1, 0);
    float t0 = -std::numeric_limits<float>::max(), t1 = std::numeric_limits<float>::max();
    for (int a = 0; a < 3; ++a) {
        // The line runs parallel to this pair of faces: it is either between them all the way,
        // which sets no limit, or misses the box. Dividing by d here would blow up.
        if (std::abs(d[a]) < 1e-7f) {
            if (std::abs(o[a]) > box.half_size[a]) return false;
            continue;
        }
        float ta = (-box.half_size[a] - o[a]) / d[a], tb = (box.half_size[a] - o[a]) / d[a];
        // A negative d meets the far face first, so the two are put in order.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    low = t0;
    high = t1;
    return true;
}

NavBuildResult build_nav_mesh(const std::vector<NavBox>& boxes, const NavBuildSettings& s) {
    NavBuildResult result;
    if (boxes.empty()) {
        result.error = "no solid boxes to walk on";
        return result;
    }
    // Written as negated comparisons so that a NaN setting is refused too.
    if (!(s.cell_size > 0.01f) || !(s.cell_height > 0.01f) || !(s.agent_radius >= 0) || !(s.agent_height > 0)) {
        result.error = "cell sizes and the agent's height must be positive";
        return result;
    }
    engine::Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const NavBox& b : boxes) {
        engine::Vec3 blo, bhi;
        nav_build_bounds(b, blo, bhi);
        lo = glm::min(lo, blo);
        hi = glm::max(hi, bhi);
    }
    if (!std::isfinite(lo.x + lo.y + lo.z + hi.x + hi.y + hi.z)) {
        result.error = "a box is not finite";
        return result;
    }
    // Heights snap to whole cells from the bottom, so flat ground lands exactly on a step.
    lo.y = std::floor(lo.y / s.cell_height) * s.cell_height;
    // Leaves room for an agent standing on the highest top.
    hi.y += s.agent_height;

    rcConfig cfg{};
    cfg.cs = s.cell_size;
    cfg.ch = s.cell_height;
    cfg.walkableSlopeAngle = 45;
    // Height and radius round up and climb rounds down, so the grid never grants more than the
    // settings allow. The defaults give 9 steps of height, 2 of climb and 2 cells of radius, which
    // makes the eroded margin 0.8 m instead of 0.45 m.
    cfg.walkableHeight = int(std::ceil(s.agent_height / s.cell_height));
    cfg.walkableClimb = int(std::floor(s.max_climb / s.cell_height));
    cfg.walkableRadius = int(std::ceil(s.agent_radius / s.cell_size));
    cfg.maxEdgeLen = 0;  // long straight edges stay long: fewer corners, quicker polygons
    cfg.maxSimplificationError = 1.3f;
    // Region areas are counted in cells: 64 cells of 0.4 m cover about 10 square metres.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 12;  // flat tops need few height samples (below 0.9 the library fails)
    cfg.detailSampleMaxError = s.cell_height;
    rcVcopy(cfg.bmin, &lo.x);
    rcVcopy(cfg.bmax, &hi.x);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The product is taken in double because two large int sizes could overflow. The height test
    // keeps every span within the range Recast can store.
    if (cfg.width <= 0 || cfg.height <= 0 || double(cfg.width) * cfg.height > 16e6 ||
        (hi.y - lo.y) / s.cell_height >= double(RC_SPAN_MAX_HEIGHT)) {
        result.error = "the map is too large for one navigation tile at this cell size";
        return result;
    }

    rcContext ctx(false);
    NavBuildPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        result.error = "out of memory for the height field";
        return result;
    }
    for (const NavBox& b : boxes) {
        engine::Vec3 blo, bhi;
        nav_build_bounds(b, blo, bhi);
        // Only columns under the box's bounds are visited, clamped because a box ending on the
        // map's edge would index one past the grid.
        int x0 = std::max(0, int(std::floor((blo.x - lo.x) / cfg.cs)));
        int x1 = std::min(cfg.width - 1, int(std::floor((bhi.x - lo.x) / cfg.cs)));
        int z0 = std::max(0, int(std::floor((blo.z - lo.z) / cfg.cs)));
        int z1 = std::min(cfg.height - 1, int(std::floor((bhi.z - lo.z) / cfg.cs)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                float low, high;
                // A column is sampled at its centre: with 0.4 m cells, column 3 is tested 1.4 m
                // from the low edge.
                float cx = lo.x + (float(x) + 0.5f) * cfg.cs, cz = lo.z + (float(z) + 0.5f) * cfg.cs;
                if (!vertical_extent(b, cx, cz, low, high)) continue;
                int smin = std::clamp(int(std::floor((low - lo.y) / cfg.ch)), 0, RC_SPAN_MAX_HEIGHT);
                // The small allowance stops rounding noise from lifting a top by a whole step:
                // 5.0002 becomes 5, not 6. A very thin box still fills at least one step.
                int smax = std::clamp(int(std::ceil((high - lo.y) / cfg.ch - 1e-3f)), smin + 1, RC_SPAN_MAX_HEIGHT);
                // Each span goes in as walkable whatever the box's tilt. Steep sides are sorted
                // out by the ledge filter, which compares the heights of neighbouring columns.
                if (!rcAddSpan(&ctx, *solid, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax),
                               RC_WALKABLE_AREA, cfg.walkableClimb)) {
                    result.error = "out of memory for the height field";
                    return result;
                }
            }
    }
    // Tops next to a drop are kept off, and so is anything without head room above it.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    NavBuildPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    // Monotone regions: a few times quicker than watershed ones on a map this size, and the
    // longer polygons they give make no difference to string-pulled paths.
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) ||
        !rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        result.error = "could not divide the walkable area into regions";
        return result;
    }
    // The compact field has replaced it, so its memory is released before the next stages
    // allocate. chf has to stay, since the detail mesh samples heights from it.
    solid.reset();
    NavBuildPtr<rcContourSet> contours(rcAllocContourSet());
    NavBuildPtr<rcPolyMesh> poly(rcAllocPolyMesh());
    NavBuildPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!contours || !poly || !detail ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly) ||
        !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        result.error = "could not build the walkable polygons";
        return result;
    }
    if (poly->npolys == 0) {
        result.error = "nothing is walkable";
        return result;
    }
    // Corners are 16-bit indices and 0xffff marks an unused slot in a polygon, so it cannot number
    // a real corner.
    if (poly->nverts >= 0xffff) {
        result.error = "too many polygon corners for one navigation tile";
        return result;
    }
    // Recast leaves the flags to the caller. A polygon left at 0 would be passed over by a filter
    // asking for the walk flag.
    for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? nav_build_walk_flag : 0;

    // These are borrowed pointers into poly and detail, which must live until dtCreateNavMeshData
    // has copied them into its own block.
    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes these three in metres, unlike the cell counts in cfg.
    params.walkableHeight = s.agent_height;
    params.walkableRadius = s.agent_radius;
    params.walkableClimb = s.max_climb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        result.error = "could not pack the navigation mesh";
        return result;
    }
    dtNavMesh* mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA a successful init hands the block to the mesh, so dtFreeNavMesh later
    // releases both.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        if (mesh) dtFreeNavMesh(mesh);
        dtFree(data);  // a tile that was not added is not the mesh's to free
        result.error = "could not start the navigation mesh";
        return result;
    }
    result.mesh = mesh;
    result.polygons = poly->npolys;
    return result;
}

}  // namespace fps::detail
