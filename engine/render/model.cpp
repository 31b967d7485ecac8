/*
 * Turns simple solids into one indexed triangle mesh. The colour, surface, bone and frame set on
 * the builder are shared state, stamped onto each vertex as it is made, so they must be set before
 * the solid they apply to. The solids reduce to vertex() and triangle(), flat ones by way of
 * face(), and triangle() settles the winding from the normals. build() then copies the result into
 * a model and measures its bounds.
 */
#include "engine/render/model.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

namespace engine {

namespace {
constexpr float model_pi = 3.14159265358979f;
constexpr const char* model_surface_names[] = {"plain",    "grass",  "sand",  "snow",  "asphalt",
                                                "concrete", "bricks", "planks", "metal", "camo",
                                                "cloth",    "bark",   "leaves", "rubble", "sandbags", "windows"};
static_assert(std::size(model_surface_names) == kSurfaceCount);

// Clamping first keeps out-of-range colours from wrapping round in the byte: 1.2 gives 255, and
// 0.5 gives 127.5, rounded to 128.
std::uint8_t model_byte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
}  // namespace

const char* surface_name(Surface s) {
    auto i = std::size_t(s);
    // A value outside the table, count_ included, falls back to "plain" rather than reading past
    // the end.
    return i < kSurfaceCount ? model_surface_names[i] : "plain";
}

MeshBuilder& MeshBuilder::color(Vec3 rgb, float tint_share) {
    color_[0] = model_byte(rgb.x);
    color_[1] = model_byte(rgb.y);
    color_[2] = model_byte(rgb.z);
    color_[3] = model_byte(tint_share);
    return *this;
}

MeshBuilder& MeshBuilder::surface(Surface s) {
    surface_ = std::uint8_t(s);
    return *this;
}

MeshBuilder& MeshBuilder::bone(int b) {
    bone_ = std::uint8_t(std::clamp(b, 0, 255));
    return *this;
}

MeshBuilder& MeshBuilder::push(const Mat4& frame) {
    // The new frame goes on the right, so a point passes through it first and then through the
    // frames pushed earlier.
    frames_.push_back(frames_.back() * frame);
    return *this;
}

MeshBuilder& MeshBuilder::pop() {
    // The identity at the bottom is never popped, since vertex() reads frames_.back() without
    // checking.
    if (frames_.size() > 1) frames_.pop_back();
    return *this;
}

std::uint32_t MeshBuilder::vertex(Vec3 p, Vec3 n) {
    const Mat4& f = frames_.back();
    Vec3 wp = Vec3(f * Vec4(p, 1));
    // The inverse transpose keeps normals perpendicular to their surface when a frame scales
    // unevenly; it needs a frame that can be inverted, so no axis may be scaled to 0.
    Vec3 wn = glm::normalize(glm::inverseTranspose(glm::mat3(f)) * n);
    ModelVertex v{};
    v.position[0] = wp.x;
    v.position[1] = wp.y;
    v.position[2] = wp.z;
    v.normal[0] = wn.x;
    v.normal[1] = wn.y;
    v.normal[2] = wn.z;
    std::copy(std::begin(color_), std::end(color_), v.color);
    v.bone = bone_;
    v.surface = surface_;
    vertices_.push_back(v);
    return std::uint32_t(vertices_.size() - 1);
}

// Compares the winding's own normal with the sum of the corner normals and swaps two corners if
// they disagree. Callers may therefore pass corners in either order, but must give normals that
// point outward. Positions are read after the frame was applied, so a mirroring frame is handled
// too.
void MeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    auto pos = [&](std::uint32_t i) { return Vec3(vertices_[i].position[0], vertices_[i].position[1], vertices_[i].position[2]); };
    auto nrm = [&](std::uint32_t i) { return Vec3(vertices_[i].normal[0], vertices_[i].normal[1], vertices_[i].normal[2]); };
    Vec3 facing = glm::cross(pos(b) - pos(a), pos(c) - pos(a));
    if (glm::dot(facing, nrm(a) + nrm(b) + nrm(c)) < 0) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::face(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    Vec3 n = glm::cross(b - a, c - a);
    // If a, b and c lie on one line or two of them coincide, the other half of the quad supplies
    // the normal. If that has no area either, the quad is dropped, as normalising a zero vector
    // would give NaN.
    if (glm::dot(n, n) < 1e-12f) n = glm::cross(c - a, d - a);
    if (glm::dot(n, n) < 1e-12f) return;
    n = glm::normalize(n);
    std::uint32_t i0 = vertex(a, n), i1 = vertex(b, n), i2 = vertex(c, n), i3 = vertex(d, n);
    triangle(i0, i1, i2);
    triangle(i0, i2, i3);
}

void MeshBuilder::tapered_box(Vec3 c, Vec3 s, Vec2 top, Quat r) {
    Vec3 h = s * 0.5f;
    auto at = [&](float x, float y, float z) {
        // Only the top corners take the `top` scale: with size 2 and top 0.5, the bottom reaches 1
        // from the centre and the top 0.5.
        float k = y > 0 ? 1.0f : 0.0f;
        Vec2 scale = glm::mix(Vec2(1), top, k);
        return c + r * Vec3(x * h.x * scale.x, y * h.y, z * h.z * scale.y);
    };
    Vec3 p[8] = {at(-1, -1, -1), at(1, -1, -1), at(1, -1, 1), at(-1, -1, 1),
                 at(-1, 1, -1),  at(1, 1, -1),  at(1, 1, 1),  at(-1, 1, 1)};
    // Outward winding is fixed by triangle(); the normal comes from the corners' order.
    auto outward = [&](int a, int b, int cc, int d) {
        Vec3 centre = (p[a] + p[b] + p[cc] + p[d]) * 0.25f;
        // Corners 0, 1, 2, 3 give a normal pointing down, right for the bottom. The top's 4, 5, 6,
        // 7 run the same way round, so its normal points into the box and the order is reversed.
        Vec3 n = glm::cross(p[b] - p[a], p[cc] - p[a]);
        if (glm::dot(n, centre - c) < 0) face(p[d], p[cc], p[b], p[a]);
        else face(p[a], p[b], p[cc], p[d]);
    };
    outward(0, 1, 2, 3);
    outward(4, 5, 6, 7);
    outward(0, 1, 5, 4);
    outward(1, 2, 6, 5);
    outward(2, 3, 7, 6);
    outward(3, 0, 4, 7);
}

void MeshBuilder::box(Vec3 c, Vec3 s, Quat r) { tapered_box(c, s, {1, 1}, r); }

void MeshBuilder::cylinder(Vec3 a, Vec3 b, float ra, float rb, int segments, bool caps) {
    segments = std::max(3, segments);
    Vec3 axis = b - a;
    float len = glm::length(axis);
    if (len < 1e-6f) return;
    axis /= len;
    // The helper direction must not be parallel to the axis, or the cross product below would
    // vanish; a nearly vertical axis uses X instead of Y.
    Vec3 side = std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    Vec3 u = glm::normalize(glm::cross(axis, side)), v = glm::cross(axis, u);
    // For example, radii 1 and 0 over length 1 give a slope of 1, a normal leaning 45 degrees
    // towards b.
    float slope = (ra - rb) / len;  // the side normal leans towards the narrow end
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * model_pi * float(i) / float(segments), a1 = 2 * model_pi * float(i + 1) / float(segments);
        Vec3 d0 = u * std::cos(a0) + v * std::sin(a0), d1 = u * std::cos(a1) + v * std::sin(a1);
        Vec3 n0 = glm::normalize(d0 + axis * slope), n1 = glm::normalize(d1 + axis * slope);
        std::uint32_t p0 = vertex(a + d0 * ra, n0), p1 = vertex(a + d1 * ra, n1);
        std::uint32_t p2 = vertex(b + d1 * rb, n1), p3 = vertex(b + d0 * rb, n0);
        // Each side strip is two triangles. Where one end narrows to a point, the triangle with
        // its edge there has no area and is left out.
        if (ra > 1e-6f) triangle(p0, p1, p2);
        if (rb > 1e-6f) triangle(p0, p2, p3);
        else if (ra <= 1e-6f) continue;
        if (!caps) continue;
        if (ra > 1e-6f) {
            // Caps get vertices of their own, because the rim needs the axis as its normal here
            // and the slanted one on the side.
            std::uint32_t c0 = vertex(a, -axis), e0 = vertex(a + d0 * ra, -axis), e1 = vertex(a + d1 * ra, -axis);
            triangle(c0, e0, e1);
        }
        if (rb > 1e-6f) {
            std::uint32_t c1 = vertex(b, axis), e0 = vertex(b + d0 * rb, axis), e1 = vertex(b + d1 * rb, axis);
            triangle(c1, e0, e1);
        }
    }
}

void MeshBuilder::sphere(Vec3 c, Vec3 radii, int stacks, int segments, Quat r) {
    stacks = std::max(2, stacks);
    segments = std::max(3, segments);
    auto point = [&](int i, int j) {
        // Rings run from the bottom pole (-90 degrees) to the top one; 4 stacks put them at -90,
        // -45, 0, 45 and 90.
        float phi = model_pi * float(i) / float(stacks) - model_pi / 2;
        float th = 2 * model_pi * float(j) / float(segments);
        return Vec3(std::cos(phi) * std::cos(th), std::sin(phi), std::cos(phi) * std::sin(th));
    };
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < segments; ++j) {
            Vec3 q[4] = {point(i, j), point(i, j + 1), point(i + 1, j + 1), point(i + 1, j)};
            Vec3 p[4], n[4];
            for (int k = 0; k < 4; ++k) {
                p[k] = c + r * (q[k] * radii);
                // Dividing by the radii gives an ellipsoid's true normal, which stretching the
                // unit sphere's normal would not. The floor avoids dividing by a zero radius.
                n[k] = glm::normalize(r * (q[k] / glm::max(radii, Vec3(1e-4f))));
            }
            std::uint32_t v0 = vertex(p[0], n[0]), v1 = vertex(p[1], n[1]), v2 = vertex(p[2], n[2]), v3 = vertex(p[3], n[3]);
            // At the poles two corners of the patch coincide, so only one triangle is made there:
            // 4 stacks of 8 segments give 48 triangles, not 64.
            if (i > 0) triangle(v0, v1, v2);
            if (i + 1 < stacks) triangle(v0, v2, v3);
        }
}

void MeshBuilder::prism(const std::vector<Vec2>& o, float width, float x) {
    if (o.size() < 3) return;
    float h = width * 0.5f;
    auto at = [&](std::size_t i, float side) { return Vec3(x + side * h, o[i].x, o[i].y); };
    // Sides, facing away from the outline's middle whichever way round it was given.
    Vec2 mid(0);
    for (Vec2 p : o) mid += p;
    mid /= float(o.size());
    for (std::size_t i = 0; i < o.size(); ++i) {
        std::size_t j = (i + 1) % o.size();
        Vec2 edge = o[j] - o[i], out(edge.y, -edge.x);
        // `out` is the edge turned a quarter turn. If it points towards the middle, the outline
        // runs the other way and the corners are reversed, because face() takes its normal from
        // their order.
        if (glm::dot(out, (o[i] + o[j]) * 0.5f - mid) >= 0) face(at(i, -1), at(j, -1), at(j, 1), at(i, 1));
        else face(at(i, 1), at(j, 1), at(j, -1), at(i, -1));
    }
    // Caps, as fans (the outline is convex).
    for (float side : {-1.0f, 1.0f}) {
        Vec3 n(side, 0, 0);
        std::uint32_t first = vertex(at(0, side), n);
        // A fan from the first point: an outline of 5 points gives 3 triangles per cap.
        for (std::size_t i = 1; i + 1 < o.size(); ++i) triangle(first, vertex(at(i, side), n), vertex(at(i + 1, side), n));
    }
}

void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    face(a, b, c, d);
    // The reversed order flips the normal, so the back has its own vertices and is lit from its
    // own side.
    face(d, c, b, a);
}

// Sorts whole triangles by the distance of their centroid, leaving vertices and winding untouched.
// `eye` is in the space of the finished vertices, after the pushed frames. Solids added later go
// to the end unsorted, so call this last.
void MeshBuilder::order_near_first(Vec3 eye) {
    const std::size_t count = indices_.size() / 3;
    std::vector<std::pair<float, std::size_t>> order(count);
    for (std::size_t t = 0; t < count; ++t) {
        Vec3 c(0);
        for (std::size_t k = 0; k < 3; ++k) {
            const ModelVertex& v = vertices_[indices_[t * 3 + k]];
            c += Vec3(v.position[0], v.position[1], v.position[2]);
        }
        order[t] = {glm::distance(c / 3.0f, eye), t};
    }
    // Equal distances fall back to the triangle's index, which keeps the result the same on every
    // run.
    std::stable_sort(order.begin(), order.end());
    std::vector<std::uint32_t> sorted;
    sorted.reserve(indices_.size());
    for (const auto& [distance, t] : order) sorted.insert(sorted.end(), indices_.begin() + std::ptrdiff_t(t * 3), indices_.begin() + std::ptrdiff_t(t * 3 + 3));
    indices_ = std::move(sorted);
}

ModelPtr MeshBuilder::build(std::string name, int bones, ModelPtr coarse, float coarse_beyond) const {
    auto m = std::make_shared<Model>();
    m->name = std::move(name);
    m->coarse = std::move(coarse);
    // Tests m->coarse because the parameter was emptied by the move above.
    m->coarse_beyond = m->coarse ? coarse_beyond : 0;
    m->vertices = vertices_;
    m->indices = indices_;
    m->bones = bones;
    // An empty mesh keeps zero bounds instead of the inverted starting values, which would give a
    // huge radius.
    if (!vertices_.empty()) {
        Vec3 lo(1e30f), hi(-1e30f);
        for (const ModelVertex& v : vertices_) {
            Vec3 p(v.position[0], v.position[1], v.position[2]);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        m->bounds_min = lo;
        m->bounds_max = hi;
    }
    return m;
}

}  // namespace engine
