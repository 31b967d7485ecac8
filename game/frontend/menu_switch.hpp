#pragma once
// A plain panel change for buttons that only move between panels (to the armory, closing a
// prompt): hides `to_hide`, shows `to_show`, then "Click".

#include "engine/component.hpp"

namespace game {

class menu_switch : public engine::Component {
public:
    engine::Ref<engine::GameObject> to_show, to_hide;

    void switch_panels();
    const engine::OpTable& operations() const override;
};

}  // namespace game
