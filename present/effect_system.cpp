/*
 * Turns reported effects into particles and fading screen values, and live particles into lists
 * ready to draw. Each update stores the camera and quality, hands new effects to emit, adds trail
 * puffs, steps the pool and then fades the flash, shake and tints. Since effects are emitted
 * before the pool is stepped, a new particle already ages and moves by dt in the update that made
 * it. gather runs after update and sorts what is still alive into three lists by glow and
 * first_person.
 */
#include "present/effect_system.hpp"

#include <algorithm>
#include <cmath>

#include "present/scene_draw.hpp"

namespace present {

using engine::Effect;
using engine::EffectKind;
using engine::Vec3;
using engine::Vec4;

// A xorshift step on 32 bits: a nonzero state never becomes zero, while a zero one would stay zero
// for good. The low 24 bits fit a float exactly, so the result runs from 0 up to but never
// reaching 1.
float EffectSystem::random() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return float(seed_ & 0xffffff) / float(0x1000000);
}

// Picks points in the cube from -1 to 1 and keeps the first inside the unit ball, so directions
// don't crowd towards the cube's corners. Points very near the centre are refused too, as dividing
// by a tiny length is inexact. About half the tries pass; after eight misses it settles for
// straight up.
Vec3 EffectSystem::random_direction() {
    for (int i = 0; i < 8; ++i) {
        Vec3 v(random() * 2 - 1, random() * 2 - 1, random() * 2 - 1);
        float l = glm::length(v);
        if (l > 0.05f && l <= 1) return v / l;
    }
    return {0, 1, 0};
}

// Gives null while particles are off, so callers test the result before using it. The pointer is
// meant to be filled in at once: the slot goes to another particle when the ring comes round.
EffectSystem::Particle* EffectSystem::spawn() {
    if (!particles_) return nullptr;
    // The pool is a ring: when it is full the oldest slot is taken over.
    Particle& p = pool_[next_];
    next_ = (next_ + 1) % kCapacity;
    // Resets every field, so the age, drag or length of the slot's last particle can't leak into
    // the new one.
    p = Particle{};
    p.alive = true;
    return &p;
}

void EffectSystem::emit(const Effect& e) {
    // Fills in what the kinds below have in common and returns the particle, so that a caller can
    // add drag, gravity or a streak length. Those three stay 0 unless set.
    auto sprite = [&](Vec3 at, Vec3 vel, Vec4 c0, Vec4 c1, float s0, float s1, float life, bool glow) {
        Particle* p = spawn();
        if (!p) return p;
        p->position = at;
        p->velocity = vel;
        p->color0 = c0;
        p->color1 = c1;
        p->size0 = s0;
        p->size1 = s1;
        p->life = life;
        p->glow = glow;
        p->first_person = (e.flags & engine::kEffectFirstPerson) != 0;
        return p;
    };
    // An effect without a usable direction goes straight up; normalizing a zero vector would give
    // NaNs.
    const Vec3 dir = glm::length(e.direction) > 1e-5f ? glm::normalize(e.direction) : Vec3(0, 1, 0);
    switch (e.kind) {
        case EffectKind::muzzle_flash: {
            flash_ = 1;
            flash_position_ = e.position + dir * 0.3f;
            sprite(e.position + dir * 0.05f, dir * 0.5f, {1, 0.9f, 0.6f, 1}, {1, 0.5f, 0.1f, 0}, 0.12f, 0.2f, 0.05f, true);
            if (Particle* p = sprite(e.position + dir * 0.15f, dir * 1.0f, {1, 0.75f, 0.35f, 0.9f}, {1, 0.4f, 0.1f, 0}, 0.07f,
                                     0.1f, 0.05f, true))
                p->length = 0.45f;
            for (int i = 0; i < 2; ++i)
                if (Particle* p = sprite(e.position + dir * 0.1f, (dir + random_direction() * 0.3f) * 0.8f + Vec3(0, 0.3f, 0),
                                         {0.7f, 0.7f, 0.7f, 0.25f}, {0.8f, 0.8f, 0.8f, 0}, 0.05f, 0.35f, 0.7f, false))
                    p->drag = 2;
            break;
        }
        case EffectKind::tracer: {
            Vec3 way = e.end - e.position;
            float dist = glm::length(way);
            // Too short to be worth a streak, and it also keeps the divisions by dist below away
            // from zero.
            if (dist < 0.5f) break;
            const float speed = 320;
            // The streak starts 0.6 along the way and lives as long as the rest takes: for a
            // distance of 32.6 that is 32 / 320 = 0.1 s, so it ends where the shot does. Below a
            // distance of 7 the floor of 0.02 s applies instead.
            if (Particle* p = sprite(e.position + way / dist * 0.6f, way / dist * speed, {1, 0.85f, 0.5f, 0.9f},
                                     {1, 0.7f, 0.3f, 0.6f}, 0.02f, 0.02f, std::max(0.02f, (dist - 0.6f) / speed), true)) {
                p->length = std::min(6.0f, dist * 0.5f);
                // The effect's flag may say first person, but a tracer flies off through the world
                // and so goes in the glowing list.
                p->first_person = false;
            }
            break;
        }
        case EffectKind::impact: {
            const bool hard = (e.flags & engine::kEffectHard) != 0;
            Vec4 dust = hard ? Vec4(0.62f, 0.6f, 0.56f, 0.55f) : Vec4(0.55f, 0.47f, 0.36f, 0.6f);
            for (int i = 0; i < 3; ++i)
                if (Particle* p = sprite(e.position + dir * 0.05f, (dir * 0.8f + random_direction() * 0.4f) * (0.6f + random()),
                                         dust, Vec4(Vec3(dust), 0), 0.08f, 0.5f + random() * 0.3f, 0.6f + random() * 0.4f,
                                         false)) {
                    p->drag = 3;
                    // Gravity is taken from the upward speed, so a negative value makes the dust
                    // drift up.
                    p->gravity = -0.3f;
                }
            for (int i = 0; i < 5; ++i)
                if (Particle* p = sprite(e.position, (dir + random_direction() * 0.7f) * (2.5f + random() * 2.5f),
                                         {0.25f, 0.22f, 0.2f, 1}, {0.25f, 0.22f, 0.2f, 1}, 0.025f, 0.02f, 0.5f, false))
                    p->gravity = 9.8f;
            if (hard)
                for (int i = 0; i < 4; ++i)
                    if (Particle* p = sprite(e.position, (dir + random_direction() * 0.8f) * (5 + random() * 4),
                                             {1, 0.85f, 0.4f, 1}, {1, 0.4f, 0.1f, 0}, 0.015f, 0.01f, 0.15f, true)) {
                        p->length = 0.12f;
                        p->gravity = 6;
                    }
            break;
        }
        case EffectKind::blood: {
            // A head shot sprays more, darker and wider.
            const bool head = (e.flags & engine::kEffectHead) != 0;
            const int puffs = head ? 5 : 2, drops = head ? 16 : 6;
            Vec4 red = head ? Vec4(0.45f, 0.02f, 0.02f, 0.9f) : Vec4(0.6f, 0.05f, 0.04f, 0.8f);
            for (int i = 0; i < puffs; ++i)
                if (Particle* p = sprite(e.position, (dir * 0.6f + random_direction() * 0.5f) * (head ? 1.6f : 0.8f), red,
                                         Vec4(Vec3(red) * 0.7f, 0), head ? 0.15f : 0.1f, head ? 0.9f : 0.45f,
                                         0.35f + random() * 0.25f, false))
                    p->drag = 4;
            // Drops have the same colour at both ends of their life and fall without fading, while
            // the puffs above thin out and are slowed by drag.
            for (int i = 0; i < drops; ++i)
                if (Particle* p = sprite(e.position, (dir + random_direction() * 0.6f) * (1.5f + random() * (head ? 4.0f : 2.0f)),
                                         red, red, 0.03f, 0.025f, 0.6f, false))
                    p->gravity = 9.8f;
            break;
        }
        case EffectKind::casing: {
            Vec3 v = dir * (1.8f + random() * 0.6f) + Vec3(0, 1.6f + random() * 0.5f, 0);
            if (Particle* p = sprite(e.position, v, {0.85f, 0.65f, 0.25f, 1}, {0.75f, 0.55f, 0.2f, 1}, 0.008f, 0.008f, 0.7f, false)) {
                p->gravity = 9.8f;
                p->length = 0.03f;
            }
            break;
        }
        case EffectKind::explosion: {
            // The radius scales the fire ball and the smoke; the sparks further down ignore it.
            // The floor keeps an explosion with a tiny or zero size visible.
            const float r = std::max(0.5f, e.size);
            // Values above 1 fade at 6 a second and the rest at 18, so a flash of 3 takes about
            // 0.33 s to come down to 1 and then 0.06 s to go out.
            flash_ = std::max(flash_, 3.0f);
            flash_position_ = e.position + Vec3(0, 1, 0);
            float d = glm::distance(e.position, eye_);
            // Shake and blast add up over several explosions, each capped at 1, and weaken with
            // distance from the eye. At 40 units the shake gains 1.2 / 3 = 0.4 and the blast 0.6 /
            // 2.2, about 0.27.
            shake_ = std::min(1.0f, shake_ + 1.2f / (1 + d * 0.05f));
            blast_ = std::min(1.0f, blast_ + 0.6f / (1 + d * 0.03f));
            for (int i = 0; i < 22; ++i) {
                Vec3 out = random_direction();
                // Folds the lower half of the directions upwards and lifts them, so y lies between
                // 0.2 and 1 and no fire heads into the ground.
                out.y = std::abs(out.y) * 0.8f + 0.2f;
                if (Particle* p = sprite(e.position + out * r * 0.2f, out * r * (1.5f + random() * 2), {1, 0.62f, 0.22f, 0.55f},
                                         {0.85f, 0.2f, 0.04f, 0}, r * 0.35f, r * (0.8f + random() * 0.5f),
                                         0.45f + random() * 0.45f, true))
                    p->drag = 2.5f;
            }
            for (int i = 0; i < 14; ++i) {
                Vec3 out = random_direction();
                out.y = std::abs(out.y);
                if (Particle* p = sprite(e.position + out * r * 0.3f + Vec3(0, r * 0.3f, 0), out * r * 0.8f + Vec3(0, 1.5f, 0),
                                         {0.22f, 0.2f, 0.19f, 0.75f}, {0.4f, 0.39f, 0.38f, 0}, r * 0.5f,
                                         r * (1.6f + random()), 2.5f + random() * 1.5f, false)) {
                    p->drag = 1.2f;
                    p->gravity = -0.4f;
                }
            }
            for (int i = 0; i < 18; ++i) {
                Vec3 out = random_direction();
                out.y = std::abs(out.y) + 0.3f;
                if (Particle* p = sprite(e.position, out * (8 + random() * 10), {1, 0.8f, 0.35f, 1}, {1, 0.3f, 0.05f, 0},
                                         0.05f, 0.03f, 0.6f + random() * 0.6f, true)) {
                    p->gravity = 9.8f;
                    p->length = 0.3f;
                }
            }
            break;
        }
        case EffectKind::heal: {
            heal_ = 1;
            // Sparkles rising round the view, so the player sees them.
            Vec3 flat(forward_.x, 0, forward_.z);
            // Looking straight up or down leaves no level part to normalize, so +z stands in. As
            // flat is level and of length 1, its cross product with up has length 1 too: (0, 0, 1)
            // gives (1, 0, 0).
            flat = glm::length(flat) > 1e-4f ? glm::normalize(flat) : Vec3(0, 0, 1);
            Vec3 side = glm::cross(Vec3(0, 1, 0), flat);
            for (int i = 0; i < 14; ++i) {
                Vec3 at = eye_ + flat * (0.6f + random() * 0.6f) + side * (random() * 1.6f - 0.8f) + Vec3(0, -0.7f + random() * 0.4f, 0);
                // The particle is marked first person whatever the effect's flags say, so gather
                // puts it in the list drawn with the gun.
                if (Particle* p = sprite(at, Vec3(0, 0.5f + random() * 0.5f, 0), {0.4f, 1, 0.5f, 0.9f}, {0.6f, 1, 0.7f, 0},
                                         0.025f, 0.04f, 0.9f + random() * 0.5f, true))
                    p->first_person = true;
            }
            break;
        }
        case EffectKind::player_hit: {
            // Even a hit of size 0 adds 0.35, and a size of 1 or more fills the tint at once. At
            // 0.5 it adds 0.675, so two such hits close together reach the cap of 1.
            hit_ = std::min(1.0f, hit_ + 0.35f + 0.65f * std::clamp(e.size, 0.0f, 1.0f));
            aimed_ = (e.flags & engine::kEffectUnaimed) == 0;
            last_hit_from_ = e.position;
            break;
        }
        case EffectKind::last_kill: {
            finale_ = 1;
            break;
        }
    }
}

// Call once a frame, before gather. cursor_ remembers how far the feed has been read, so an effect
// is emitted once. The eye, view and quality are stored first because emit and spawn use them.
void EffectSystem::update(float dt, const engine::EffectFeed& feed, Vec3 eye, Vec3 forward, engine::Quality quality,
                          const std::vector<TrailSource>& trails) {
    eye_ = eye;
    forward_ = forward;
    particles_ = quality == engine::Quality::high;
    feed.read(cursor_, [&](const Effect& e) { emit(e); });
    // On a switch to low quality the particles left from earlier frames go at once instead of
    // dying out.
    if (!particles_ && live_ > 0) clear();
    // A long hitch counts as 0.1 s at most, so particles don't leap, and time never runs
    // backwards.
    dt = std::clamp(dt, 0.0f, 0.1f);
    time_ += dt;

    // Trails: puffs at the rate each asks for, the fraction carried to the next frame.
    for (std::size_t i = 0; i < trails.size() && i < trail_carry_.size(); ++i) {
        const engine::TrailEmitter& t = *trails[i].emitter;
        // The carry belongs to the trail's place in the list, and trails past the eighth get no
        // puffs. With a rate of 20 and dt 0.016 it grows by 0.32 a frame; the fourth frame reaches
        // 1.28, makes one puff and keeps 0.28.
        trail_carry_[i] += t.rate * dt;
        while (trail_carry_[i] >= 1) {
            trail_carry_[i] -= 1;
            if (Particle* p = spawn()) {
                p->position = trails[i].position + random_direction() * 0.1f;
                p->velocity = random_direction() * 0.3f + Vec3(0, 0.3f, 0);
                p->color0 = t.color;
                p->color1 = Vec4(Vec3(t.color), 0);
                p->size0 = t.size * 0.4f;
                p->size1 = t.size * 2.2f;
                p->life = 1.6f + random() * 0.6f;
                p->drag = 0.8f;
            }
            // The flame is a second particle with its own slot, still and short-lived, so a
            // burning trail uses the pool twice as fast.
            if (t.fire)
                if (Particle* p = spawn()) {
                    p->position = trails[i].position;
                    p->color0 = {1, 0.75f, 0.35f, 1};
                    p->color1 = {1, 0.3f, 0.05f, 0};
                    p->size0 = t.size * 0.6f;
                    p->size1 = t.size * 0.2f;
                    p->life = 0.08f;
                    p->glow = true;
                }
        }
    }
    // Places without a trail this frame lose their fraction, so a trail that turns up there later
    // starts from nothing.
    for (std::size_t i = trails.size(); i < trail_carry_.size(); ++i) trail_carry_[i] = 0;

    std::size_t live = 0;
    // With the game paused nothing ages, but the live ones are still counted, as effects read
    // above may have added some.
    if (dt > 0)
        for (Particle& p : pool_) {
            if (!p.alive) continue;
            p.age += dt;
            if (p.age >= p.life) {
                p.alive = false;
                continue;
            }
            p.velocity.y -= p.gravity * dt;
            // With drag 4 and a dt of 0.1 a particle keeps 0.6 of its speed. The floor at 0 stops
            // a strong drag from turning it round.
            if (p.drag > 0) p.velocity *= std::max(0.0f, 1 - p.drag * dt);
            p.position += p.velocity * dt;
            ++live;
        }
    else
        for (const Particle& p : pool_) live += p.alive;
    live_ = live;

    // Lights, shakes and tints fade on their own clocks.
    flash_ = std::max(0.0f, flash_ - dt * (flash_ > 1 ? 6.0f : 18.0f));
    shake_ = std::max(0.0f, shake_ - dt * 1.4f);
    hit_ = std::max(0.0f, hit_ - dt * 1.2f);
    heal_ = std::max(0.0f, heal_ - dt * 1.1f);
    blast_ = std::max(0.0f, blast_ - dt * 2.5f);
    finale_ = std::max(0.0f, finale_ - dt * 1.6f);
    // Sines of unrelated speeds make the sway look irregular, and squaring the strength lets it
    // die away gently. Each part stays within 1.5, so full shake turns the view by at most 1.8
    // degrees and half shake by 0.45.
    shake_offset_ = engine::Vec2(std::sin(time_ * 53) + std::sin(time_ * 31) * 0.5f, std::cos(time_ * 47) + std::sin(time_ * 23) * 0.5f) *
                    (shake_ * shake_ * 1.2f);
    if (hit_ > 0) {
        // The arrow points where the shot came from, as seen from the way the view faces.
        Vec3 to = last_hit_from_ - eye_;
        // The difference of two headings can pass half a turn, so it is wrapped through sine and
        // cosine: 170 less -170 is 340, which becomes -20. Facing +z, a shot from +x gives 90. It
        // is worked out anew while the tint lasts, so the arrow follows the view as it turns.
        float a = std::atan2(to.x, to.z) - std::atan2(forward_.x, forward_.z);
        hit_angle_ = glm::degrees(std::atan2(std::sin(a), std::cos(a)));
    }
}

// Rebuilds the three lists from the live particles without changing them. Clearing a vector keeps
// its memory, so later frames seldom allocate.
void EffectSystem::gather() {
    blended_.clear();
    glowing_.clear();
    first_person_.clear();
    for (const Particle& p : pool_) {
        if (!p.alive) continue;
        float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        ParticleInstance out{};
        out.position[0] = p.position.x;
        out.position[1] = p.position.y;
        out.position[2] = p.position.z;
        out.size = p.size0 + (p.size1 - p.size0) * t;
        Vec4 c = p.color0 + (p.color1 - p.color0) * t;
        out.color[0] = c.x;
        out.color[1] = c.y;
        out.color[2] = c.z;
        out.color[3] = c.w;
        // Round sprites keep the zero axis and length they were given above. A streak that has
        // come to rest has no direction left, so it points up.
        if (p.length > 0) {
            float speed = glm::length(p.velocity);
            Vec3 ax = speed > 1e-4f ? p.velocity / speed : Vec3(0, 1, 0);
            out.axis[0] = ax.x;
            out.axis[1] = ax.y;
            out.axis[2] = ax.z;
            out.length = p.length;
        }
        // Only the glow at the gun in hand is drawn with it; its smoke and cases are the world's.
        auto& list = p.glow ? (p.first_person ? first_person_ : glowing_) : blended_;
        list.push_back(out);
    }
}

// Drops the particles and the built lists only. The flash, shake and tints go on fading, and
// cursor_ stays, so effects already read don't come back.
void EffectSystem::clear() {
    for (Particle& p : pool_) p.alive = false;
    live_ = 0;
    blended_.clear();
    glowing_.clear();
    first_person_.clear();
}

}  // namespace present
