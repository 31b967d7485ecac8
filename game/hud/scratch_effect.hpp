#pragma once
// A scratch mark: the picture fills in over 0.25 s, then stretches to a random width
// (2.5..3 x) and height (1..1.3 x) over 1.5 s, in game time.

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace engine {
class Image;
}

namespace game {

class scratch_effect : public engine::Component {
public:
    engine::Ref<engine::Image> child_image;
    float time_of_scrath = 0.25f;
    float time_of_scaling = 1.5f;
    engine::Vec3 initial_scale{1, 1, 1};
    engine::Vec3 final_scale{1, 1, 1};
    float scrath_lerper = 0, scaling_lerper = 0;

    void start() override;
    void update() override;
};

}  // namespace game
