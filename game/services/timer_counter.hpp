#pragma once
// The close countdown of the cross-promotion interstitial: a filled image that empties over
// `total_time` seconds of real time (so it runs on while the game is paused) and a label with
// the whole seconds left. At zero it hides its own object, which uncovers the close button;
// shown again, it starts from the full length.

#include "engine/component.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class timer_counter : public engine::Component {
public:
    float total_time = 5;  // seconds; the remaining time while it runs
    engine::Ref<engine::Text> counter_text;

    float max_time = 0, init_time = 0, end_time = 0, time_change_at = 0;
    engine::Ref<engine::Image> filling_image;

    void on_enable() override;
    void update() override;
    void on_disable() override;
    void on_destroy() override;

private:
    long shown_ = -1;  // the whole seconds on the label
};

}  // namespace game
