#pragma once
// Hides its object `disable_after` seconds of game time after it is shown.

#include "engine/game_object.hpp"

namespace game {

class diable_after : public engine::Component {
public:
    float disable_after = 1.5f;

    void disable() { game_object().set_active(false); }
    void on_enable() override { invoke("disable", disable_after); }
    const engine::OpTable& operations() const override;
};

}  // namespace game
