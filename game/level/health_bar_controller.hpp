#pragma once
// A horizontal health bar: the foreground shrinks towards the left end as health falls
// (scale x = health / 100, moved left by 1.5 x the missing part). Also the named message
// "change_health".

#include "engine/component.hpp"

namespace engine {
class Image;
}

namespace game {

class health_bar_controller : public engine::Component {
public:
    engine::Ref<engine::Image> fg_image_bar;
    engine::Ref<engine::GameObject> fg_object;

    void change_health(int health_value);

    void awake() override;
    const engine::OpTable& operations() const override;
};

}  // namespace game
