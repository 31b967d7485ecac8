#pragma once
// The armory panel: one gun on display at a time, stepping through the guns, buying the gun on
// display with coins, opening its upgrade panel, and starting the level with it. Guns are
// numbered from 1; entry 0 of `guns` and `guns_activated_blip` is never shown.

#include <vector>

#include "engine/component.hpp"

namespace engine {
class Text;
}

namespace game {

class weapon_selection : public engine::Component {
public:
    using Obj = engine::Ref<engine::GameObject>;
    int total_weapons = 4;
    int current_weapon = 0;
    Obj ads_obj;
    std::vector<Obj> guns;
    std::vector<Obj> guns_activated_blip;
    Obj not_enough_coinobj;
    Obj loading_panel;
    Obj back_panel;
    Obj upgrade_panel;
    static bool is_weapon_selection;

    void next_weapon_btn_click(int wep_no);
    void next_weapon_btn_click_2();
    void prev_weapon_btn_click();
    void buy_weapon(engine::Text* coins_req);
    void upgrade_btn_pressed(int num);
    void next_pressed();
    void back_pressed();
    void activate_weapon();
    void set_game_data_values();
    void disable_all();
    void show_total_coins();

    void awake() override;
    void on_enable() override;
    const engine::OpTable& operations() const override;

private:
    void show_entry(int n, bool on);
    void step_to(int n);
};

}  // namespace game
