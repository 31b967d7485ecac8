#pragma once
// One number on screen: the coin balance, the star total, or the medic-kit or air-strike count.
// Refreshed when created, started and shown, and by every screen after a balance changed.

#include "engine/component.hpp"

namespace engine {
class Text;
}

namespace game {

enum class value_type { coins = 0, stars = 1, medic = 2, airstrike = 3 };

class show_values : public engine::Component {
public:
    value_type type = value_type::coins;
    engine::Ref<engine::Text> text;
    int coins_count = 0, medic = 0, airstrike = 0, total_str = 0;

    void show();
    // Digits at positions 1 to 30 of the three star strings; a character that is no digit
    // counts -1, and positions a short string lacks count nothing.
    void cal_stars();

    void awake() override;
    void start() override { show(); }
    void on_enable() override { show(); }
    const engine::OpTable& operations() const override;
};

}  // namespace game
