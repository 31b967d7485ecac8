#pragma once
// The scenes of the game, start-up scene first: it is the one "start" and a plain launch load.

namespace engine {
class Registrations;
}

namespace game {

void register_scenes(engine::Registrations& parts);

}  // namespace game
