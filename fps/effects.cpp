/*
 * Short-lived visuals in two styles. An explosion is created for each blast and its TimedEffect
 * scales it, then destroys it. Muzzle flashes and tracers are built once, hidden, and reused:
 * Flash turns their renderers on for a moment and then switches both them and itself off.
 */
#include "fps/effects.hpp"

#include <algorithm>

#include "engine/render/effects.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/runtime.hpp"

namespace fps {

// Scales linearly by age: 0.2 s into an effect of 0.8 s it is a quarter of the way from start to
// end scale. A duration of zero or less ends on the first update.
void TimedEffect::update() {
    age_ += engine::time().delta_time();
    float t = seconds > 0 ? std::min(1.0f, age_ / seconds) : 1.0f;
    transform().set_local_scale(engine::Vec3(start_scale + (end_scale - start_scale) * t));
    if (t >= 1) engine::destroy(game_object());
}

namespace {
// Reaches renderers on this object only, not on its children.
void show_parts(engine::GameObject& o, bool on) {
    for (auto& c : o.components())
        if (auto* m = dynamic_cast<engine::MeshRenderer*>(c.get())) m->set_enabled(on);
}
}  // namespace

// Calling it while the flash is still lit restarts the countdown instead of adding to it.
void Flash::show() {
    left_ = seconds;
    show_parts(game_object(), true);
    set_enabled(true);
}

void Flash::update() {
    left_ -= engine::time().delta_time();
    if (left_ > 0) return;
    show_parts(game_object(), false);
    set_enabled(false);
}

// The prefab is made once, on first use. Both spheres sit on the root, so one TimedEffect scales
// them together.
const engine::Prefab& explosion_prefab() {
    static const engine::Prefab prefab("explosion", [](engine::GameObject& root) {
        auto& fire = root.add<engine::MeshRenderer>();
        fire.shape = engine::MeshShape::sphere;
        fire.material.color = {1.0f, 0.55f, 0.1f, 1};
        fire.emissive = true;
        fire.plain_effect = true;
        auto& core = root.add<engine::MeshRenderer>();
        core.shape = engine::MeshShape::sphere;
        core.size = engine::Vec3(0.6f);
        core.material.color = {1.0f, 0.95f, 0.6f, 1};
        core.emissive = true;
        core.plain_effect = true;
        auto& fx = root.add<TimedEffect>();
        fx.seconds = 0.8f;
    });
    return prefab;
}

// Queues an explosion with the renderer's effects and also creates an object; an empty prefab
// falls back to the built-in one.
engine::GameObject& spawn_explosion(const engine::Prefab& effect, engine::Vec3 position) {
    engine::effects().push({.kind = engine::EffectKind::explosion, .position = position, .size = 4});
    return engine::instantiate(effect ? effect : explosion_prefab(), position, engine::Quat{1, 0, 0, 0});
}

engine::GameObject& make_muzzle_flash(engine::GameObject& parent, engine::Vec3 offset) {
    auto& flash = engine::create_object("muzzle_flash", &parent);
    flash.set_layer(parent.layer());
    flash.transform().set_local_position(offset);
    auto& mesh = flash.add<engine::MeshRenderer>();
    mesh.shape = engine::MeshShape::sphere;
    mesh.size = engine::Vec3(0.18f);
    mesh.material.color = {1.0f, 0.8f, 0.3f, 1};
    mesh.emissive = true;
    mesh.plain_effect = true;
    // Renderer and Flash both start disabled, so nothing shows or counts down until show is
    // called.
    mesh.set_enabled(false);
    auto& f = flash.add<Flash>();
    f.seconds = 0.05f;
    f.set_enabled(false);
    return flash;
}

engine::GameObject& make_tracer(engine::GameObject& parent) {
    auto& tracer = engine::create_object("tracer", &parent);
    tracer.set_layer(parent.layer());
    auto& mesh = tracer.add<engine::MeshRenderer>();
    mesh.shape = engine::MeshShape::box;
    mesh.offset = {0, 0, 0.5f};  // the unit box spans 0..1 along +Z, so scale z = length
    mesh.material.color = {1.0f, 0.9f, 0.5f, 1};
    mesh.emissive = true;
    mesh.plain_effect = true;
    mesh.set_enabled(false);
    auto& f = tracer.add<Flash>();
    f.seconds = 0.04f;
    f.set_enabled(false);
    return tracer;
}

void show_tracer(engine::GameObject& tracer, engine::Vec3 from, engine::Vec3 to) {
    engine::Vec3 d = to - from;
    float len = glm::length(d);
    // Too short to have a direction; dividing by len would give no usable rotation.
    if (len < 1e-4f) return;
    auto& t = tracer.transform();
    t.set_position(from);
    t.set_rotation(engine::look_rotation(d / len));
    // World scale: undo the parents' scale so the tracer is exactly `len` long and thin.
    engine::Vec3 parent_scale = tracer.parent() ? tracer.parent()->transform().lossy_scale() : engine::Vec3(1);
    // Under a parent scaled by 2, a 10 m tracer gets a local length of 5.
    t.set_local_scale(engine::Vec3(0.03f, 0.03f, len) / parent_scale);
    // Shown last, once the tracer is already in its new place.
    if (auto* f = tracer.get<Flash>()) f->show();
}

}  // namespace fps
