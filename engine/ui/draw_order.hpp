#pragma once
// The interface as the painter walks it: every active, enabled graphic of every active canvas,
// back to front (canvases by sort order, then hierarchy order, a parent before its children),
// with the clip rectangle that applies to it (the intersection of the viewports above it).
//
//   engine::for_each_graphic([&](engine::Graphic& g, engine::RectTransform& r, const engine::Rect* clip) {
//       ... draw g over r.canvas_corners(), cut to *clip when clip is set ...
//   });

#include <functional>

#include "engine/ui/canvas_space.hpp"

namespace engine {

class Graphic;
class RectTransform;

using GraphicVisitor = std::function<void(Graphic& graphic, RectTransform& rect, const Rect* clip)>;
void for_each_graphic(const GraphicVisitor& visit);

}  // namespace engine
