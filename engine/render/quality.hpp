#pragma once
// The graphics quality, a stored setting. Low draws the scene as plainly (and as cheaply) as
// the simplest renderer would: flat colours, no shadows, a plain sky, few effects. High adds the
// sun's shadows, textures, a sky with a sun and clouds, and every effect.

#include "engine/prefs.hpp"

namespace engine {

enum class Quality { low, high };

// The preference that holds it: 0 low, 1 high; missing means high.
inline constexpr const char* quality_key = "graphics_quality";

Quality stored_quality(const Prefs& prefs);
void store_quality(Prefs& prefs, Quality quality);

}  // namespace engine
