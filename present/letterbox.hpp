#pragma once
// Where the game's picture sits in the window: the largest rectangle of the reference aspect
// (1280 x 720) that fits, centred, with bars on the other sides.

#include <algorithm>

#include "engine/transform.hpp"

namespace present {

// Pixels of the drawable area, origin bottom left (as GL viewports are).
struct Viewport {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Viewport&) const = default;
};

inline Viewport letterbox(int width, int height, float aspect = 1280.0f / 720.0f) {
    if (width <= 0 || height <= 0) return {};
    Viewport v;
    if (float(width) / float(height) > aspect) {
        v.h = height;
        v.w = std::max(1, int(float(height) * aspect + 0.5f));
    } else {
        v.w = width;
        v.h = std::max(1, int(float(width) / aspect + 0.5f));
    }
    v.x = (width - v.w) / 2;
    v.y = (height - v.h) / 2;
    return v;
}

// A window point (top-left origin, in window points) to a game screen point (pixels of the
// viewport, origin bottom left, y up). `pixel_ratio` is drawable pixels per window point.
inline engine::Vec2 window_to_screen(engine::Vec2 window_point, const Viewport& vp, int drawable_height,
                                     engine::Vec2 pixel_ratio = {1, 1}) {
    float px = window_point.x * pixel_ratio.x;
    float py = window_point.y * pixel_ratio.y;
    float top = float(drawable_height - vp.y - vp.h);
    return {px - float(vp.x), float(vp.h) - (py - top)};
}

}  // namespace present
