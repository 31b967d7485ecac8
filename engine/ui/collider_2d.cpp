/*
 * Computes a box from the object's position and scale, and the signed gap between two boxes.
 */
#include "engine/ui/collider_2d.hpp"

#include <algorithm>

namespace engine {

Rect BoxCollider2D::world_rect() const {
    const Vec3 p = transform().position();
    const Vec3 s = transform().lossy_scale();
    const Vec2 half = size * Vec2(std::abs(s.x), std::abs(s.y)) * 0.5f;
    const Vec2 c = Vec2(p.x, p.y) + offset;
    return {c - half, c + half};
}

float BoxCollider2D::distance(const BoxCollider2D& other) const {
    const Rect a = world_rect(), b = other.world_rect();
    // At most one difference per axis is positive: spans 0..10 and 13..20 give max(-20, 3) = 3.
    // Gaps of 3 and 4 make a corner distance of 5.
    const float gap_x = std::max(a.min.x - b.max.x, b.min.x - a.max.x);
    const float gap_y = std::max(a.min.y - b.max.y, b.min.y - a.max.y);
    if (gap_x > 0 || gap_y > 0) {
        const float dx = std::max(gap_x, 0.0f), dy = std::max(gap_y, 0.0f);
        return std::sqrt(dx * dx + dy * dy);
    }
    return std::max(gap_x, gap_y);
}

}  // namespace engine
