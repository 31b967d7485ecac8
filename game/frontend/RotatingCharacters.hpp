#pragma once
// A turntable: dragging over it turns `Character` 10 degrees about y per drag event.

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace game {

class RotatingCharacters : public engine::Component {
public:
    engine::Ref<engine::GameObject> Character;
    engine::Vec3 LastMousePos{0};

    void RotateLeft();
    void RotateRight();

    void on_pointer_down(const engine::PointerEvent& e) override;
    void on_drag(const engine::PointerEvent& e) override;
    const engine::OpTable& operations() const override;
};

}  // namespace game
