#pragma once
// The game's start-up: one call registers every part of the game the engine reaches by name,
// and the program installs them in each runtime it creates:
//
//   engine::Registrations parts;
//   game::register_game(parts);
//   ... compile scripts against parts.commands() ...
//   engine::Runtime rt{config};
//   parts.install(rt);
//
// The executable, the benchmarks and the tests all start this way; install_game is the short
// form for those that need nothing but the runtime.

namespace engine {
class Registrations;
class Runtime;
}  // namespace engine

namespace game {

// The scenes (start-up scene first), the scenario commands of the level, the interface and the
// outside services, the autoplay bot, and the named values of the game's static fields.
void register_game(engine::Registrations& parts);

// Registers the game and installs it in `runtime` (scenes and named values).
void install_game(engine::Runtime& runtime);

}  // namespace game
