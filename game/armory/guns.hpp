#pragma once
// A gun's card in the armory: the locked look (price and buy button) or the owned look.

#include <string>

#include "engine/component.hpp"

namespace game {

class guns : public engine::Component {
public:
    int this_weapon_no = 1;
    engine::Ref<engine::GameObject> locked_obj, unlocked_obj;
    int max_upgrade_limit = 5;
    std::string weapon_string;

    void awake() override;
    void on_enable() override;
};

}  // namespace game
