/*
 * Maps two operation names to methods; the first level end latches its outcome and shows it, while
 * hiding the canvases is independent of that latch.
 */
#include "game/scenes/level_hud_stand_in.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/text.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/level/EnemyWaveSystem.hpp"

namespace game {

void level_hud_stand_in::game_is_ended(bool status) {
    // The first outcome stands: a loss reported after a win changes nothing.
    if (is_game_ended) return;
    is_game_ended = true;
    game_status = status;
    // The level scene tests only whether this key exists, so a lost tutorial is not repeated
    // either.
    engine::prefs().set_int(keys::TutFirstLevel, 1);
    engine::prefs().set_int(keys::TutSecondLevel, 1);
    engine::log().write(std::string("level ended: ") + (status ? "won" : "lost"));
    show(level_end_panel, true);
    if (outcome_text)
        if (auto* t = outcome_text->get<engine::Text>()) t->text = status ? "LEVEL COMPLETE" : "LEVEL FAILED";
}

void level_hud_stand_in::offui() {
    show(GamePlayCanvas, false);
    show(GamePLayUiCanvas, false);
}

const engine::OpTable& level_hud_stand_in::operations() const {
    // Built on the first call and shared by all instances.
    static const engine::OpTable table{
        {"game_is_ended", &level_hud_stand_in::game_is_ended},
        {"offui", &level_hud_stand_in::offui},
    };
    return table;
}

}  // namespace game
