#pragma once
// The chosen gun and its upgrade levels, carried from the armory into the level.

#include "game/core/Singleton.hpp"

namespace game {

class game_data : public Singleton<game_data> {
public:
    int ist_clip_size = 1;
    int ist_damage = 1;
    int zoom = 1;

    // "weapon_sel_1": written as 1 when first read on a fresh install; never cached.
    int ist_weapon_no() const;
    void ist_weapon_no(int value);

    static game_data* Instance() { return mInstance(); }
    static void Instance(game_data* value) { mInstance(value); }

    const engine::OpTable& operations() const override;
};

}  // namespace game
