#pragma once
// The record on an unlocked level button: the level it starts and its label.

#include "engine/component.hpp"

namespace engine {
class Text;
}

namespace game {

class LevelUnlockedHandler : public engine::Component {
public:
    int MyLevel = 0;
    engine::Ref<engine::Text> MyText;
};

}  // namespace game
