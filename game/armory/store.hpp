#pragma once
// The immediate-mode consumables store with its built-in deals (medic kits and air strikes in
// packs of 1, 3 and 5, and armour). It draws while `is_store_selected` is set, on a 1280 x 800
// reference canvas scaled to the screen, and pauses the game from the first frame it draws.
// store1 is its twin with dearer deals and no armour.

#include <array>
#include <string>

#include "engine/component.hpp"

namespace game {

class store : public engine::Component {
public:
    struct Deal {
        int count;
        int price;
    };

    bool is_store_selected = false;
    bool show_not_enough_propmt = false;
    bool is_game_play = false;
    int total_coins = 0;
    int medic_count = 0;
    int air_strike_count = 0;

    std::array<Deal, 3> medic_deals{{{1, 250}, {3, 325}, {5, 400}}};
    std::array<Deal, 3> air_strike_deals{{{1, 250}, {3, 325}, {5, 400}}};
    int armour_price = 325;
    bool sells_armour = true;

    void buy_medic_pack(int count, int price);
    void buy_air_strike_pack(int count, int price);
    void buy_armour_pack(int type, int price);
    void set_count_ingame(int medi, int air);
    void make_game_play_false();
    void get_balances();
    // Operation "open_store" ("open_store1" for store1): the store draws from the next frame,
    // with the balances and the level's presence read afresh (the store may have been made
    // before the player was put in place).
    void open_store();

    void awake() override;
    void on_gui(engine::Gui& gui) override;
    const engine::OpTable& operations() const override;

protected:
    bool paused_by_drawing_ = false;

    // The captions in the language of the moment, put together when the balances are read, so
    // a frame that draws the store translates nothing.
    struct Captions {
        std::string coins, play, back, not_enough, ok, more_games;
    };
    Captions captions_;

private:
    bool pay(int price);
    void after_purchase();
    void draw_store(engine::Gui& gui);
    void draw_prompt(engine::Gui& gui);
};

}  // namespace game
