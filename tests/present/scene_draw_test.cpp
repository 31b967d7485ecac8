// The 3D draw data gathered from a scene: which parts are drawn, where, in how many batches.

#include <gtest/gtest.h>

#include <array>
#include <set>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/runtime.hpp"
#include "fps/builders.hpp"
#include "fps/soldier_animator.hpp"
#include "fps/soldier_body.hpp"
#include "present/meshes.hpp"
#include "present/scene_draw.hpp"

namespace {

using namespace engine;

// Each test fills a scene through build_scene, calls draw.build with an aspect ratio and reads the
// gathered counts, batches, palettes and camera values back. The runtime and the draw data last
// for one test, so a test that builds twice also checks that the second build replaces what the
// first one left. The mesh test at the end needs no scene: it walks the vertices of each shape and
// checks the unit size and the outward normals.
class SceneDrawTest : public ::testing::Test {
protected:
    // Declared before the draw data, so it is built first and destroyed last.
    Runtime rt{RuntimeConfig{.log_echo = false}};
    present::SceneDraw draw;

    GameObject& camera() {
        GameObject& cam = create_object("Main Camera");
        cam.set_tag("MainCamera");
        // Read as the vertical angle, 50 degrees at 16:9 shows about 8.3 to each side at a
        // distance of 10 (10 x tan 25 x 16/9), which decides what the tests below count as out of
        // view.
        cam.add<Camera>().field_of_view = 50;
        return cam;
    }
    void soldiers(int n) {
        Prefab assault = fps::soldier_prefab({});
        Prefab sniper = fps::soldier_prefab({.kind = fps::SoldierKind::sniper});
        // Rows in front of a camera at the origin, all in view.
        for (int i = 0; i < n; ++i) instantiate(i % 2 ? sniper : assault, {float(i % 20) - 10, 0, float(i / 20) * 2 + 30}, {});
    }
    // May be called again within a test: the scene is registered under the same name, and the
    // tests count on the later function and on nothing remaining of the earlier scene. One frame
    // runs after the load, so the draw data is gathered from a scene that has been stepped.
    void build_scene(std::function<void()> f) {
        rt.scenes().add("s", std::move(f));
        rt.scenes().load("s");
        rt.frame(1.0 / 60);
    }
};

TEST_F(SceneDrawTest, TwoHundredSoldiersAreOneInstancedDrawPerKindEachWithItsOwnBones) {
    build_scene([&] {
        camera();
        soldiers(2);
    });
    draw.build(rt, 16.0f / 9);
    // One soldier of each kind gives the smallest number of batches that both kinds need, the
    // reference for the crowd below.
    const std::size_t batches_of_two = draw.batch_count();
    ASSERT_EQ(draw.model_instance_count(), 2u);

    build_scene([&] {
        camera();
        soldiers(200);
    });
    draw.build(rt, 16.0f / 9);
    EXPECT_EQ(draw.model_instance_count(), 200u);
    EXPECT_EQ(draw.culled, 0u);
    EXPECT_EQ(draw.batch_count(), batches_of_two) << "the same draws for 200 as for 2";
    // Every soldier's bones in a palette of its own, as its animator has them now.
    ASSERT_EQ(draw.palette_count, 200u);
    // A set drops duplicates, so 200 entries at the end mean that no two soldiers share a palette.
    std::set<float> rows;
    for (std::size_t i = 0; i < draw.model_batches; ++i)
        for (const present::ModelInstance& m : draw.models[i].visible) rows.insert(m.palette);
    EXPECT_EQ(rows.size(), 200u);
    auto* animator = rt.find_of_type<fps::SoldierAnimator>();
    ASSERT_TRUE(animator);
    std::array<Mat4, engine::kMaxBones> bones;
    // Asserted before the hips are read, since the array starts uninitialised and holds only what
    // this call writes.
    ASSERT_EQ(animator->bone_matrices(bones.data(), engine::kMaxBones), fps::soldier_bone_count);
    // GLM matrices are indexed by column, while the palette holds a matrix row by row, four floats
    // each. The shift in column 3 therefore lands at the end of each row: hips[3][0] at index 3
    // and hips[3][1] at index 7.
    const float* row = &draw.palettes[0];
    const Mat4& hips = bones[fps::bone_hips];
    EXPECT_FLOAT_EQ(row[0], hips[0][0]);
    EXPECT_FLOAT_EQ(row[3], hips[3][0]) << "the first row ends with the hips' shift along x";
    EXPECT_FLOAT_EQ(row[7], hips[3][1]);
}

TEST_F(SceneDrawTest, PartsOutOfViewAreLeftOutAndFarOnesGoCoarse) {
    build_scene([&] {
        camera();
        auto box = [](const char* name, Vec3 at, float size) {
            auto& m = create_object(name).add<MeshRenderer>();
            m.size = Vec3(size);
            m.transform().set_position(at);
        };
        box("ahead", {0, 0, 10}, 1);
        box("behind", {0, 0, -10}, 1);
        box("far left", {-500, 0, 10}, 1);
        box("straddling the edge", {-10.5f, 0, 10}, 4);  // partly in view: kept
        box("far ahead", {0, 0, 300}, 1);
    });
    draw.build(rt, 16.0f / 9);
    // The two are "behind" and "far left". Of the three left, "ahead" and "straddling the edge"
    // are opaque boxes and "far ahead" goes to the far list.
    EXPECT_EQ(draw.culled, 2u);
    const auto& boxes = draw.batches[std::size_t(MeshShape::box)];
    EXPECT_EQ(boxes.opaque.size(), 2u);
    EXPECT_EQ(boxes.opaque_far.size(), 1u);
}

TEST_F(SceneDrawTest, OnlyEnabledPartsOfActiveObjectsAtTheirWorldPlace) {
    GameObject *parent = nullptr, *hidden = nullptr;
    MeshRenderer* off = nullptr;
    build_scene([&] {
        // Placed straight in front of the child's world position (10, 3, 0), so that being out of
        // view cannot be why a part is missing.
        camera().transform().set_position({10, 3, -10});
        parent = &create_object("parent");
        parent->transform().set_position({10, 0, 0});
        parent->transform().set_local_scale(Vec3(2));
        GameObject& child = create_object("child", parent);
        child.transform().set_local_position({0, 1, 0});
        auto& m = child.add<MeshRenderer>();
        m.shape = MeshShape::sphere;
        m.offset = {0, 0.5f, 0};
        m.size = Vec3(0.5f);
        m.material.color = {0, 0, 1, 0.5f};
        hidden = &create_object("hidden");
        hidden->add<MeshRenderer>();
        hidden->set_active(false);
        off = &create_object("disabled").add<MeshRenderer>();
        off->set_enabled(false);
    });
    draw.build(rt, 1);
    ASSERT_EQ(draw.part_count(), 1u);
    const auto& sphere = draw.batches[std::size_t(MeshShape::sphere)];
    ASSERT_EQ(sphere.translucent.size(), 1u) << "alpha below 1 is drawn blended";
    Mat4 model = glm::make_mat4(sphere.translucent[0].model);
    // Centre: parent (10,0,0) + 2 x ((0,1,0) + (0,0.5,0)); radius 2 x 0.5 x 0.5.
    Vec3 centre(model * Vec4(0, 0, 0, 1));
    EXPECT_NEAR(centre.x, 10, 1e-5);
    EXPECT_NEAR(centre.y, 3, 1e-5);
    // The mesh's own top is at 0.5; the part's size of 0.5 and the parent's scale of 2 leave it
    // 0.5 x 0.5 x 2 = 0.5 above the centre.
    Vec3 top(model * Vec4(0, 0.5f, 0, 1));
    EXPECT_NEAR(top.y - centre.y, 0.5f, 1e-5);
}

TEST_F(SceneDrawTest, CameraLightSkyAndFogComeFromTheScene) {
    // An empty scene goes first, so the values checked later must come from the second build.
    build_scene([] {});
    draw.build(rt, 1);
    EXPECT_FALSE(draw.has_camera) << "no main camera: nothing but the background";
    EXPECT_FALSE(draw.sky);

    build_scene([&] {
        GameObject& cam = camera();
        cam.transform().set_position({1, 2, 3});
        GameObject& sun = create_object("sun");
        auto& light = sun.add<Light>();
        light.color = {1, 0.5f, 0.25f};
        light.intensity = 2;
        sun.transform().set_euler_angles({90, 0, 0});  // straight down
        auto& s = create_object("settings").add<RenderSettings>();
        s.fog_start = 10;
        s.fog_end = 50;
    });
    draw.build(rt, 2);
    ASSERT_TRUE(draw.has_camera);
    EXPECT_EQ(draw.eye, Vec3(1, 2, 3));
    Camera* cam = Camera::main();
    EXPECT_EQ(draw.projection, cam->projection_matrix(2));
    EXPECT_NEAR(draw.light_direction.y, -1, 1e-5);
    // Colour times intensity, channel by channel: (1, 0.5, 0.25) x 2. These numbers are exact in
    // binary, so plain equality is enough.
    EXPECT_EQ(draw.light_color, Vec3(2, 1, 0.5f));
    EXPECT_TRUE(draw.sky);
    EXPECT_TRUE(draw.fog);
    EXPECT_EQ(draw.fog_end, 50);
}

TEST(Meshes, EveryShapeFillsTheUnitBoxWithOutwardNormals) {
    for (int s = 0; s < int(present::kShapeCount); ++s) {
        present::MeshData m = present::build_mesh(MeshShape(s));
        ASSERT_GT(m.indices.size(), 0u);
        // The bounds start inside out, so the first vertex replaces both.
        Vec3 lo(1e9f), hi(-1e9f);
        for (std::size_t v = 0; v < m.vertex_count(); ++v) {
            // A vertex is six floats, the position and then the normal: vertex 2 starts at index
            // 12, its normal at 15.
            Vec3 p(m.vertices[v * 6], m.vertices[v * 6 + 1], m.vertices[v * 6 + 2]);
            Vec3 n(m.vertices[v * 6 + 3], m.vertices[v * 6 + 4], m.vertices[v * 6 + 5]);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            EXPECT_NEAR(glm::length(n), 1, 1e-4) << "shape " << s;
            // Outward: a normal never points back towards the centre line of a closed shape.
            if (MeshShape(s) != MeshShape::plane) {
                EXPECT_GE(glm::dot(n, p) + 1e-4f, 0) << "shape " << s;
            }
        }
        for (auto i : m.indices) ASSERT_LT(i, m.vertex_count());
        EXPECT_NEAR(hi.x, 0.5f, 1e-3) << "shape " << s;
        EXPECT_NEAR(lo.x, -0.5f, 1e-3) << "shape " << s;
        // A plane is flat, so it has no height to fill.
        if (MeshShape(s) != MeshShape::plane) {
            EXPECT_NEAR(hi.y, 0.5f, 1e-3) << "shape " << s;
            EXPECT_NEAR(lo.y, -0.5f, 1e-3) << "shape " << s;
        }
    }
}

}  // namespace
