#pragma once
// The autoplay bot: sits on the player's root and plays the level in place of a person. It
// presses start, turns towards the nearest enemy it can see (a ray from the camera to the
// soldier's chest every few frames), walks towards enemies it cannot see or that are far,
// side-steps when a wall holds it up, and fires when the crosshair is on its target.

#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/transform.hpp"

namespace fps {
class PlayerController;
}

namespace game {

class game_starter;
class EnemyWaveSystem;

class autoplay_bot : public engine::Component {
public:
    // Frames between two looks for a target.
    int look_interval = 3;
    // Closer than this to a visible target the bot stands and shoots.
    float stand_distance = 22;
    // It presses start itself (the autoplay director taps the start button instead).
    bool presses_start = true;

    void start() override;
    void update() override;

    // The soldier the bot is after now, and whether it saw it at the last look.
    engine::GameObject* target() const { return target_.get(); }
    bool target_visible() const { return visible_; }

private:
    void choose_target();
    bool sees(engine::GameObject& enemy) const;
    engine::Vec3 chest(engine::GameObject& enemy) const;

    // Scratch list of the last look, cleared before each use.
    std::vector<std::pair<float, engine::GameObject*>> by_distance_;
    engine::Ref<game_starter> starter_;
    engine::Ref<EnemyWaveSystem> waves_;
    engine::Ref<fps::PlayerController> player_;
    engine::Ref<engine::GameObject> target_;
    bool visible_ = false;
    int phase_ = 0;
    // Stuck detection: where the bot stood some frames ago, and a side-step in progress.
    engine::Vec3 last_place_{0};
    int still_frames_ = 0;
    int sidestep_frames_ = 0;
    float sidestep_dir_ = 1;
};

}  // namespace game
