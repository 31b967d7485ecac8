/*
 * Scrolls the row slowly towards its last item until the newest level's box comes near mid_coll,
 * then only eases it back, much faster, from beyond its ends. on_enable resets the run and strips
 * the physics of earlier levels, update watches for the meeting, and on_disable gives the physics
 * back so that the next run has a box to measure. `start` and `speed` carry the phase from frame
 * to frame.
 */
#include "game/frontend/levelSelection_Scroll.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/frontend/snap_list.hpp"

namespace game {

namespace {
void drop_physics(engine::GameObject& o) {
    if (auto* rb = o.get<engine::Rigidbody2D>()) engine::destroy(*rb);
    if (auto* box = o.get<engine::BoxCollider2D>()) engine::destroy(*box);
}
}  // namespace

engine::GameObject* levelSelection_Scroll::button(int k) const {
    // The stored counter is used as an index here, so a value outside the row gives null, which
    // the callers take as no newest button.
    if (k < 0 || k >= static_cast<int>(unlocked.size())) return nullptr;
    return unlocked[static_cast<std::size_t>(k)].get();
}

void levelSelection_Scroll::on_enable() {
    speed = 0.2f;
    if (panel) panel->set_anchored_position({0, 0});
    start = true;
    unlocked_level_number = engine::prefs().get_int(keys::levels_unlocked);
    if (auto* newest = button(unlocked_level_number))
        if (auto* box = newest->get<engine::BoxCollider2D>()) {
            // Kept because the box may be destroyed during the run; on_disable rebuilds missing
            // boxes at this size.
            coll_size_x = box->size.x;
            coll_size_y = box->size.y;
        }
    // Up to the row's end only: the stored counter may hold any number.
    const int before = std::min(unlocked_level_number, static_cast<int>(unlocked.size()));
    // A counter of 5 strips buttons 1 to 4 and leaves button 5 its box for the meeting; entry 0 is
    // not touched.
    if (unlocked_level_number >= 2)
        for (int k = 1; k < before; ++k)
            if (auto* b = button(k)) drop_physics(*b);
}

void levelSelection_Scroll::update() {
    if (!panel) return;
    auto* newest = button(unlocked_level_number);
    auto* box = newest ? newest->get<engine::BoxCollider2D>() : nullptr;
    if (box && mid_coll) {
        const auto gap = box->distance(*mid_coll);
        if (!gap.is_valid || gap.distance >= 0.2f) box = nullptr;
    }
    if (box) {
        start = false;
        speed = 10;
        // Once the newest button's box is gone, later frames have nothing to test, so the switch
        // to the second phase happens once per run.
        drop_physics(*newest);
    }
    if (bttn.empty()) return;
    const int a = axis();
    const float first = -detail::item_anchored(bttn, 0, a);
    const float last = -detail::item_anchored(bttn, bttn.size() - 1, a);
    if (start) LerpToBttn(last);
    if (!dragging) {
        const float v = a == 0 ? panel->anchored_position().x : panel->anchored_position().y;
        if (a == 0) {
            if (v > first)
                LerpToBttn(first);
            else if (v < last)
                LerpToBttn(last);
        } else {
            // Vertically the panel's range runs upwards from first to last, so both tests are the
            // reverse of the horizontal ones.
            if (v < first)
                LerpToBttn(first);
            else if (v > last)
                LerpToBttn(last);
        }
    }
}

void levelSelection_Scroll::LerpToBttn(float position) {
    if (!panel) return;
    auto& time = engine::time();
    // With 0.02 s frames, speed 0.2 covers 0.004 of the gap per frame and speed 10 covers 0.2.
    const float t = time.time_scale() < 0.1f ? 0.2f : std::clamp(time.delta_time() * speed, 0.0f, 1.0f);
    engine::Vec2 p = panel->anchored_position();
    float& v = axis() == 0 ? p.x : p.y;
    v += (position - v) * t;
    panel->set_anchored_position(p);
}

void levelSelection_Scroll::on_disable() {
    for (std::size_t k = 1; k < unlocked.size(); ++k) {
        engine::GameObject* b = unlocked[k].get();
        if (!b) continue;
        auto* rb = b->get<engine::Rigidbody2D>();
        if (!rb) b->add<engine::Rigidbody2D>().is_kinematic = true;
        if (!b->get<engine::BoxCollider2D>())
            b->add<engine::BoxCollider2D>(engine::Vec2{coll_size_x, coll_size_y}).is_trigger = true;
    }
}

const engine::OpTable& levelSelection_Scroll::operations() const {
    static const engine::OpTable table{
        {"StartDrag", &levelSelection_Scroll::StartDrag},
        {"EndDrag", &levelSelection_Scroll::EndDrag},
        {"LerpToBttn", &levelSelection_Scroll::LerpToBttn},
    };
    return table;
}

}  // namespace game
