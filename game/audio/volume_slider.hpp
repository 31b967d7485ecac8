#pragma once
// What the music and sound volume sliders share: load the stored volume (0.5 written when
// missing) into the slider and the settings state, and store a moved value clamped to 0..1.

#include <string_view>

#include "engine/ref.hpp"

namespace engine {
class Slider;
}

namespace game::detail {

float load_volume(std::string_view key, float& settings_volume, engine::Slider* slider);
void store_volume(std::string_view key, engine::Slider* slider);

}  // namespace game::detail
