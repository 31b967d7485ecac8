#pragma once
// A death cry each time the object is shown, never the same clip twice in a row. With one
// clip that clip plays every time; with none nothing plays.

#include <vector>

#include "engine/audio.hpp"

namespace game {

class DeathSound : public engine::Component {
public:
    std::vector<engine::Clip> MyDeathSouns;
    // Index of the cry played last; survives scene loads.
    static int vocalnum;

    void on_enable() override;
};

}  // namespace game
