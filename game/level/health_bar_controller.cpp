/*
 * Draws health from 0 to 100 as a bar by scaling and shifting its foreground object; change_health
 * sets both from the value alone, so calls can come in any order.
 */
#include "game/level/health_bar_controller.hpp"

#include <algorithm>

#include "engine/ui/image.hpp"

namespace game {

void health_bar_controller::awake() { fg_image_bar = game_object().get<engine::Image>(); }

void health_bar_controller::change_health(int health_value) {
    // Health 40 gives scale 0.4 and an offset of -1.5 x 0.6 = -0.9; 130 counts as 100 and -5 as 0.
    const float x = std::clamp(float(health_value) / 100, 0.0f, 1.0f);
    if (engine::GameObject* fg = fg_object.get()) {
        fg->transform().set_local_scale({x, 1, 1});
        fg->transform().set_local_position({-1.5f * (1 - x), 0, 0});
    }
}

const engine::OpTable& health_bar_controller::operations() const {
    static const engine::OpTable table{{"change_health", &health_bar_controller::change_health}};
    return table;
}

}  // namespace game
