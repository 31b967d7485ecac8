#pragma once
// The sound volume slider of the settings panel: shows "sound_value" and stores it when moved.

#include "engine/component.hpp"

namespace engine {
class Slider;
}

namespace game {

class sound_value : public engine::Component {
public:
    engine::Ref<engine::Slider> sen_slider;

    void set_value();
    void on_slider_change();

    void on_enable() override { set_value(); }
    void start() override { set_value(); }
    const engine::OpTable& operations() const override;
};

}  // namespace game
