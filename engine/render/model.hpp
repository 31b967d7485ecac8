#pragma once
// A model: a triangle mesh made by code (a soldier, a gun, a crate), with a colour and a surface
// on every vertex and, in models that move their limbs, the bone each vertex follows. The
// renderer uploads a model once and draws every object that shows it in one instanced call.
//
//   engine::MeshBuilder b;
//   b.color({0.5f, 0.35f, 0.2f}).surface(engine::Surface::planks).box({0, 0.5f, 0}, {1, 1, 1});
//   engine::ModelPtr crate = b.build("crate");

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/transform.hpp"

namespace engine {

// Surfaces with a generated texture. The renderer maps them in metres of the object's own
// scale, so a long wall and a small crate show the same grain.
enum class Surface : std::uint8_t {
    plain,
    grass,
    sand,
    snow,
    asphalt,
    concrete,
    bricks,
    planks,
    metal,
    camo,
    cloth,
    bark,
    leaves,
    rubble,
    sandbags,  // rows of filled bags
    windows,   // a house front: wall with a window in each bay
    count_
};
inline constexpr std::size_t kSurfaceCount = std::size_t(Surface::count_);
// The texture's file name without extension ("planks").
const char* surface_name(Surface s);

struct ModelVertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];  // rgb; a = the share of the object's tint it takes (255: all of it)
    std::uint8_t bone = 0;
    std::uint8_t surface = 0;
    std::uint8_t pad[2]{};
};
static_assert(sizeof(ModelVertex) == 32);

struct Model {
    std::string name;
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;
    int bones = 0;  // 0: rigid; else the number of bones the vertices refer to
    Vec3 bounds_min{0}, bounds_max{0};
    // A plainer model of the same thing (the same bones), drawn instead beyond `coarse_beyond`
    // metres (at a 60-degree view) and into shadow maps, where its detail would not show.
    std::shared_ptr<const Model> coarse;
    float coarse_beyond = 0;

    Vec3 centre() const { return (bounds_min + bounds_max) * 0.5f; }
    float radius() const { return glm::length(bounds_max - bounds_min) * 0.5f; }
    std::size_t triangle_count() const { return indices.size() / 3; }
};
using ModelPtr = std::shared_ptr<const Model>;

// Builds a model from simple solids, each flat-shaded so the low-poly look stays crisp. The
// colour, surface, bone and placement set beforehand apply to the solids that follow.
class MeshBuilder {
public:
    MeshBuilder& color(Vec3 rgb, float tint_share = 0);
    MeshBuilder& surface(Surface s);
    MeshBuilder& bone(int b);
    // Places the following solids: `frame` is applied to them (after any pushed before).
    MeshBuilder& push(const Mat4& frame);
    MeshBuilder& pop();

    // A box centred on `centre`, turned by `rotation`.
    void box(Vec3 centre, Vec3 size, Quat rotation = {1, 0, 0, 0});
    // A box whose top face is `top_scale` of its bottom face (a tapered block, a helmet rim).
    void tapered_box(Vec3 centre, Vec3 size, Vec2 top_scale, Quat rotation = {1, 0, 0, 0});
    // A cylinder (or a cone when the radii differ) from `a` to `b`.
    void cylinder(Vec3 a, Vec3 b, float radius_a, float radius_b, int segments = 8, bool caps = true);
    void cylinder(Vec3 a, Vec3 b, float radius, int segments = 8) { cylinder(a, b, radius, radius, segments); }
    // An ellipsoid of the given radii.
    void sphere(Vec3 centre, Vec3 radii, int stacks = 4, int segments = 8, Quat rotation = {1, 0, 0, 0});
    // A prism of a convex outline in the YZ plane (points counter-clockwise seen from +X),
    // `width` thick along X and centred on x = `x`: gun bodies, stocks, roofs.
    void prism(const std::vector<Vec2>& outline_yz, float width, float x = 0);
    // A single quad, both sides (a, b, c, d in order round its edge).
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);

    std::size_t vertex_count() const { return vertices_.size(); }
    // Puts the triangles made so far nearest first as seen from `eye`: a model always seen from
    // about one place (the gun in hand) then hides its own far faces from the depth test before
    // they are shaded.
    void order_near_first(Vec3 eye);
    // The model made so far; every triangle faces the way its normals do.
    ModelPtr build(std::string name, int bones = 0, ModelPtr coarse = nullptr, float coarse_beyond = 0) const;

private:
    std::uint32_t vertex(Vec3 p, Vec3 n);
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void face(Vec3 a, Vec3 b, Vec3 c, Vec3 d);  // flat quad, normal from its corners

    std::vector<ModelVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Mat4> frames_{Mat4(1)};
    std::uint8_t color_[4] = {200, 200, 200, 0};
    std::uint8_t bone_ = 0;
    std::uint8_t surface_ = 0;
};

}  // namespace engine
