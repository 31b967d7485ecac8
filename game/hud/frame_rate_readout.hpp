#pragma once
// The frame-rate readout of the settings ("show frame rate"): frames per second of real time,
// averaged over half a second, in a corner of every screen. Hidden while the setting is off.

#include "engine/component.hpp"

namespace engine {
class Text;
}

namespace game {

class frame_rate_readout : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> shown;  // what the setting shows and hides
    static constexpr double interval = 0.5;

    // The last average, in frames per second (0 before the first).
    double rate() const { return rate_; }

    void start() override;
    void update() override;

private:
    double seconds_ = 0;
    int frames_ = 0;
    double rate_ = 0;
};

}  // namespace game
