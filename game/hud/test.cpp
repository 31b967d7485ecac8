/*
 * Writes the zoom label once at start; later zoom changes do not reach it.
 */
#include "game/hud/test.hpp"

#include <string>

#include "engine/ui/text.hpp"
#include "game/core/game_data.hpp"

namespace game {

void test::start() {
    if (zoom_level_text) zoom_level_text->text = std::to_string(10 * game_data::Instance()->zoom) + "X";
}

}  // namespace game
