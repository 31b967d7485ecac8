#pragma once
// What the level scene has in place of the loading screen's label until that screen is built:
// it takes the two messages the interface sends it and changes scene at once ("start_loading"
// with a scene name, "start_loading_loaded" to reload the current scene).

#include <string>

#include "engine/component.hpp"

namespace game {

class loading_stand_in : public engine::Component {
public:
    void start_loading(std::string scene);
    void start_loading_loaded();
    const engine::OpTable& operations() const override;
};

}  // namespace game
