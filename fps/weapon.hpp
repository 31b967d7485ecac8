#pragma once
// One gun of the player. Firing casts a ray through the centre of the main camera (mask: every
// layer but the player's), hurts the first damageable thing hit (the hit object or a parent of
// it), and shows the gun's muzzle flash and a tracer. Fire is limited by `fire_interval`
// (scaled time, so nothing fires while paused) and by the magazine; an empty magazine reloads
// by itself in `reload_seconds`. A shot sounds on the gun's audio source (`shot_sound`), and
// where it lands (`impact_sound`, from that point).

#include <functional>
#include <memory>
#include <string>

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace engine {
class AudioClip;
}

namespace fps {

class Damageable;

class Weapon : public engine::Component {
public:
    // The game's gun number (the armory's index); the framework does not use it.
    int number = 0;
    std::string display_name;
    // The player has this gun (only carried guns can be selected).
    bool carried = false;
    // Weight in percent: the walker's speed is lowered by this share.
    float weight = 0;
    int magazine_size = 30;
    int rounds = 30;
    float damage = 25;
    float fire_interval = 0.12f;  // seconds between shots
    float range = 1000;
    float reload_seconds = 1.5f;
    // Field of view while scoped; a sniper's scope zooms further with the zoom control.
    bool sniper = false;
    float scope_fov = 40;
    float max_zoom_fov = 10;  // sniper only: the zoom control's 100 %

    engine::Ref<engine::GameObject> muzzle_flash;
    engine::Ref<engine::GameObject> tracer;
    std::shared_ptr<const engine::AudioClip> shot_sound;
    std::shared_ptr<const engine::AudioClip> impact_sound;

    // Runs after each shot (rounds already lowered), with what was hit (nullptr for a miss).
    std::function<void(Weapon&, Damageable*)> on_fired;
    std::function<void(Weapon&)> on_reloaded;

    // Operation "fire": one shot if the gun is ready. True when a shot left the barrel.
    bool fire();
    // Operation "reload": starts a reload unless the magazine is full or one is running.
    void reload();
    bool reloading() const { return reloading_; }
    // Shots fired so far (the gun in hand kicks on each).
    int shots_fired() const { return shots_; }
    // Where spent cases leave the gun, in its own space.
    engine::Vec3 ejection_port{0.03f, 0.02f, 0.1f};
    // Ready to fire now (active, loaded, not reloading, interval passed).
    bool ready() const;
    // Full magazine, no reload, no cool-down (the weapon set's start operation).
    void reset();

    void update() override;
    const engine::OpTable& operations() const override;

private:
    void fire_operation() { fire(); }
    double next_shot_ = 0;
    bool reloading_ = false;
    float reload_left_ = 0;
    int shots_ = 0;
};

}  // namespace fps
