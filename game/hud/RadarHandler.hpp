#pragma once
// Holds the radar display of the HUD (on the object tagged "HudCanvas"); the in-level
// interface takes it from here and shows it.

#include "engine/component.hpp"

namespace game {

class RadarHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> Radar;
};

}  // namespace game
