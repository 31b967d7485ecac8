/*
 * Moves a volume between the preference store, a slider and a settings variable; a null slider is
 * allowed in both directions.
 */
#include "game/audio/volume_slider.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "engine/ui/slider.hpp"

namespace game::detail {

float load_volume(std::string_view key, float& settings_volume, engine::Slider* slider) {
    auto& prefs = engine::prefs();
    float v = 0.5f;
    if (prefs.has(key))
        v = prefs.get_float(key, 0.5f);
    else
        prefs.set_float(key, 0.5f);
    // Set without notifying, so that loading a value does not count as a move and store it again.
    if (slider) slider->set_value_without_notify(v);
    settings_volume = v;
    return v;
}

void store_volume(std::string_view key, engine::Slider* slider) {
    if (!slider) return;
    engine::prefs().set_float(key, std::clamp(slider->value(), 0.0f, 1.0f));
}

}  // namespace game::detail
