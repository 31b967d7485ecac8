#pragma once
// Raises the tint ("_TintColor") of a rendered object from transparent to half opacity in about
// 0.7 s of game time, on request ("fade_out"; "fade_in" does nothing).

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace engine {
class MeshRenderer;
}

namespace game {

class fade_in_out : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> render_to_fade;
    bool is_fade_out = false;
    engine::Vec4 start_color{1}, end_color{1};
    float lerper = 0;

    void fade_out();
    void fade_in() {}
    void update() override;
    const engine::OpTable& operations() const override;
};

}  // namespace game
