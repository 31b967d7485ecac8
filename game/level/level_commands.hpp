#pragma once
// Commands of the headless runner for the level scene. Each returns an empty string when it
// ran, or the reason it could not (shown on the failing script line).
//
//   enemies kill N|all   kills N (or every) living soldier of the current wave through its damage
//                        receiver; the deaths are counted as the wave system counts them
//   player die           the player dies now, as from a mortal hit
//   autoplay on|off      puts the bot on the player (or takes it off)

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Registrations;
}

namespace game {

// Adds the commands above to the runner's, and the autoplay bot behind --autoplay N.
void add_level_commands(engine::Registrations& parts);

std::string enemies_kill(std::optional<int> count);
std::string player_die();
std::string autoplay(bool on);

// Parses and runs one of the commands above from its words ("enemies", "kill", "all");
// nullopt when the words are not one of them.
std::optional<std::string> run_level_command(std::string_view line);

}  // namespace game
