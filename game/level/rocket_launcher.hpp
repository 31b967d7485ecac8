#pragma once
// A soldier's rocket launcher. While its soldier lives and may attack it sends a rocket from `tip`
// at the ground where the player stands then, whenever it is loaded and the soldier sees the
// player within `range`: a moving player can step out of the blast. It is loaded `first_delay`
// seconds of game time after the soldier may attack, and `interval` seconds after each rocket. The rocket flies there (RocketMovementController) and bursts;
// a burst that reaches the player also scratches the view (the interface's "scrath_panel").

#include <memory>

#include "engine/component.hpp"
#include "engine/prefab.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace fps {
class EnemyAI;
}

namespace game {

class rocket_launcher : public engine::Component {
public:
    // A rocket: RocketMovementController and an fps::Explosive on its root.
    engine::Prefab rocket;
    engine::Ref<fps::EnemyAI> ai;
    engine::Ref<engine::GameObject> tip;  // where rockets leave (and are made as its children)
    engine::Ref<engine::AudioSource> voice;  // the soldier's: the launch, and the burst from where it is
    std::shared_ptr<const engine::AudioClip> launch_sound, blast_sound;
    float first_delay = 3;
    float interval = 9;
    float range = 90;  // a rocket lives 2 s at 50 m/s: farther, it would vanish on the way

    // Operation "launch": a rocket now at the player's feet, if there is a player.
    void launch();

    void start() override;
    void update() override;
    const engine::OpTable& operations() const override;

private:
    engine::Ref<engine::GameObject> player_;
    float wait_ = -1;  // game seconds to the next rocket; below 0: not aiming at the player
};

}  // namespace game
