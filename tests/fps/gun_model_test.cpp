// The gun in hand's model: its faces come nearest the eye first (so the depth test hides its far
// faces before they are shaded), and ordering them loses or changes none.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "fps/gun_model.hpp"

namespace {

using engine::Vec3;

using Corners = std::array<float, 9>;

std::vector<Corners> triangles(const engine::Model& m) {
    std::vector<Corners> out;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        Corners c{};
        for (std::size_t k = 0; k < 3; ++k)
            for (std::size_t i = 0; i < 3; ++i) c[k * 3 + i] = m.vertices[m.indices[t + k]].position[i];
        out.push_back(c);
    }
    return out;
}

float distance_from(const Corners& c, Vec3 eye) {
    return glm::distance((Vec3(c[0], c[1], c[2]) + Vec3(c[3], c[4], c[5]) + Vec3(c[6], c[7], c[8])) / 3.0f, eye);
}

TEST(GunModel, FacesComeNearestTheEyeFirstAndOrderingLosesNone) {
    // Three boxes in a row going away from the eye, built far box first.
    const Vec3 eye(0, 0, -1);
    auto build = [&](bool ordered) {
        engine::MeshBuilder b;
        for (float z : {2.0f, 1.0f, 0.0f}) b.box({0, 0, z}, {0.2f, 0.2f, 0.2f});
        if (ordered) b.order_near_first(eye);
        return b.build("row");
    };
    engine::ModelPtr plain = build(false), ordered = build(true);
    std::vector<Corners> a = triangles(*plain), b = triangles(*ordered);
    ASSERT_EQ(a.size(), 36u);
    for (std::size_t t = 1; t < b.size(); ++t) EXPECT_LE(distance_from(b[t - 1], eye), distance_from(b[t], eye) + 1e-6f) << t;
    EXPECT_LT(distance_from(b.front(), eye), 1.0f) << "the nearest box's face first";
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);

    // The catalogue's guns, as the hand holds them.
    for (const fps::GunLook& look : {fps::GunLook::assault(), fps::GunLook::sniper()}) {
        std::vector<Corners> gun = triangles(*fps::gun_model(look));
        ASSERT_FALSE(gun.empty());
        for (std::size_t t = 1; t < gun.size(); ++t)
            ASSERT_LE(distance_from(gun[t - 1], -fps::gun_hold_offset), distance_from(gun[t], -fps::gun_hold_offset) + 1e-6f);
    }
}

}  // namespace
