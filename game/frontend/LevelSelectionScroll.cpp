/*
 * Slides a level row until the newest open level's button lines up with a reference object.
 * Enabling sets the focus and starts a routine that waits a frame, records the row's place and
 * works out the target. update() then moves the row while `start` is set; a drag clears it, and
 * disabling restores the recorded place.
 */
#include "game/frontend/LevelSelectionScroll.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/runtime.hpp"
#include "engine/ui/selectable.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/level_progress.hpp"
#include "game/frontend/level_selection_locking.hpp"
#include "game/frontend/mission_sel_locking.hpp"

namespace game {

void LevelSelectionScroll::on_enable() {
    focus_newest_level();
    start_routine(StartScrolling());
}

void LevelSelectionScroll::focus_newest_level() {
    auto* locking = game_object().get_in_parent<level_selection_locking>();
    if (!locking) return;
    int newest = level_progress::map_level(MissionNum);
    // A finished map reads one past its last level, so level 1 is used instead.
    if (newest > mission_sel_locking::levels_in_mission) newest = 1;
    const level_selection_locking::Row& row = locking->unlocked(MissionNum);
    // The flag is written as false too, so a button that had the focus earlier gives it up.
    for (std::size_t k = 0; k < row.size(); ++k)
        if (engine::Selectable* s = row[k] ? row[k]->get<engine::Selectable>() : nullptr)
            s->default_focus = static_cast<int>(k) == newest;
}

engine::Routine LevelSelectionScroll::StartScrolling() {
    co_await engine::next_frame();
    // Starts one step in: with 20 frames the first move is at 0.05 and the twentieth at about 1.
    time_Fac = 1 / frames;
    if (!panel) co_return;
    OriginalPos_PanelObj = panel->transform().position();
    recorded_ = true;
    if (auto* locking = game_object().get_in_parent<level_selection_locking>()) Levels_Unlocked = locking->unlocked(MissionNum);
    UnLocked_Level = level_progress::map_level(MissionNum);
    if (UnLocked_Level > mission_sel_locking::levels_in_mission) UnLocked_Level = 1;
    const auto k = static_cast<std::size_t>(UnLocked_Level);
    // Slots are indexed by level number, and the size check must come before the lookup.
    if (!Com1 || k >= Levels_Unlocked.size() || !Levels_Unlocked[k]) {
        engine::log().error("LevelSelectionScroll: no button for level " + std::to_string(UnLocked_Level));
        co_return;
    }
    distance = DistanceX(*Com1, *Levels_Unlocked[k]);
    InitalPos = panel->transform().position();
    // distance has no sign, so the direction is fixed: horizontal moves towards smaller x,
    // vertical towards larger y. A row at x 500 with its button 300 away goes to 200.
    DestPos = Scroll_Type == selectType::HORIZONTAL ? engine::Vec3(InitalPos.x - distance, InitalPos.y, InitalPos.z)
                                                    : engine::Vec3(InitalPos.x, InitalPos.y + distance, InitalPos.z);
    start = true;
}

float LevelSelectionScroll::DistanceX(engine::GameObject& A, engine::GameObject& B) const {
    engine::Vec3 a = A.transform().position(), b = B.transform().position();
    return Scroll_Type == selectType::HORIZONTAL ? std::fabs(a.x - b.x) : std::fabs(a.y - b.y);
}

void LevelSelectionScroll::update() {
    // Until MainTut is stored the move only waits: time_Fac stands still, and the scroll runs in
    // full once the key appears.
    if (!engine::prefs().has(keys::MainTut) || !start || !panel) return;
    // The twentieth step of 1/20 adds up to a hair above 1 in floats; it still places the row.
    if (time_Fac > 1 + 1e-4f) {
        start = false;
        return;
    }
    const float t = std::clamp(time_Fac, 0.0f, 1.0f);
    const bool known = Scroll_Type == selectType::HORIZONTAL || Scroll_Type == selectType::VERTICAL;
    panel->transform().set_position(known ? glm::mix(InitalPos, DestPos, t) : engine::Vec3(0));
    time_Fac += 1 / frames;
}

// The row stays where the scroll had brought it, and update() no longer overrides its position.
void LevelSelectionScroll::StartDrag() { start = false; }

void LevelSelectionScroll::on_disable() {
    // A row switched off before its scroll began has nothing to go back to.
    if (panel && recorded_) panel->transform().set_position(OriginalPos_PanelObj);
}

const engine::OpTable& LevelSelectionScroll::operations() const {
    static const engine::OpTable table{
        {"StartScrolling", &LevelSelectionScroll::StartScrolling},
        {"StartDrag", &LevelSelectionScroll::StartDrag},
    };
    return table;
}

}  // namespace game
