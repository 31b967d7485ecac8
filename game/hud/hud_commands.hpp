#pragma once
// Scenario commands for the level's interface flows: "player damage N", "expect enemies N",
// "expect health N" and "expect attack yes|no".

namespace engine {
class Registrations;
}

namespace game {

void add_hud_commands(engine::Registrations& parts);

}  // namespace game
