/*
 * Pulls `panel` back within the span of its buttons along x. awake sizes the distance lists that
 * update hands to detail::measure; update then eases through LerpToBttn only while `dragging` is
 * false, so a StartDrag needs its EndDrag.
 */
#include "game/frontend/ScrollRectSnap_CS.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/frontend/snap_list.hpp"

namespace game {

void ScrollRectSnap_CS::awake() {
    bttnLength = static_cast<int>(bttn.size());
    distance.assign(bttn.size(), 0);
    distReposition.assign(bttn.size(), 0);
    if (bttn.size() >= 2)
        bttnDistance = static_cast<int>(std::fabs(detail::item_anchored(bttn, 1, 0) - detail::item_anchored(bttn, 0, 0)));
}

void ScrollRectSnap_CS::update() {
    // The empty check also guards bttn.size() - 1 below, which would wrap round on an empty list.
    if (!panel || !center || bttn.empty()) return;
    minButtonNum = detail::measure(bttn, *center, 0, distReposition, distance);
    if (dragging) return;
    const float x = panel->anchored_position().x;
    const float first = -detail::item_anchored(bttn, 0, 0);
    // Panel positions are negated item positions: items from 0 to 600 allow x from 0 down to -600,
    // so x = -700 eases back to -600.
    const float last = -detail::item_anchored(bttn, bttn.size() - 1, 0);
    if (x > first)
        LerpToBttn(first);
    else if (x < last)
        LerpToBttn(last);
}

void ScrollRectSnap_CS::LerpToBttn(float position) {
    if (!panel) return;
    auto& time = engine::time();
    // At normal speed a 0.02 s frame covers 0.2 of the gap left. The clamp makes a frame of 0.1 s
    // or longer land on the target instead of overshooting.
    const float t = time.time_scale() < 0.1f ? 0.2f : std::clamp(time.delta_time() * 10, 0.0f, 1.0f);
    engine::Vec2 p = panel->anchored_position();
    p.x = p.x + (position - p.x) * t;
    panel->set_anchored_position(p);
}

const engine::OpTable& ScrollRectSnap_CS::operations() const {
    static const engine::OpTable table{
        {"StartDrag", &ScrollRectSnap_CS::StartDrag},
        {"EndDrag", &ScrollRectSnap_CS::EndDrag},
        {"LerpToBttn", &ScrollRectSnap_CS::LerpToBttn},
    };
    return table;
}

}  // namespace game
