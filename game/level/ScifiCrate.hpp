#pragma once
// Shows its objects on request ("OnThem", for instance from an animation).

#include <vector>

#include "engine/component.hpp"

namespace game {

class ScifiCrate : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> objs;
    void OnThem();
    const engine::OpTable& operations() const override;
};

}  // namespace game
