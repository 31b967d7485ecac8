/*
 * Sets its own deals at construction and inherits all the buying and drawing from the base store.
 */
#include "game/armory/store1.hpp"

#include "engine/game_object.hpp"

namespace game {

store1::store1() {
    medic_deals = {{{1, 500}, {3, 800}, {5, 1000}}};
    air_strike_deals = {{{1, 500}, {3, 800}, {5, 1000}}};
    // This also removes the second button of the shortage prompt, which draw_prompt shows only
    // when armour is sold.
    sells_armour = false;
    armour_price = 0;
}

const engine::OpTable& store1::operations() const {
    static const engine::OpTable table{
        {"make_game_play_false", &store1::make_game_play_false},
        {"get_balances", &store1::get_balances},
        {"open_store1", &store1::open_store},
    };
    return table;
}

}  // namespace game
