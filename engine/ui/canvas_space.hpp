#pragma once
// The interface's coordinate space: canvas pixels, origin bottom left, y up. The layout is made
// on a 1280 x 720 reference canvas; a screen of another shape sees a canvas of the same height
// that is wider (up to 21:9), or of the same width that is taller (down to 4:3), and elements
// anchored to an edge (RectTransform::set_anchor) keep to it. Screens wider than 21:9 or
// narrower than 4:3 show that widest or narrowest canvas with bars on the longer side.
// canvas_mapping() is the one place that mapping is defined, for the event system, the
// immediate-mode layer and the window's painter alike.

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

// The shapes of screen the canvas follows: 4:3 to 21:9 (2560 x 1080).
inline constexpr float narrowest_aspect = 4.0f / 3.0f;
inline constexpr float widest_aspect = 64.0f / 27.0f;

// Screen pixels (origin bottom left) <-> canvas pixels for one screen size.
struct CanvasMapping {
    float scale = 1;    // screen pixels per canvas pixel
    Vec2 offset{0};     // screen position of the canvas origin (the bar on the left or below)
    Vec2 extent = canvas_size;  // the canvas as this screen sees it, in canvas pixels

    Vec2 to_canvas(Vec2 screen) const { return (screen - offset) / scale; }
    Vec2 to_screen(Vec2 canvas) const { return canvas * scale + offset; }
    // A movement, without the offset.
    Vec2 delta_to_canvas(Vec2 screen_delta) const { return screen_delta / scale; }
    Rect to_screen(const Rect& canvas) const { return {to_screen(canvas.min), to_screen(canvas.max)}; }
};

// The canvas a screen of `screen_size` pixels sees: 1280 x 720 grown in width or in height to
// the screen's shape, kept within the narrowest and widest shapes.
inline Vec2 canvas_extent(Vec2 screen_size) {
    if (!(screen_size.x > 0) || !(screen_size.y > 0)) return canvas_size;
    const float aspect = std::clamp(screen_size.x / screen_size.y, narrowest_aspect, widest_aspect);
    if (aspect >= canvas_width / canvas_height) return {canvas_height * aspect, canvas_height};
    return {canvas_width, canvas_width / aspect};
}

// The mapping for a screen (window) of `screen_size` pixels; a degenerate size maps 1:1.
inline CanvasMapping canvas_mapping(Vec2 screen_size) {
    if (!(screen_size.x > 0) || !(screen_size.y > 0)) return {};
    const Vec2 extent = canvas_extent(screen_size);
    const float s = std::min(screen_size.x / extent.x, screen_size.y / extent.y);
    return {s, (screen_size - extent * s) * 0.5f, extent};
}

}  // namespace engine
