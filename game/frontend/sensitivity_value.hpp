#pragma once
// The look-sensitivity slider: "sen_value" (0.1 to 2.0) shown halved, so the slider's middle
// means factor 1.

#include "engine/component.hpp"

namespace engine {
class Slider;
}

namespace game {

class sensitivity_value : public engine::Component {
public:
    engine::Ref<engine::Slider> sen_slider;

    void set_value();
    void on_slider_change();

    void awake() override { set_value(); }
    void on_enable() override { set_value(); }
    const engine::OpTable& operations() const override;
};

}  // namespace game
