#pragma once
// A soldier's mind. It sees the player when the player is within `view_distance` and a ray
// from its eye to the player is not blocked (rays are spread over frames: one every
// `sight_interval` frames per soldier). It shoots only while `attack_allowed` and seeing the
// player: one shot per `fire_interval` (scaled time), hitting with probability `accuracy` for
// `damage_per_shot`. It moves only while `attack_allowed` and the player is alive, and only on
// the navigation mesh of the scene's Crowd (without one it stands and turns):
//   hunting   an assault soldier goes after the player along a path round the props until it
//             sees him within `attack_distance`; a flanker first makes for a point to its side
//             of the player, `flank_angle` off the line between them (flank: by default the
//             soldiers of a run are dealt left, straight and right in turn)
//   cover     a hunter that is hit runs (`run_factor` x its speed) to the nearest free cover
//             point that hides it from the player, stays there `cover_seconds` (less if the
//             player walks round the prop) and may not take cover again for `cover_cooldown`
//   sniper    keeps its post (pinned in the crowd: others go round it)
//
// Flags for the game: attack_allowed and hunting are written by it; attacking (shooting at the
// player now) and enemy_found (has seen the player at least once) are read by it.

#include <functional>
#include <memory>

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace engine {
class AudioClip;
}

namespace fps {

class PlayerController;
class DamageReceiver;
class Hitbox;
class Crowd;
class NavMesh;

enum class SoldierKind { assault, sniper };

// What a soldier is doing, for whatever shows it (animation, effects). One state at a time, by
// priority: dead, then hit (a short flinch after a hit that hurt), fire (a moment after each
// shot), run and walk (moving, by speed), aim (facing a player it sees or hunts), idle.
enum class SoldierState { idle, walk, run, aim, fire, hit, dead };
enum class Flank { dealt, left, straight, right };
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
    float radius = 0.45f;    // how much room it takes in the crowd
    // Above this speed (metres per second) a moving soldier runs rather than walks.
    float run_threshold = 4.5f;
    float hit_seconds = 0.35f;   // how long a flinch shows
    float fire_seconds = 0.15f;  // how long a shot shows

    // Moving against the player.
    Flank flank = Flank::dealt;
    float flank_angle = 65;  // degrees off the line from the player to the soldier
    float run_factor = 1.7f;
    float cover_search_distance = 14;
    float cover_seconds = 3;
    float cover_cooldown = 8;
    // Seconds between two new path targets while the player moves.
    float retarget_seconds = 0.5f;

    // Sounds, played on the soldier's own audio source: a shot; a step every `stride` metres;
    // a shot that misses, from where it lands beside the player.
    std::shared_ptr<const engine::AudioClip> shot_sound;
    std::shared_ptr<const engine::AudioClip> step_sound;
    std::shared_ptr<const engine::AudioClip> impact_sound;
    float stride = 1.6f;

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
    // Sight rays cast by this soldier so far, for tuning and benchmarks.
    int rays_cast() const { return rays_; }
    // Tests the line of sight now (normally the AI does this on its own schedule).
    bool check_sight();

    // What the soldier does now, and for how long (scaled seconds) it has been doing it.
    SoldierState state() const { return state_; }
    float state_seconds() const;
    // World velocity over the last frame (metres per second; zero while standing).
    engine::Vec3 velocity() const { return velocity_; }
    // In cover now, or on the way there.
    bool taking_cover() const { return cover_ >= 0; }
    bool in_cover() const { return cover_ >= 0 && cover_reached_; }
    // The damage receiver reports hits and the death here.
    void notify_hit();
    void notify_dead();
    // The crowd puts the soldier where its agent is.
    void place(engine::Vec3 position);

    void on_enable() override;
    void start() override;
    void update() override;
    void on_disable() override;

private:
    bool resolve_target();
    bool join_crowd();
    void leave_crowd();
    void leave_cover();
    void move_to(engine::Vec3 goal, float speed);
    void stand();
    engine::Vec3 flank_point(engine::Vec3 player) const;
    bool turn_towards(engine::Vec3 direction, float dt);  // true when it turned
    void shoot();
    void play(const std::shared_ptr<const engine::AudioClip>& clip);
    void set_state(SoldierState s);
    void update_state(float dt, bool aiming);

    int frame_phase_ = 0;
    bool sees_ = false;
    float fire_timer_ = 0;
    int rays_ = 0;
    SoldierState state_ = SoldierState::idle;
    double state_since_ = 0;  // scaled time
    float hit_left_ = 0, fire_left_ = 0;
    engine::Vec3 velocity_{0};
    engine::Vec3 last_position_{0};
    float step_left_ = 0;

    engine::Ref<Crowd> crowd_;
    int agent_ = -1;
    bool moving_ = false;
    engine::Vec3 goal_{0};
    float retarget_left_ = 0;
    int side_ = 0;  // -1 left, 0 straight, +1 right
    bool flanked_ = false;
    int cover_ = -1;
    bool cover_reached_ = false;
    float cover_left_ = 0;
    float cover_wait_ = 0;  // cool-down before the next cover
};

}  // namespace fps
