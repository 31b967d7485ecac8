/*
 * Turns a fill amount, method and origin into the polygon that shows the visible part of a
 * picture. The amount is made a number in 0..1 when set, so the polygon code needs no range check
 * of its own. Straight fills shrink a rectangle; radial ones cast two rays from a centre and add
 * the square's corners that lie between them.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void Image::set_fill_amount(float amount) {
    // std::clamp would pass NaN through, since comparisons with it are false, so NaN becomes an
    // empty fill.
    fill_amount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// Where a ray from `c` (inside or on the unit square) at angle `a` leaves the square.
Vec2 exit_point(Vec2 c, float a) {
    Vec2 d{std::cos(a), std::sin(a)};
    float t = 0;
    bool found = false;
    auto consider = [&](float v) {
        // Keeps the nearest side ahead. The small lower bound drops the side that `c` itself lies
        // on, where the distance is 0.
        if (v > 1e-6f && (!found || v < t)) {
            t = v;
            found = true;
        }
    };
    if (d.x > 1e-6f) consider((1 - c.x) / d.x);
    if (d.x < -1e-6f) consider(-c.x / d.x);
    if (d.y > 1e-6f) consider((1 - c.y) / d.y);
    if (d.y < -1e-6f) consider(-c.y / d.y);
    return glm::clamp(c + d * t, Vec2(0), Vec2(1));
}

}  // namespace

Image::FillPolygon Image::fill_polygon() const {
    FillPolygon out;
    auto push = [&](Vec2 p) {
        if (out.count < out.points.size()) out.points[out.count++] = p;
    };
    const float f = type == ImageType::filled ? fill_amount_ : 1.f;
    if (f <= 0) return out;
    // A full radial fill takes this branch too, as the four corners describe it exactly.
    if (type == ImageType::simple || fill_method == FillMethod::horizontal || fill_method == FillMethod::vertical ||
        f >= 1) {
        Rect r{{0, 0}, {1, 1}};
        if (type == ImageType::filled && fill_method == FillMethod::horizontal) {
            if (fill_origin == 1) r.min.x = 1 - f; else r.max.x = f;
        } else if (type == ImageType::filled && fill_method == FillMethod::vertical) {
            if (fill_origin == 1) r.min.y = 1 - f; else r.max.y = f;
        }
        push(r.min);
        push({r.min.x, r.max.y});
        push(r.max);
        push({r.max.x, r.min.y});
        return out;
    }

    // Radial: the centre, the swept span [lo, hi] of angles, and the square's corners inside it.
    const int o = ((fill_origin % 4) + 4) % 4;
    Vec2 c;
    float low, range;
    switch (fill_method) {
        case FillMethod::radial90: {
            static constexpr Vec2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float lows[] = {0, -pi / 2, pi, pi / 2};
            c = corners[o];
            low = lows[o];
            range = pi / 2;
            break;
        }
        case FillMethod::radial180: {
            static constexpr Vec2 edges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float lows[] = {0, -pi / 2, pi, pi / 2};
            c = edges[o];
            low = lows[o];
            range = pi;
            break;
        }
        default: {
            static constexpr float lows[] = {-pi / 2, 0, pi / 2, pi};
            c = {0.5f, 0.5f};
            low = lows[o];
            range = 2 * pi;
            break;
        }
    }
    // Clockwise turns towards smaller angles, so it starts at the far end of the span.
    const float swept = range * f;
    // A clockwise quarter of radial360 from the bottom has low = -pi/2 and swept = pi/2, giving lo
    // = pi and hi = 3pi/2: the lower left quarter.
    const float lo = fill_clockwise ? low + range - swept : low;
    const float hi = lo + swept;

    push(c);
    push(exit_point(c, lo));
    struct Corner {
        float angle;
        Vec2 p;
    };
    std::array<Corner, 4> inside{};
    std::size_t n = 0;
    for (Vec2 q : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        Vec2 d = q - c;
        if (glm::length(d) < 1e-6f) continue;
        float a = std::atan2(d.y, d.x);
        // Brings the angle into the one turn that starts at `lo`, to compare it with `hi`. With lo
        // = pi, the corner (0, 0) at -3pi/4 becomes 5pi/4 and counts as inside.
        a = lo + std::fmod(std::fmod(a - lo, 2 * pi) + 2 * pi, 2 * pi);
        // A corner on either ray is left out, since exit_point() already gives that point.
        if (a > lo + 1e-5f && a < hi - 1e-5f) inside[n++] = {a, q};
    }
    for (std::size_t i = 1; i < n; ++i)  // at most four: insertion sort by angle
        for (std::size_t j = i; j > 0 && inside[j].angle < inside[j - 1].angle; --j) std::swap(inside[j], inside[j - 1]);
    for (std::size_t i = 0; i < n; ++i) push(inside[i].p);
    push(exit_point(c, hi));
    return out;
}

}  // namespace engine
