// Keyed curves against hand-computed cubic Hermite values.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/animation_curve.hpp"

namespace {

using engine::AnimationCurve;

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndHoldsOutsideTheKeys) {
    const float inf = std::numeric_limits<float>::infinity();
    // A key at 0 leaving with slope 2, arriving flat at (2, 1).
    const AnimationCurve tangents{{0, 0, 0, 2}, {2, 1, 0, 0}};
    // Three keys, the middle one with different slopes on each side.
    const AnimationCurve corner{{0, 0, 0, 0}, {1, 1, 1, -2}, {2, 0, 0, 0}};
    const AnimationCurve step{{0, 0, 0, inf}, {1, 1, 0, 0}};
    struct Case {
        const char* name;
        AnimationCurve curve;
        float t;
        float want;
    };
    const Case cases[] = {
        {"linear, inside", AnimationCurve::linear(0, 0, 2, 4), 0.5f, 1},
        {"linear, at a key", AnimationCurve::linear(0, 0, 2, 4), 2, 4},
        {"ease in and out, a quarter", AnimationCurve::ease_in_out(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease in and out, half", AnimationCurve::ease_in_out(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease in and out, three quarters", AnimationCurve::ease_in_out(0, 0, 1, 1), 0.75f, 0.84375f},
        {"ease over a longer span", AnimationCurve::ease_in_out(1, 10, 3, 20), 1.5f, 11.5625f},
        // s = 0.25 on a segment of length 2: h10 * 2 * 2 + h01 * 1 = 0.140625 * 4 + 0.15625.
        {"tangent, a quarter", tangents, 0.5f, 0.71875f},
        // s = 0.5: h10 = 0.125, h01 = 0.5, so 0.125 * 4 + 0.5.
        {"tangent, half", tangents, 1, 1},
        // Second segment, s = 0.5: h00 * 1 + h10 * 1 * (-2) = 0.5 - 0.25.
        {"corner, second segment", corner, 1.5f, 0.25f},
        // First segment, s = 0.5: h01 * 1 + h11 * 1 * 1 = 0.5 - 0.125.
        {"corner, first segment", corner, 0.5f, 0.375f},
        {"before the first key", tangents, -3, 0},
        {"after the last key", tangents, 9, 1},
        {"constant", AnimationCurve::constant(0, 1, 0.7f), 0.4f, 0.7f},
        {"an infinite tangent steps", step, 0.99f, 0},
        {"one key", AnimationCurve{{0.5f, 3, 0, 0}}, 10, 3},
        {"no keys", AnimationCurve{}, 0.5f, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.evaluate(c.t), c.want, 1e-5) << c.name;
}

TEST(AnimationCurve, KeysStayInTimeOrder) {
    AnimationCurve c;
    c.add_key(1, 10);
    c.add_key(0, 0);
    EXPECT_EQ(c.add_key(0.5f, 5), 1u);
    c.add_key(1, 20);  // the same time replaces the key
    ASSERT_EQ(c.length(), 3u);
    EXPECT_EQ(c.keys()[2].value, 20);
    EXPECT_FLOAT_EQ(c.evaluate(1), 20);
    EXPECT_FLOAT_EQ(c.evaluate(std::nanf("")), 0);  // a broken time reads as the start
}

}  // namespace
