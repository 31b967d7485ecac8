/*
 * Walks each canvas depth first and passes its graphics to the visitor, so that painting in call
 * order puts children over their parents. An inactive object cuts off its whole subtree.
 */
#include "engine/ui/draw_order.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {

void walk(GameObject& o, const Rect* clip, const GraphicVisitor& visit) {
    if (!o.active_in_hierarchy() || o.pending_destroy()) return;
    RectTransform* rt = o.get<RectTransform>();
    if (rt)
        for (auto& c : o.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->is_active_and_enabled()) visit(*g, *rt, clip);
    Rect inner;
    const Rect* child_clip = clip;
    if (rt && rt->clip_children) {
        // The clip passed down points at this local, so it lives only as long as the walk below
        // this object; a visitor must copy it to keep it.
        inner = clip ? clip->intersect(rt->canvas_rect()) : rt->canvas_rect();
        child_clip = &inner;
    }
    // A nested canvas is skipped here because it has its own entry in the draw order, where it
    // starts without a clip.
    for (GameObject* child : o.transform().children())
        if (!child->get<Canvas>()) walk(*child, child_clip, visit);
}

}  // namespace

void for_each_graphic(const GraphicVisitor& visit) {
    for (Canvas* c : runtime().ui_events().canvases_in_draw_order()) walk(c->game_object(), nullptr, visit);
}

}  // namespace engine
