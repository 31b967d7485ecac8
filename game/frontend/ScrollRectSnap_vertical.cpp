/*
 * Pulls `panel` back along y when the list is let go past an end. update goes on measuring the
 * buttons during a drag but leaves the panel alone until EndDrag, after which LerpToBttn closes a
 * share of the gap per frame.
 */
#include "game/frontend/ScrollRectSnap_vertical.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/frontend/snap_list.hpp"

namespace game {

void ScrollRectSnap_vertical::awake() {
    bttnLength = static_cast<int>(bttn.size());
    distance.assign(bttn.size(), 0);
    distReposition.assign(bttn.size(), 0);
    // Axis 1 is y. Items at y 0 and -150 give a spacing of 150; with fewer than two items it stays
    // 0.
    if (bttn.size() >= 2)
        bttnDistance = static_cast<int>(std::fabs(detail::item_anchored(bttn, 1, 1) - detail::item_anchored(bttn, 0, 1)));
}

void ScrollRectSnap_vertical::update() {
    if (!panel || !center || bttn.empty()) return;
    minButtonNum = detail::measure(bttn, *center, 1, distReposition, distance);
    if (dragging) return;
    const float y = panel->anchored_position().y;
    const float first = detail::item_anchored(bttn, 0, 1);
    // A last item at y -600 gives 600, so a panel at 700 eases back to 600.
    const float last = -detail::item_anchored(bttn, bttn.size() - 1, 1);
    if (y < first)
        LerpToBttn(-first);
    else if (y > last)
        LerpToBttn(last);
}

void ScrollRectSnap_vertical::LerpToBttn(float position) {
    if (!panel) return;
    // A 0.02 s frame covers 0.3 of the gap; from 1/15 s up the clamp lands on the target in one
    // step.
    const float t = std::clamp(engine::time().delta_time() * 15, 0.0f, 1.0f);
    engine::Vec2 p = panel->anchored_position();
    p.y = p.y + (position - p.y) * t;
    panel->set_anchored_position(p);
}

const engine::OpTable& ScrollRectSnap_vertical::operations() const {
    static const engine::OpTable table{
        {"StartDrag", &ScrollRectSnap_vertical::StartDrag},
        {"EndDrag", &ScrollRectSnap_vertical::EndDrag},
        {"LerpToBttn", &ScrollRectSnap_vertical::LerpToBttn},
    };
    return table;
}

}  // namespace game
