#pragma once
// A frame-rate readout for debug builds: every `updateInterval` seconds the average rate shows
// as "N.NN FPS", red below 10, yellow below 30, green from 30. In a release build the text is
// switched off. Finite averages are added to process-wide totals.

#include "engine/component.hpp"

namespace game {

class HUDFPS : public engine::Component {
public:
    double updateInterval = 1;
    double accum = 0, frames = 0, timeleft = 0;
    static double frame_rates, frame_counter;

    void start() override;
    void update() override;
};

}  // namespace game
