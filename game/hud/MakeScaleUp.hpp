#pragma once
// Enlarges a button while its own object is shown; back to scale 1 when it is hidden.

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace game {

class MakeScaleUp : public engine::Component {
public:
    engine::Ref<engine::GameObject> ButtonToScale;
    engine::Vec3 NewScale1{1.5f, 1.5f, 1.5f};

    void on_enable() override;
    void on_disable() override;
};

}  // namespace game
