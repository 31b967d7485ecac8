#pragma once
// The receiver of a texture relay (texture_no): "change_tex" with a number shows that entry of
// `textures` on the image of its object (a number outside the list changes nothing).

#include <string>
#include <vector>

#include "engine/component.hpp"

namespace game {

class texture_switch : public engine::Component {
public:
    std::vector<std::string> textures;

    void change_tex(int no);
    const engine::OpTable& operations() const override;
};

}  // namespace game
