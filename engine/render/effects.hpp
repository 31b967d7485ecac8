#pragma once
// What just happened that a player should see: a shot, where it landed, a blood puff, an
// explosion, a heal, a hit on the player. Game and framework code report these as they happen;
// the window turns them into particles, flashes and a camera shake, and headless nobody reads
// them. The feed is a fixed ring, so reporting never allocates; a reader that falls more than
// the ring behind misses the oldest.
//
//   engine::effects().push({.kind = engine::EffectKind::impact, .position = hit.point, .direction = hit.normal});

#include <array>
#include <cstdint>

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace engine {

enum class EffectKind : std::uint8_t {
    muzzle_flash,  // position: the muzzle; direction: the way the shot goes
    tracer,        // position -> end
    impact,        // position on a surface; direction: its normal
    blood,         // position on a body; direction: the way the shot went
    casing,        // position: the gun's ejection port; direction: the way the casing flies
    explosion,     // position; size: radius
    heal,          // position: the player
    player_hit,    // position: the attacker; size: the damage share (0..1)
    last_kill,     // the level's last enemy fell: the screen flashes as the results come
};

// Flags of an effect.
inline constexpr std::uint8_t kEffectHead = 1;        // blood: a head shot
inline constexpr std::uint8_t kEffectFirstPerson = 2;  // from the gun in the player's hands
inline constexpr std::uint8_t kEffectHard = 4;         // impact: on a wall or prop (else the ground)
inline constexpr std::uint8_t kEffectUnaimed = 8;      // player_hit: from no one in particular

struct Effect {
    EffectKind kind = EffectKind::impact;
    std::uint8_t flags = 0;
    Vec3 position{0};
    Vec3 direction{0, 1, 0};
    Vec3 end{0};
    float size = 1;
};

class EffectFeed {
public:
    static constexpr std::size_t kCapacity = 512;

    void push(const Effect& e) {
        ring_[std::size_t(next_ % kCapacity)] = e;
        ++next_;
    }
    // Effects reported since `cursor`, oldest first; moves the cursor past them.
    template <class F>
    void read(std::uint64_t& cursor, F&& f) const {
        if (cursor > next_) cursor = 0;  // the feed was emptied since
        if (next_ - cursor > kCapacity) cursor = next_ - kCapacity;
        for (; cursor < next_; ++cursor) f(ring_[std::size_t(cursor % kCapacity)]);
    }
    std::uint64_t count() const { return next_; }
    void clear() { next_ = 0; }

private:
    std::array<Effect, kCapacity> ring_{};
    std::uint64_t next_ = 0;
};

// The process's feed (emptied by engine::reset_statics).
EffectFeed& effects();

// A stream of smoke, with a glowing core at its source, behind a moving thing (the jet's
// engine). The window makes the particles; headless it is only data.
class TrailEmitter : public Component {
public:
    Vec3 offset{0};  // the source, in the object's space
    float rate = 40;  // puffs per second
    float size = 0.8f;
    Vec4 color{0.55f, 0.55f, 0.58f, 0.45f};
    bool fire = true;
};

}  // namespace engine
