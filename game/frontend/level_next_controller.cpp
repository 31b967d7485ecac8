#include "game/frontend/level_next_controller.hpp"

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "game/core/Messages.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/level_progress.hpp"
#include "game/frontend/LevelUnlockedHandler.hpp"
#include "game/frontend/level_selection_locking.hpp"

namespace game {

void level_next_controller::awake() {
    start_page();
    CheckLockUnlockPlease();
    if (!engine::prefs().has(keys::MainTut) && scrollrect) scrollrect->set_enabled(false);
}

void level_next_controller::on_enable() {
    start_page();
    CheckLockUnlockPlease();
}

void level_next_controller::start_page() {
    const int a = engine::prefs().get_int(keys::levels_unlocked);
    const float x = static_cast<float>(a) / static_cast<float>(how_many_level_in_one_panel);
    level_no = a;
    panel_no = x;
    const int pages = static_cast<int>(panels.size());
    for (int i = 2; i <= pages; ++i) {
        if (x <= 1)
            count = 1;
        else if (static_cast<float>(i - 1) < x && x <= static_cast<float>(i))
            count = i;
    }
    if (count > pages - 1) count = 1;
    off_panels();
}

void level_next_controller::off_panels() {
    for (auto& p : panels)
        if (p) p->set_active(false);
}

void level_next_controller::CheckLockUnlockPlease() {
    auto* locking = game_object().get_in_parent<level_selection_locking>();
    if (!locking) return;
    auto& prefs = engine::prefs();
    const bool tutorial_done = prefs.has(keys::MainTut);
    for (int m = 0; m < 4; ++m) {
        const std::string key = keys::levels_unlocked_map(m);
        if (!prefs.has(key)) prefs.set_int(key, 1);
        const int v = level_progress::map_level(m);
        auto& open = locking->unlocked(m);
        auto& shut = locking->locked(m);
        for (std::size_t k = 0; k < open.size(); ++k) {
            const int pos = static_cast<int>(k);
            if (pos > v) {
                level_selection_locking::set_locked_label(*shut.at(k), pos, false);
                open[k]->set_active(false);
            } else {
                level_selection_locking::set_unlocked(*open[k], pos, std::to_string(pos));
                open[k]->set_active(true);
                level_selection_locking::set_pulse(*open[k], false);
                if (pos == v && tutorial_done) level_selection_locking::set_pulse(*open[k], true);
            }
            if (pos > v) {
                shut.at(k)->set_active(true);
                level_selection_locking::set_locked_label(*shut[k], pos, false);
            } else {
                shut.at(k)->set_active(false);
            }
        }
    }
}

void level_next_controller::CheckLoackUnlock(int PanelNo) {
    auto* locking = game_object().get<level_selection_locking>();
    if (!locking) return;
    const int n = how_many_level_in_one_panel;
    const int first = PanelNo * n - n + 1;
    const int last = PanelNo * n;
    const int c = level_selection_locking::levels_in_selected_mission(engine::prefs().get_int(keys::levels_unlocked));
    for (int i = first; i <= last; ++i) {
        const auto j = static_cast<std::size_t>(i - first + 1);
        if (c < i) {
            for (int m = 0; m < 4; ++m) locking->unlocked(m).at(j)->set_active(false);
        } else {
            for (int m = 0; m < 4; ++m) {
                engine::GameObject& e = *locking->unlocked(m).at(j);
                level_selection_locking::set_unlocked(e, i, level_selection_locking::level_label(i));
                e.set_active(true);
                level_selection_locking::set_pulse(e, false);
                if (i == c) level_selection_locking::set_pulse(e, true);
            }
        }
        for (int m = 0; m < 4; ++m) {
            engine::GameObject& shut = *locking->locked(m).at(j);
            shut.set_active(c < i);
            if (c < i) level_selection_locking::set_locked_label(shut, i, true);
        }
    }
    if (panels.size() > 1 && panels[1]) panels[1]->set_active(true);
}

void level_next_controller::page_changed(const char* trigger) {
    off_panels();
    CheckLoackUnlock(count);
    if (panels.size() > 1 && panels[1])
        if (auto* animator = panels[1]->get<engine::Animator>()) animator->set_trigger(trigger);
    engine::send_to_main_camera(msg::Click);
}

void level_next_controller::pre_btn_click() {
    --count;
    if (count < 1) count = static_cast<int>(panels.size()) - 1;
    page_changed("pre");
}

void level_next_controller::next_btn_click() {
    ++count;
    if (count > static_cast<int>(panels.size()) - 1) count = 1;
    page_changed("next");
}

void level_next_controller::swipe_ended(engine::Vec2 position) {
    const float d = LastMousePos.x - position.x;
    if (d < -swipe_threshold) {
        pre_btn_click();
        LastMousePos = engine::Vec3(position, 0);
    } else if (d > swipe_threshold) {
        next_btn_click();
        LastMousePos = engine::Vec3(position, 0);
    }
}

void level_next_controller::update() {
    auto& input = engine::input();
    if (input.touch_count() == 0) return;
    const engine::Touch& t = input.touch(0);
    if (t.phase == engine::TouchPhase::began) LastMousePos = engine::Vec3(t.position, 0);
    if (t.phase == engine::TouchPhase::ended) swipe_ended(t.position);
}

// The pointer path serves mice without touches; where the pointer is a touch (finger 0 in the
// window), the touch path above already pages, and one swipe must page once.
void level_next_controller::on_pointer_down(const engine::PointerEvent& e) {
    if (engine::input().touch_count() == 0) LastMousePos = engine::Vec3(e.position, 0);
}

void level_next_controller::on_pointer_up(const engine::PointerEvent& e) {
    if (engine::input().touch_count() == 0) swipe_ended(e.position);
}

const engine::OpTable& level_next_controller::operations() const {
    static const engine::OpTable table{
        {"pre_btn_click", &level_next_controller::pre_btn_click},
        {"next_btn_click", &level_next_controller::next_btn_click},
        {"off_panels", &level_next_controller::off_panels},
        {"CheckLoackUnlock", &level_next_controller::CheckLoackUnlock},
        {"CheckLockUnlockPlease", &level_next_controller::CheckLockUnlockPlease},
    };
    return table;
}

}  // namespace game
