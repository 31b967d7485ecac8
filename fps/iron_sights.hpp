#pragma once
// Scoping with the current gun: the main camera's field of view narrows by the gun's
// magnification (`scope_fov` and a sniper's zoom control's `max_zoom_fov` are the views at a
// field of view of `reference_fov`; at any other `hip_fov` the scope magnifies as much). The
// "scope" action (the right mouse button while the pointer is captured, a controller's left
// trigger) toggles it, or scopes while held with `hold_to_scope`; the interface's scope button
// toggles it. While scoped, `on_scoped_frame` runs every frame (the wave system's
// `ScopePressed`).

#include <functional>

#include "engine/component.hpp"

namespace fps {

class WeaponSet;

class IronSights : public engine::Component {
public:
    engine::Ref<WeaponSet> weapon_set;
    engine::Ref<engine::GameObject> camera;  // empty: the main camera
    float hip_fov = 60;
    float reference_fov = 60;
    bool read_input = true;
    bool hold_to_scope = false;
    std::function<void()> on_scoped_frame;

    bool scoped() const { return scoped_; }
    void scope_in();
    void scope_out();
    void toggle();
    // The zoom control's drag in percent ("fov_radial_slider_value"): 0 = the scope's own
    // view, 100 = the sniper's tightest. Ignored outside 0..100.
    void fov_radial_slider_value(float percent);
    float zoom_percent() const { return zoom_; }
    // The vertical field of view that shows what `fov` shows at the reference field of view,
    // magnified alike at `hip_fov`.
    float relative_fov(float fov) const;

    void update() override;
    const engine::OpTable& operations() const override;

private:
    void apply_fov();
    bool scoped_ = false;
    bool held_in_ = false;  // scoped by holding the action (hold_to_scope)
    float zoom_ = 0;
};

}  // namespace fps
