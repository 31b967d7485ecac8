#pragma once
// Where the game's picture sits in the window: all of it while its shape is one the interface
// lays out for (4:3 to 21:9, engine/ui/canvas_space.hpp), else the largest rectangle of the
// nearest such shape that fits, centred, with bars on the other sides.

#include <algorithm>

#include "engine/transform.hpp"
#include "engine/ui/canvas_space.hpp"

namespace present {

// Pixels of the drawable area, origin bottom left (as GL viewports are).
struct Viewport {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Viewport&) const = default;
};

inline Viewport letterbox(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const float shape = float(width) / float(height);
    const float aspect = std::clamp(shape, engine::narrowest_aspect, engine::widest_aspect);
    if (aspect == shape) return {0, 0, width, height};
    Viewport v;
    if (shape > aspect) {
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
