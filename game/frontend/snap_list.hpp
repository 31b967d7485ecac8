#pragma once
// What the snapping lists share: item positions along one axis and the nearest item.

#include <vector>

#include "engine/ref.hpp"
#include "engine/transform.hpp"

namespace engine {
class Button;
class RectTransform;
}

namespace game::detail {

// Anchored position of item i along the axis (0 = x, 1 = y).
float item_anchored(const std::vector<engine::Ref<engine::Button>>& items, std::size_t i, int axis);
// Fills the signed and unsigned distances of the items to the centre (world positions) and
// returns the last index with the smallest distance.
int measure(const std::vector<engine::Ref<engine::Button>>& items, const engine::RectTransform& center, int axis,
            std::vector<float>& signed_distance, std::vector<float>& distance);

}  // namespace game::detail
