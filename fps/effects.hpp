#pragma once
// Short-lived visual effects made of emissive mesh parts.
//
// Explosions are created as copies (they are rare); muzzle flashes and tracers are shown often,
// so each gun keeps one of each as a child object whose mesh parts it switches on and off (no
// object is created or re-activated per shot, so a shot allocates nothing).

#include "engine/component.hpp"
#include "engine/transform.hpp"
#include "engine/prefab.hpp"

namespace fps {

// Grows from `start_scale` to `end_scale` over `seconds` (scaled time), then destroys its object.
class TimedEffect : public engine::Component {
public:
    float seconds = 1;
    float start_scale = 0.5f;
    float end_scale = 6;
    void update() override;

private:
    float age_ = 0;
};

// Shows the mesh parts of its object for `seconds` after show() (a muzzle flash or a tracer kept
// by a gun); the component is disabled while nothing shows.
class Flash : public engine::Component {
public:
    float seconds = 0.05f;
    void show();
    bool showing() const { return enabled(); }
    void update() override;

private:
    float left_ = 0;
};

// The framework's explosion: an orange emissive ball that grows and vanishes in 0.8 s.
const engine::Prefab& explosion_prefab();
// Creates `effect` (or the framework's explosion when empty) at `position`.
engine::GameObject& spawn_explosion(const engine::Prefab& effect, engine::Vec3 position);

// Builds a muzzle flash child (hidden) on `parent` at local `offset`.
engine::GameObject& make_muzzle_flash(engine::GameObject& parent, engine::Vec3 offset);
// Builds a tracer child (hidden) on `parent`; show it with show_tracer.
engine::GameObject& make_tracer(engine::GameObject& parent);
// Stretches the tracer from `from` to `to` (world points) and shows it briefly.
void show_tracer(engine::GameObject& tracer, engine::Vec3 from, engine::Vec3 to);

}  // namespace fps
