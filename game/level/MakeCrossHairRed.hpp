#pragma once
// The crosshair: every frame a ray from the main camera through the middle of the screen (every
// layer but the player's) tells what the player aims at. Over a soldier (a hit box whose topmost
// parent is tagged "Flesh") the crosshair turns red and, with auto-shoot allowed and the
// tutorial done, the current gun fires by itself; over anything else it turns white; over
// nothing it keeps its colour. It sits on the player controller's object.

#include "engine/component.hpp"

namespace engine {
class Image;
}

namespace game {

class MakeCrossHairRed : public engine::Component {
public:
    float range = 50000;
    engine::Ref<engine::Image> CrossHairImage;
    float screen_width_mid = 0, screen_height_mid = 0;
    bool IsAutoShootAllowed = false;

    void start() override;
    void update() override;

    static constexpr int ray_mask = -257;  // all but layer 8, the player's
};

}  // namespace game
