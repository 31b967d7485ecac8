#pragma once
// A soldier's mind. It sees the player when the player is within `view_distance` and a ray
// from its eye to the player is not blocked (rays are spread over frames: one every
// `sight_interval` frames per soldier). While `hunting`, an assault soldier walks straight at
// the player until it sees him within `attack_distance`, steering round obstacles with short
// ray probes; a sniper keeps its post. It shoots only while `attack_allowed` and seeing the
// player: one shot per `fire_interval` (scaled time), hitting with probability `accuracy` for
// `damage_per_shot`.
//
// Flags for the game: attack_allowed and hunting are written by it; attacking (shooting at the
// player now) and enemy_found (has seen the player at least once) are read by it.

#include <functional>

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace fps {

class PlayerController;
class DamageReceiver;
class Hitbox;

enum class SoldierKind { assault, sniper };

// What a soldier is doing, for whatever shows it (animation, effects). One state at a time, by
// priority: dead, then hit (a short flinch after a hit that hurt), fire (a moment after each
// shot), run and walk (moving, by speed), aim (facing a player it sees or hunts), idle.
enum class SoldierState { idle, walk, run, aim, fire, hit, dead };
const char* to_string(SoldierState state);

class EnemyAI : public engine::Component {
public:
    SoldierKind kind = SoldierKind::assault;
    float view_distance = 60;
    float attack_distance = 20;
    float accuracy = 0.3f;  // 0..1, chance that a shot hits
    float damage_per_shot = 10;
    float fire_interval = 1.2f;
    float move_speed = 3.5f;
    float turn_speed = 270;  // degrees per second
    float eye_height = 1.6f;
    int sight_interval = 6;  // frames between two sight rays of one soldier
    int probe_interval = 4;  // frames between two obstacle probes while walking
    float probe_distance = 2.0f;
    // Above this speed (metres per second) a moving soldier runs rather than walks.
    float run_threshold = 4.5f;
    float hit_seconds = 0.35f;   // how long a flinch shows
    float fire_seconds = 0.15f;  // how long a shot shows

    // Written by the game.
    bool attack_allowed = false;
    bool hunting = false;
    // Read by the game.
    bool attacking = false;
    bool enemy_found = false;

    // The point the death-replay camera flies to (a child of the soldier).
    engine::Ref<engine::GameObject> replay_target;
    // The player; found by the tag "Player" when empty.
    engine::Ref<PlayerController> target;
    engine::Ref<engine::GameObject> muzzle_flash;
    engine::Ref<engine::GameObject> tracer;
    engine::Ref<engine::GameObject> muzzle;  // where shots start (the gun's tip)
    engine::Ref<Hitbox> hitbox;              // kept in step after moving

    // Runs after each shot, with whether it hit.
    std::function<void(EnemyAI&, bool)> on_shot;

    // The last sight ray saw the player.
    bool sees_player() const { return sees_; }
    // Rays cast by this soldier so far (sight and probes), for tuning and benchmarks.
    int rays_cast() const { return rays_; }
    // Tests the line of sight now (normally the AI does this on its own schedule).
    bool check_sight();

    // What the soldier does now, and for how long (scaled seconds) it has been doing it.
    SoldierState state() const { return state_; }
    float state_seconds() const;
    // World velocity over the last frame (metres per second; zero while standing).
    engine::Vec3 velocity() const { return velocity_; }
    // The damage receiver reports hits and the death here.
    void notify_hit();
    void notify_dead();

    void start() override;
    void update() override;
    void on_disable() override;

private:
    bool resolve_target();
    void walk(float dt, engine::Vec3 to_player);
    void turn_towards(engine::Vec3 direction, float dt);
    void shoot();
    void set_state(SoldierState s);
    void update_state(float dt, bool aiming);
    int frame_phase_ = 0;
    int probe_phase_ = 0;
    bool sees_ = false;
    float fire_timer_ = 0;
    float detour_left_ = 0;
    engine::Vec3 detour_dir_{0};
    bool blocked_ = false;
    int rays_ = 0;
    SoldierState state_ = SoldierState::idle;
    double state_since_ = 0;  // scaled time
    float hit_left_ = 0, fire_left_ = 0;
    engine::Vec3 velocity_{0};
    engine::Vec3 last_position_{0};
};

}  // namespace fps
