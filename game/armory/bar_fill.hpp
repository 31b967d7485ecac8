#pragma once
// A display-only upgrade bar of one track; also hands the level it shows to game_data's clip size.

#include <string>

#include "engine/component.hpp"

namespace engine {
class Image;
}

namespace game {

class bar_fill : public engine::Component {
public:
    std::string inventory_name;
    int weapon_number = 1;
    int initial_value = 1;
    int final_value = 3;
    engine::Ref<engine::Image> bar_image;
    std::string weapon_name;

    void fill_bar();

    void awake() override;
    void on_enable() override { fill_bar(); }
    const engine::OpTable& operations() const override;
};

}  // namespace game
