#pragma once
// A spinning decoration (class `rotate`; its file name keeps clear of `Rotate.hpp` on
// case-insensitive file systems): about y by `speed` degrees a frame, about x or z (either way) by
// `speed` degrees a second.

#include <string>

#include "engine/component.hpp"

namespace game {

class rotate : public engine::Component {
public:
    std::string rotate_along = "y";
    float speed = 10;

    void update() override;
};

}  // namespace game
