#pragma once
// The objective line of the level-start panel: when shown, the text of the current level (a
// random one for levels beyond the list) becomes the term of the localiser on the same object,
// which shows its translation.

#include <string>
#include <vector>

#include "engine/component.hpp"

namespace engine {
class Text;
}

namespace game {

class ObjectiveText : public engine::Component {
public:
    std::vector<std::string> ObjectivesText;  // index = level number
    engine::Ref<engine::Text> TextField;

    void on_enable() override;
};

}  // namespace game
