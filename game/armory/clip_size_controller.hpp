#pragma once
// A clip-size upgrade row shown as pips: pip i shows for levels from i on.

#include <string>
#include <vector>

#include "engine/component.hpp"

namespace engine {
class Text;
}

namespace game {

class clip_size_controller : public engine::Component {
public:
    int weapon_number = 1;
    int initial_value = 1;
    int final_value = 3;
    engine::Ref<engine::Text> upgrade_price_text;
    engine::Ref<engine::GameObject> upgrade_btn;
    std::vector<engine::Ref<engine::GameObject>> blips;
    std::vector<int> upgrade_prices;
    std::string weapon_name;

    void activate_blips();

    void awake() override;
    void on_enable() override { activate_blips(); }
    const engine::OpTable& operations() const override;

private:
    std::string key() const { return "weapon_" + weapon_name + "_clipsize"; }
};

}  // namespace game
