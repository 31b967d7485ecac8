#pragma once
// The twin of the immediate-mode store: medic kits and air strikes at 500, 800 and 1000 coins
// for packs of 1, 3 and 5; no armour.

#include "game/armory/store.hpp"

namespace game {

class store1 : public store {
public:
    store1();
    const engine::OpTable& operations() const override;
};

}  // namespace game
