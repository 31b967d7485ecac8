#pragma once
// The pack a store button sells: how many items for how many coins.

#include "engine/component.hpp"

namespace engine {
class Text;
}

namespace game {

class purchase_meta : public engine::Component {
public:
    engine::Ref<engine::Text> text_label;
    int number_of_items = 1;
    int price = 0;

    void awake() override;
};

}  // namespace game
