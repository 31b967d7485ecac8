#pragma once
// The interface's coordinate space: a 1280 x 720 reference canvas, origin bottom left, y up, in
// canvas pixels. The screen shows the whole canvas with its aspect kept (bars on the longer
// side); canvas_mapping() is the one place that mapping is defined, for the event system and
// the window's painter alike.

#include <algorithm>

#include "engine/transform.hpp"

namespace engine {

inline constexpr float canvas_width = 1280;
inline constexpr float canvas_height = 720;
inline constexpr Vec2 canvas_size{canvas_width, canvas_height};

// Axis-aligned rectangle.
struct Rect {
    Vec2 min{0};
    Vec2 max{0};

    static Rect from_size(Vec2 min, Vec2 size) { return {min, min + size}; }
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    // Edges count as inside, so touching rectangles both take a point on the shared edge.
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Rect intersect(const Rect& o) const {
        return {glm::max(min, o.min), glm::max(glm::max(min, o.min), glm::min(max, o.max))};
    }
    bool operator==(const Rect&) const = default;
};

// Screen pixels (origin bottom left) <-> canvas pixels for one screen size.
struct CanvasMapping {
    float scale = 1;    // screen pixels per canvas pixel
    Vec2 offset{0};     // screen position of the canvas origin (the bar on the left or below)

    Vec2 to_canvas(Vec2 screen) const { return (screen - offset) / scale; }
    Vec2 to_screen(Vec2 canvas) const { return canvas * scale + offset; }
    // A movement, without the offset.
    Vec2 delta_to_canvas(Vec2 screen_delta) const { return screen_delta / scale; }
    Rect to_screen(const Rect& canvas) const { return {to_screen(canvas.min), to_screen(canvas.max)}; }
};

// The mapping for a screen (window) of `screen_size` pixels; a degenerate size maps 1:1.
inline CanvasMapping canvas_mapping(Vec2 screen_size) {
    if (!(screen_size.x > 0) || !(screen_size.y > 0)) return {};
    float s = std::min(screen_size.x / canvas_width, screen_size.y / canvas_height);
    return {s, (screen_size - canvas_size * s) * 0.5f};
}

}  // namespace engine
