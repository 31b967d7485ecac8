#pragma once
// What the window makes of the effects the game reports (engine/render/effects.hpp): particles
// (muzzle flashes, tracers, dust and sparks where shots land, blood, spent cases, fire balls and
// smoke, trails, the medic kit's sparkle), the flash of light a shot throws on its
// surroundings, the camera's shake after an explosion, and the screen's tints (red with an
// arrow towards the attacker when the player is hit, green when healed, white for the
// level's last kill). All particles live in
// one fixed pool, so a steady frame allocates nothing; no GL here.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/effects.hpp"
#include "engine/render/quality.hpp"
#include "engine/transform.hpp"

namespace present {

struct TrailSource;

// One particle as the GPU reads it: a soft round sprite, or a streak along `axis`.
struct ParticleInstance {
    float position[3];
    float size;
    float color[4];
    float axis[3];
    float length;  // 0: a round sprite
};

class EffectSystem {
public:
    static constexpr std::size_t kCapacity = 3072;

    // Takes the effects reported since the last call and moves everything on by `dt` (game
    // seconds: a paused game holds its smoke still). `eye` and `forward` are the camera's.
    // Low quality keeps the flashes of light, the tints and the shake, and makes no particles.
    void update(float dt, const engine::EffectFeed& feed, engine::Vec3 eye, engine::Vec3 forward,
                engine::Quality quality, const std::vector<TrailSource>& trails = {});
    // Builds the instance lists of this frame's particles: blended (smoke, dust, blood),
    // glowing (fire, flashes, tracers, sparks), and those that belong with the gun in hand.
    void gather();
    void clear();

    const std::vector<ParticleInstance>& blended() const { return blended_; }
    const std::vector<ParticleInstance>& glowing() const { return glowing_; }
    const std::vector<ParticleInstance>& first_person() const { return first_person_; }
    std::size_t live() const { return live_; }

    // The brightest recent shot's light: position and strength (0 when none).
    engine::Vec3 flash_position() const { return flash_position_; }
    float flash_strength() const { return flash_; }
    // A small turn of the view (degrees, pitch and yaw) while the ground shakes.
    engine::Vec2 shake() const { return shake_offset_; }
    float shake_strength() const { return shake_; }
    // The screen's tints, 0..1: red for a hit, green for a heal; the hit's direction as an
    // angle about the view (0 ahead, 90 right, degrees).
    float hit_tint() const { return hit_; }
    float hit_angle() const { return hit_angle_; }
    bool hit_aimed() const { return aimed_; }  // the hit came from somewhere: the arrow shows
    float heal_tint() const { return heal_; }
    float blast_tint() const { return blast_; }
    // The white flash of the level's last kill, 0..1.
    float finale_tint() const { return finale_; }

private:
    struct Particle {
        engine::Vec3 position{0}, velocity{0};
        engine::Vec4 color0{1}, color1{1};
        float size0 = 0.1f, size1 = 0.1f;
        float age = 0, life = 1;
        float gravity = 0, drag = 0;
        float length = 0;  // streaks: drawn along their velocity
        bool glow = false, first_person = false, alive = false;
    };
    Particle* spawn();
    void emit(const engine::Effect& e);
    float random();
    engine::Vec3 random_direction();

    std::array<Particle, kCapacity> pool_{};
    std::size_t next_ = 0, live_ = 0;
    std::uint64_t cursor_ = 0;
    std::uint32_t seed_ = 0x9e3779b9u;
    std::vector<ParticleInstance> blended_, glowing_, first_person_;
    engine::Vec3 eye_{0}, forward_{0, 0, 1}, last_hit_from_{0};
    engine::Vec3 flash_position_{0};
    float flash_ = 0, shake_ = 0, hit_ = 0, hit_angle_ = 0, heal_ = 0, blast_ = 0, finale_ = 0, time_ = 0;
    engine::Vec2 shake_offset_{0};
    bool particles_ = true, aimed_ = true;
    std::array<float, 8> trail_carry_{};
};

}  // namespace present
