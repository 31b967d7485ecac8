/*
 * Pages through the levels of the selected map. start_page finds the page that holds the newest
 * level and hides the panels; CheckLockUnlockPlease paints the buttons of all four maps, while
 * CheckLoackUnlock paints one page and slides the row to it. Swipes by touch or pointer end in
 * pre_btn_click or next_btn_click, which step `count` and call page_changed. Both swipe paths
 * share LastMousePos, so the start must be recorded there before swipe_ended runs.
 */
#include "game/frontend/level_next_controller.hpp"

#include <algorithm>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "game/core/Messages.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/level_progress.hpp"
#include "game/frontend/LevelUnlockedHandler.hpp"
#include "game/frontend/level_selection_locking.hpp"
#include "game/level/GameManager.hpp"

namespace game {

void level_next_controller::awake() {
    start_page();
    CheckLockUnlockPlease();
    // This is tested on awake, not each time the screen shows.
    if (!engine::prefs().has(keys::MainTut) && scrollrect) scrollrect->set_enabled(false);
}

void level_next_controller::on_enable() {
    touch_began_ = false;  // a touch that began on another screen is no swipe of this one
    start_page();
    CheckLockUnlockPlease();
}

void level_next_controller::start_page() {
    // The map's own newest level, not the global counter: that one counts the levels of every
    // map, and past the first map it would name a page the map does not have.
    const int pages = static_cast<int>(panels.size()) - 1;
    const int n = std::max(how_many_level_in_one_panel, 1);
    const int newest = std::clamp(level_progress::map_level(shown_map()), 1, std::max(pages, 1) * n);
    level_no = engine::prefs().get_int(keys::levels_unlocked);
    panel_no = static_cast<float>(newest) / static_cast<float>(n);
    // Rounds up to a whole page: with 5 levels to a page, level 5 gives (5 + 4) / 5 = 1 and level
    // 6 gives 10 / 5 = 2. panel_no keeps the unrounded ratio, 1.2 for level 6.
    count = std::clamp((newest + n - 1) / n, 1, std::max(pages, 1));
    off_panels();
}

// The clamp keeps the selection usable as an index into the four maps' lists.
int level_next_controller::shown_map() { return std::clamp(GameManager::MapSelected, 0, 3); }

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
        // A map with no counter yet is given 1 before map_level reads it, so its first level
        // starts open.
        if (!prefs.has(key)) prefs.set_int(key, 1);
        const int v = level_progress::map_level(m);
        auto& open = locking->unlocked(m);
        auto& shut = locking->locked(m);
        // Entry k stands for level k. The loop is bounded by `open` alone, so `shut` must be at
        // least as long. With v = 3, entries up to 3 are shown open and those from 4 on shut.
        for (std::size_t k = 0; k < open.size(); ++k) {
            const int pos = static_cast<int>(k);
            if (pos > v) {
                level_selection_locking::set_locked_label(*shut.at(k), pos, false);
                open[k]->set_active(false);
            } else {
                level_selection_locking::set_unlocked(*open[k], pos, std::to_string(pos));
                open[k]->set_active(true);
                // The pulse is cleared on each open button first, which stops the one left on an
                // earlier newest level; then level v alone gets it, once the tutorial is done.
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
    auto* locking = game_object().get_in_parent<level_selection_locking>();
    if (!locking) return;
    const int m = shown_map();
    const int n = how_many_level_in_one_panel;
    // Page 2 with 5 levels to a page runs from 2 * 5 - 5 + 1 = 6 to 10.
    const int first = PanelNo * n - n + 1;
    const int last = PanelNo * n;
    const int v = level_progress::map_level(m);
    const bool tutorial_done = engine::prefs().has(keys::MainTut);
    auto& open = locking->unlocked(m);
    auto& shut = locking->locked(m);
    const int size = static_cast<int>(std::min(open.size(), shut.size()));
    // Bounded by the shorter of the two lists, so a last page that is not full ends early.
    for (int i = std::max(first, 1); i <= last && i < size; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (i > v) {
            open[k]->set_active(false);
            shut[k]->set_active(true);
            level_selection_locking::set_locked_label(*shut[k], i, false);
        } else {
            level_selection_locking::set_unlocked(*open[k], i, std::to_string(i));
            open[k]->set_active(true);
            level_selection_locking::set_pulse(*open[k], i == v && tutorial_done);
            shut[k]->set_active(false);
        }
    }
    // The size includes entry 0, so the last level is size - 1: with 9 entries, page 2 of 5 reads
    // "6 - 8".
    if (engine::Text* label = page_label.get())
        label->text = std::to_string(std::max(first, 1)) + " - " + std::to_string(std::min(last, size - 1));
    // The row brings the page's first level to where level 1 sits.
    const auto at = static_cast<std::size_t>(first);
    if (std::size_t(m) < rows.size() && at < open.size() && open.size() > 1)
        if (engine::ScrollRect* row = rows[std::size_t(m)].get(); row && row->content) {
            row->stop_movement();
            // Going back to the left end gives each page the same starting point; measured from
            // wherever the previous page left the row, the shifts would add up.
            row->set_horizontal_normalized_position(0);  // level 1 at the row's left end
            const engine::Vec2 left = row->content->anchored_position();
            // With buttons 200 apart, level 6 lies 1000 from level 1, so the content moves 1000 to
            // the left.
            const float step = open[at]->transform().local_position().x - open[1]->transform().local_position().x;
            row->content->set_anchored_position({left.x - step, left.y});
        }
    // One panel serves every page: entry 1 is shown whatever PanelNo is, and the buttons and label
    // painted above tell the pages apart.
    if (panels.size() > 1 && panels[1]) panels[1]->set_active(true);
}

void level_next_controller::page_changed(const char* trigger) {
    // The order matters: the panels go off, CheckLoackUnlock repaints and turns entry 1 back on,
    // and the trigger then reaches a panel that is already active.
    off_panels();
    CheckLoackUnlock(count);
    if (panels.size() > 1 && panels[1])
        if (auto* animator = panels[1]->get<engine::Animator>()) animator->set_trigger(trigger);
    engine::send_to_main_camera(msg::Click);
}

void level_next_controller::pre_btn_click() {
    --count;
    // With 4 entries in `panels` the pages are 1 to 3, so stepping back from 1 gives 3, and
    // next_btn_click from 3 gives 1.
    if (count < 1) count = static_cast<int>(panels.size()) - 1;
    page_changed("pre");
}

void level_next_controller::next_btn_click() {
    ++count;
    if (count > static_cast<int>(panels.size()) - 1) count = 1;
    page_changed("next");
}

void level_next_controller::swipe_ended(engine::Vec2 position) {
    // A swipe to the right, from x 100 to 400, gives -300 and goes back a page if swipe_threshold
    // is below 300; the same to the left goes forward. A move of exactly the threshold or less
    // changes nothing.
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
    if (t.phase == engine::TouchPhase::began) {
        LastMousePos = engine::Vec3(t.position, 0);
        touch_began_ = true;
    }
    // An end counts only after a start seen on this screen, and the flag is cleared first, so one
    // touch pages at most once.
    if (t.phase == engine::TouchPhase::ended && touch_began_) {
        touch_began_ = false;
        swipe_ended(t.position);
    }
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
    // Built at the first call and shared by all instances; the entries are member pointers, so
    // they hold nothing of a single object.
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
