#pragma once
// The consumables store panel (tag "store"): coins buy packs of medic kits, air strikes and
// armour; each buy button carries its pack as a purchase_meta. Short of coins, the coin-pack
// store opens over it. Inside a level (a "Player" exists) the game is paused while it is open.

#include "engine/component.hpp"

namespace engine {
class ScrollRect;
}

namespace game {

class store_selection : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> MyScrolletc;
    engine::Ref<engine::GameObject> nec_panel;
    engine::Ref<engine::GameObject> loading_panel;
    bool is_game_play = false;
    int total_coins = 0;
    int total_medi_pack = 0;
    int total_air_strike_pack = 0;
    engine::Ref<engine::GameObject> prev_panel;
    engine::Ref<engine::GameObject> prev_panel_for_header;
    int active_panel_no = 0;

    void set_prev_panel(engine::GameObject* obj);
    void prev_panel_rec(engine::GameObject* obj);
    void buy_medic_pack(engine::GameObject* obj_clicked);
    void buy_air_strike_pack(engine::GameObject* obj_clicked);
    void buy_armour_pack(engine::GameObject* obj_clicked);
    void play_btn_pressed();
    void back_pressed();
    void panel_active_click(int no);
    void button_active_click(int no);
    void Hide_Banner();
    void get_count_of_items();

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    const engine::OpTable& operations() const override;

private:
    void buy_pack(engine::GameObject* obj_clicked, std::string_view count_key, int cached_count);
    void short_of_coins();
};

}  // namespace game
