/*
 * Looks the RectTransform up on each call and keeps no copy.
 */
#include "engine/ui/graphic.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

RectTransform* Graphic::rect_transform() const { return game_object().get<RectTransform>(); }

}  // namespace engine
