#pragma once
// Shows one of `texts`, chosen uniformly at random, on the label of its own object.

#include <string>
#include <vector>

#include "engine/component.hpp"

namespace engine {
class Text;
}

namespace game {

class show_random_texts : public engine::Component {
public:
    std::vector<std::string> texts;
    engine::Ref<engine::Text> my_text;
    int random_number = 0;

    void awake() override;
};

}  // namespace game
