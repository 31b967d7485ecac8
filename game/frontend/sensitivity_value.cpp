/*
 * Keeps the slider and the saved sensitivity in step, the saved factor being twice the slider
 * position.
 */
#include "game/frontend/sensitivity_value.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "engine/ui/slider.hpp"
#include "game/core/PrefKeys.hpp"

namespace game {

void sensitivity_value::set_value() {
    auto& prefs = engine::prefs();
    float shown = 0.5f;
    if (prefs.has(keys::sen_value))
        shown = prefs.get_float(keys::sen_value) / 2;
    else
        prefs.set_float(keys::sen_value, 1.0f);
    // Setting it without notification keeps this from calling on_slider_change again.
    if (sen_slider) sen_slider->set_value_without_notify(shown);
}

void sensitivity_value::on_slider_change() {
    // Slider 0.75 saves 1.5. Slider 0 is raised to 0.1, and set_value then moves the handle to
    // 0.05.
    if (sen_slider) engine::prefs().set_float(keys::sen_value, std::clamp(sen_slider->value() * 2, 0.1f, 2.0f));
    set_value();
}

const engine::OpTable& sensitivity_value::operations() const {
    static const engine::OpTable table{
        {"set_value", &sensitivity_value::set_value},
        {"on_slider_change", &sensitivity_value::on_slider_change},
    };
    return table;
}

}  // namespace game
