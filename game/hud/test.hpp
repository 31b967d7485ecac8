#pragma once
// A small label that shows the chosen gun's zoom: 10 x zoom followed by "X" (zoom 4: "40X").

#include "engine/component.hpp"

namespace engine {
class Text;
}

namespace game {

class test : public engine::Component {
public:
    engine::Ref<engine::Text> zoom_level_text;
    void start() override;
};

}  // namespace game
