/*
 * Picks an objective by level number for the localiser; an empty list leaves the term alone.
 */
#include "game/level/ObjectiveText.hpp"

#include "engine/runtime.hpp"
#include "game/level/GameManager.hpp"
#include "sdk/localize.hpp"

namespace game {

void ObjectiveText::on_enable() {
    if (ObjectivesText.empty()) return;
    const int n = int(ObjectivesText.size());
    const int level = GameManager::level_no;
    // With 5 texts, level 4 takes the last; level 7 or a negative level takes a random one.
    const std::string& chosen =
        level >= 0 && level < n ? ObjectivesText[std::size_t(level)] : ObjectivesText[std::size_t(engine::random().range(0, n))];
    if (auto* localize = game_object().get<sdk::Localize>()) localize->set_term(chosen);
}

}  // namespace game
