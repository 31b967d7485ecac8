#pragma once
// The on/off picture of the music or sound button: `image_2` while the setting is muted.
// Each button starts from its own setting (`watches_sound` picks which).

#include <string>

#include "engine/component.hpp"

namespace engine {
class Image;
}

namespace game {

class sprite_switch : public engine::Component {
public:
    std::string image_1, image_2;
    engine::Ref<engine::Image> image_com;
    engine::Ref<engine::GameObject> spriteRenderer;
    bool watches_sound = false;

    void sprite_swap();
    void sprite_swap2();

    void awake() override;
    const engine::OpTable& operations() const override;
};

}  // namespace game
