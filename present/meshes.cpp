/*
 * Builds vertex and index lists for simple shapes that fit a unit box. build_mesh picks the level
 * of detail and the builder, then passes the result through orient, which settles the winding. The
 * round shapes share revolve, which sweeps a profile of rings about Y, while the flat ones place
 * their corners directly. Builders only append, so box and cylinder note the vertex count before
 * each face or cap and index from there.
 */
#include "present/meshes.hpp"

#include <cmath>

#include <glm/glm.hpp>

namespace present {

namespace {
constexpr float kPi = 3.14159265358979f;

// The normal is scaled to unit length here, so it must not be zero. Each call adds six floats, the
// stride that vertex_count and orient rely on.
void vertex(MeshData& m, glm::vec3 p, glm::vec3 n) {
    n = glm::normalize(n);
    m.vertices.insert(m.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

// Corners must be given in order round the edge, as both triangles share the diagonal a-c.
void quad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

MeshData box() {
    MeshData m;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (auto n : normals) {
        // Two axes spanning the face.
        glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        glm::vec3 v = glm::cross(n, u);
        // Faces share no vertices, because each corner needs a different normal on each face: 6 x
        // 4 = 24 vertices, not 8.
        auto base = std::uint32_t(m.vertex_count());
        glm::vec3 c = n * 0.5f;
        vertex(m, c - u * 0.5f - v * 0.5f, n);
        vertex(m, c + u * 0.5f - v * 0.5f, n);
        vertex(m, c + u * 0.5f + v * 0.5f, n);
        vertex(m, c - u * 0.5f + v * 0.5f, n);
        quad(m, base, base + 1, base + 2, base + 3);
    }
    return m;
}

// A surface of revolution about Y: rings from bottom to top, each (radius, y, normal y-part).
struct Ring {
    float radius, y, ny, nr;
};

MeshData revolve(const std::vector<Ring>& rings, int segments) {
    MeshData m;
    for (const Ring& r : rings)
        for (int s = 0; s <= segments; ++s) {
            // The last column (s == segments) repeats the first position after a full turn, so the
            // closing strip needs no wrap-round: 12 segments give 13 vertices a ring.
            float a = 2 * kPi * float(s) / float(segments);
            float c = std::cos(a), sn = std::sin(a);
            vertex(m, {r.radius * c, r.y, r.radius * sn}, {r.nr * c, r.ny, r.nr * sn});
        }
    auto row = std::uint32_t(segments + 1);
    for (std::uint32_t i = 0; i + 1 < rings.size(); ++i)
        for (std::uint32_t s = 0; s < std::uint32_t(segments); ++s) {
            std::uint32_t a = i * row + s, b = a + 1, c = a + row + 1, d = a + row;
            m.indices.insert(m.indices.end(), {a, d, c, a, c, b});
        }
    return m;
}

MeshData sphere(int stacks, int segments, float y_stretch_cylinder) {
    // y_stretch_cylinder > 0 makes a capsule: two half spheres joined by a straight part.
    std::vector<Ring> rings;
    float radius = 0.5f;
    float half_straight = y_stretch_cylinder * 0.5f;
    // For a capsule with stretch 1, half_straight is 0.5 and scale 0.5: the poles land at (0.5 +
    // 0.5) * 0.5 = 0.5 and the ends of the straight part at -0.25 and 0.25.
    float scale = 0.5f / (radius + half_straight);  // fit the whole shape into -0.5..0.5 tall
    for (int i = 0; i <= stacks; ++i) {
        float phi = kPi * float(i) / float(stacks) - kPi / 2;  // -90..90 degrees
        float r = std::cos(phi) * radius;
        float y = std::sin(phi) * radius;
        float offset = half_straight > 0 ? (phi < 0 ? -half_straight : half_straight) : 0;
        // The middle ring is the equator only when stacks is even, as 4 and 8 are.
        if (half_straight > 0 && i == stacks / 2) {
            // Duplicate the equator so the straight part has its own two rings.
            rings.push_back({r, (y - half_straight) * scale, 0, 1});
            rings.push_back({r, (y + half_straight) * scale, 0, 1});
            continue;
        }
        rings.push_back({r, (y + offset) * scale, std::sin(phi), std::cos(phi)});
    }
    MeshData m = revolve(rings, segments);
    // The straight part is squeezed in y only; widths stay at radius 0.5.
    return m;
}

MeshData cylinder(int segments) {
    MeshData m = revolve({{0.5f, -0.5f, 0, 1}, {0.5f, 0.5f, 0, 1}}, segments);
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap ? 0.5f : -0.5f;
        glm::vec3 n(0, cap ? 1 : -1, 0);
        // Each cap has its own rim, since its normals point along Y while those of the side point
        // outwards.
        auto centre = std::uint32_t(m.vertex_count());
        vertex(m, {0, y, 0}, n);
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * float(s) / float(segments);
            vertex(m, {0.5f * std::cos(a), y, 0.5f * std::sin(a)}, n);
        }
        for (std::uint32_t s = 0; s < std::uint32_t(segments); ++s) {
            std::uint32_t a = centre + 1 + s, b = a + 1;
            if (cap) m.indices.insert(m.indices.end(), {centre, b, a});
            else m.indices.insert(m.indices.end(), {centre, a, b});
        }
    }
    return m;
}

MeshData plane() {
    MeshData m;
    glm::vec3 n(0, 1, 0);
    vertex(m, {-0.5f, 0, -0.5f}, n);
    vertex(m, {-0.5f, 0, 0.5f}, n);
    vertex(m, {0.5f, 0, 0.5f}, n);
    vertex(m, {0.5f, 0, -0.5f}, n);
    quad(m, 0, 1, 2, 3);
    return m;
}
// Every triangle wound counter-clockwise seen from the side its normals face, so back faces
// can be culled.
MeshData orient(MeshData m) {
    auto pos = [&](std::uint32_t i) { return glm::vec3(m.vertices[i * 6], m.vertices[i * 6 + 1], m.vertices[i * 6 + 2]); };
    auto nrm = [&](std::uint32_t i) { return glm::vec3(m.vertices[i * 6 + 3], m.vertices[i * 6 + 4], m.vertices[i * 6 + 5]); };
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        std::uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        glm::vec3 face = glm::cross(pos(b) - pos(a), pos(c) - pos(a));
        // Swapping two indices reverses the winding. The three normals are summed because on round
        // shapes they differ from the flat face's. Triangles at a sphere's poles have almost no
        // area, so either order does for them.
        if (glm::dot(face, nrm(a) + nrm(b) + nrm(c)) < 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
    return m;
}
}  // namespace

MeshData build_mesh(engine::MeshShape shape, bool coarse) {
    // Coarse enough for a software renderer with hundreds of soldiers, round enough to read.
    int stacks = coarse ? 4 : 8, segments = coarse ? 6 : 12;
    // Detail changes only the round shapes: a sphere has 9 x 13 = 117 vertices, or 5 x 7 = 35 when
    // coarse.
    switch (shape) {
        case engine::MeshShape::box: return orient(box());
        case engine::MeshShape::sphere: return orient(sphere(stacks, segments, 0));
        case engine::MeshShape::capsule: return orient(sphere(stacks, segments, 1.0f));
        case engine::MeshShape::cylinder: return orient(cylinder(segments));
        case engine::MeshShape::plane: return orient(plane());
    }
    return orient(box());
}

}  // namespace present
