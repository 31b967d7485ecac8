#pragma once
// One upgrade row of a gun: a bar (level x 0.2), the price of the next step and an upgrade
// button. The level lives in "weapon_" + gun + "_" + track; the price is read back from the
// price text when the button is pressed.

#include <string>
#include <vector>

#include "engine/component.hpp"

namespace engine {
class Text;
class Image;
}

namespace game {

class inventory : public engine::Component {
public:
    std::string inventory_name;
    int weapon_number = 1;
    int initial_value = 1;
    int final_value = 3;
    engine::Ref<engine::Text> upgrade_price_text;
    engine::Ref<engine::GameObject> upgrade_btn;
    engine::Ref<engine::GameObject> not_enough_coinobj;
    engine::Ref<engine::Image> bar_image;
    std::vector<int> upgrade_prices;
    std::string weapon_name;
    int next_invent_no = 0;

    void fill_bar();
    void upgrade_pressed();
    void show_total_coins();

    void awake() override;
    void on_enable() override { fill_bar(); }
    const engine::OpTable& operations() const override;
};

}  // namespace game
