#pragma once
// Geometry of the simple shapes, built in code. Every shape fills the unit box centred on the
// origin (-0.5..0.5 on each axis), so a part's `size` is the box it fills: a sphere of size
// (1, 2, 1) is an egg two units tall. The plane lies on the XZ plane facing +Y.

#include <cstdint>
#include <vector>

#include "engine/game_object.hpp"  // the engine headers below need it complete
#include "engine/render/mesh_renderer.hpp"

namespace present {

struct MeshData {
    std::vector<float> vertices;  // position xyz, normal xyz
    std::vector<std::uint32_t> indices;
    std::size_t vertex_count() const { return vertices.size() / 6; }
};

// `coarse` gives the low-detail version used for parts far from the camera.
MeshData build_mesh(engine::MeshShape shape, bool coarse = false);

}  // namespace present
