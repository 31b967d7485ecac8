#pragma once
// The air-strike jet: fuselage, canopy, swept wings, tail and the bombs under its wings,
// pointing along +Z, about 10 m long. The nozzle is at jet_nozzle().

#include "engine/render/model.hpp"

namespace fps {

engine::ModelPtr jet_model();
engine::Vec3 jet_nozzle();

}  // namespace fps
