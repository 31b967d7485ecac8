/*
 * Fades a material's tint by keeping the running opacity in end_color.w: a request copies the
 * current tint with opacity 0, and update raises and writes it until the stop value.
 */
#include "game/hud/fade_in_out.hpp"

#include <algorithm>

#include "engine/render/mesh_renderer.hpp"
#include "engine/runtime.hpp"

namespace game {

void fade_in_out::fade_out() {
    is_fade_out = true;
    engine::MeshRenderer* r = render_to_fade.get();
    const engine::Vec4 c = r ? r->material.get_color("_TintColor") : engine::Vec4(1);
    start_color = c;
    end_color = {c.x, c.y, c.z, 0};
}

void fade_in_out::update() {
    if (!is_fade_out) return;
    end_color.w = std::min(1.0f, end_color.w + 0.7f * engine::time().delta_time());
    if (engine::MeshRenderer* r = render_to_fade.get()) r->material.set_color("_TintColor", end_color);
    // At 0.7 per second, 0.5 is reached after about 0.71 s; clearing the flag leaves the last tint
    // on the material.
    if (end_color.w >= 0.5f) {
        lerper = 0;
        is_fade_out = false;
    }
}

const engine::OpTable& fade_in_out::operations() const {
    static const engine::OpTable table{
        {"fade_out", &fade_in_out::fade_out},
        {"fade_in", &fade_in_out::fade_in},
    };
    return table;
}

}  // namespace game
