/*
 * Two helpers without state of their own: one reads an item's local position, the other measures
 * world distances into arrays that the caller owns.
 */
#include "game/frontend/snap_list.hpp"

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game::detail {

float item_anchored(const std::vector<engine::Ref<engine::Button>>& items, std::size_t i, int axis) {
    if (i >= items.size() || !items[i]) return 0;
    const engine::Vec3 p = items[i]->transform().local_position();
    return axis == 0 ? p.x : p.y;
}

// The loop ends at the shorter of `items` and `distance`, so `signed_distance` must be at least as
// long as `distance`.
int measure(const std::vector<engine::Ref<engine::Button>>& items, const engine::RectTransform& center, int axis,
            std::vector<float>& signed_distance, std::vector<float>& distance) {
    const engine::Vec3 c = center.transform().position();
    int nearest = 0;
    float best = INFINITY;
    for (std::size_t i = 0; i < items.size() && i < distance.size(); ++i) {
        // An empty slot keeps its old distances and cannot be the nearest.
        if (!items[i]) continue;
        const engine::Vec3 p = items[i]->transform().position();
        signed_distance[i] = axis == 0 ? c.x - p.x : c.y - p.y;
        distance[i] = std::fabs(signed_distance[i]);
        // A tie goes to the later item: distances 5, 3, 3 give index 2.
        if (distance[i] <= best) {
            best = distance[i];
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

}  // namespace game::detail
