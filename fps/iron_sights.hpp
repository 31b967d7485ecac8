#pragma once
// Scoping with the current gun: the main camera's field of view narrows to the gun's
// `scope_fov` (a sniper's zoom control narrows it further, towards `max_zoom_fov`). Right mouse
// button (pointer locked) or the interface's scope button toggles it. While scoped,
// `on_scoped_frame` runs every frame (the wave system's `ScopePressed`).

#include <functional>

#include "engine/component.hpp"

namespace fps {

class WeaponSet;

class IronSights : public engine::Component {
public:
    engine::Ref<WeaponSet> weapon_set;
    engine::Ref<engine::GameObject> camera;  // empty: the main camera
    float hip_fov = 60;
    bool read_input = true;
    std::function<void()> on_scoped_frame;

    bool scoped() const { return scoped_; }
    void scope_in();
    void scope_out();
    void toggle();
    // The zoom control's drag in percent ("fov_radial_slider_value"): 0 = the scope's own
    // view, 100 = the sniper's tightest. Ignored outside 0..100.
    void fov_radial_slider_value(float percent);
    float zoom_percent() const { return zoom_; }

    void update() override;
    const engine::OpTable& operations() const override;

private:
    void apply_fov();
    bool scoped_ = false;
    float zoom_ = 0;
};

}  // namespace fps
