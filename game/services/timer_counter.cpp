#include "game/services/timer_counter.hpp"

#include <cmath>

#include "engine/runtime.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace game {

void timer_counter::on_enable() {
    max_time = total_time;
    init_time = static_cast<float>(engine::time().real_time());
    end_time = init_time + total_time;
    filling_image = game_object().get<engine::Image>();
    shown_ = -1;
}

void timer_counter::update() {
    if (total_time <= 0) return;
    total_time = end_time - static_cast<float>(engine::time().real_time());
    if (auto* fill = filling_image.get(); fill && max_time > 0) fill->set_fill_amount(total_time / max_time);
    if (auto* label = counter_text.get()) {
        // Whole seconds, rounded: the last half second reads 0.
        const float left = std::fmod(total_time, 60.0f);
        const long shown = left > 0 ? std::lround(left) : 0L;
        // A new text only when the second changes: no allocation in the other frames.
        if (shown != shown_) label->text = std::to_string(shown_ = shown);
    }
    if (total_time <= 0) game_object().set_active(false);
}

void timer_counter::on_disable() {
    if (max_time > 0) total_time = max_time;
}

void timer_counter::on_destroy() {
    if (max_time > 0) total_time = max_time;
}

}  // namespace game
