#pragma once
// The player-speed slider: "PlayerSen" (0 to 1). Each change asks the player walker to take the
// new speed (half a second later it moves at PlayerSpeed x PlayerSen x (1 - gun weight / 100)).

#include "engine/component.hpp"

namespace engine {
class Slider;
}
namespace fps {
class PlayerWalker;
}

namespace game {

class PlayerSpeedSlider : public engine::Component {
public:
    engine::Ref<engine::Slider> sen_slider;
    engine::Ref<fps::PlayerWalker> PlayerWalker;

    void set_value();
    void OnSliderChange();

    void on_enable() override;
    const engine::OpTable& operations() const override;
};

}  // namespace game
