#pragma once
// The player: hit points, lives, death, and the parts the game reaches through it.
//
// When a level starts (the component is created, or begin_level()): hit points and their
// maximum = "PlayerArmour" (float, default 100); lives = "PlayerLives" (int, default 3).
// Incoming damage is scaled by 0.5 when the marker "TutFirstLevel" is present, else by 0.25.
// At 0 hit points the player dies: mouse look is switched off, the walker and the guns stop,
// and `on_death` runs once for that death (the game decides about lives and respawn, and lowers
// `lives` itself). reinitialise() brings the player back: full hit points, alive, walker and
// guns on (mouse look stays as the game set it).

#include <cstdint>
#include <functional>

#include "engine/component.hpp"
#include "fps/damageable.hpp"

namespace fps {

class PlayerWalker;
class MouseLook;
class CameraControl;
class WeaponSet;

class PlayerController : public engine::Component, public Damageable {
public:
    float hit_points = 100;
    float max_hit_points = 100;
    int lives = 3;

    // Scene wiring (the player builder fills these in).
    engine::Ref<PlayerWalker> walker;
    engine::Ref<MouseLook> mouse_look;
    engine::Ref<CameraControl> camera_control;
    engine::Ref<WeaponSet> weapon_set;
    engine::Ref<engine::GameObject> body;                 // the root "Player"
    engine::Ref<engine::GameObject> camera;               // the main camera object
    engine::Ref<engine::GameObject> death_camera;         // flown by the game's death replay
    engine::Ref<engine::GameObject> replay_camera_start;  // where that flight begins

    // Runs once per death (the level controller's `CallGameFail`).
    std::function<void()> on_death;
    // Runs whenever the hit points change (health bars).
    std::function<void(PlayerController&)> on_health_changed;

    // Reads "PlayerArmour" and "PlayerLives" and fills hit points and lives.
    void begin_level();
    // Operation "take_damage": `amount` before the tutorial scaling; ignored while dead.
    void take_damage(float amount);
    void take_damage(float amount, engine::Vec3 from) override;
    // Adds hit points; above the maximum only with `over_max`. Ignored while dead.
    void heal(float amount, bool over_max);
    // Operation "reinitialise": full hit points, alive again, ready for the next death.
    void reinitialise();
    bool is_dead() const override { return dead_; }
    bool alive() const { return !dead_; }
    // The factor incoming damage is multiplied by now.
    static float damage_factor();
    // Health in percent of the maximum.
    float health_percent() const;

    void awake() override;
    const engine::OpTable& operations() const override;

private:
    void hurt(float amount);
    void report_hit(float amount, engine::Vec3 from, std::uint8_t flags);
    void die();
    void notify();
    bool dead_ = false;
};

}  // namespace fps
