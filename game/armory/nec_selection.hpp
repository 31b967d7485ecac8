#pragma once
// The coin-pack store (tag "nec"): real-money coin packs and the advert removal, forwarded to
// the purchase controller on the advert object (tag "ads_obj"). Without the advert object the
// buttons only log. Closing returns to the screen that opened it.

#include <string>
#include <vector>

#include "engine/component.hpp"

namespace engine {
class Text;
}

namespace game {

class nec_selection : public engine::Component {
public:
    std::vector<int> coins_count;
    std::vector<std::string> buy_prices;
    std::vector<engine::Ref<engine::Text>> pack_coins_text_fields, pack_price_text_fields;
    engine::Ref<engine::GameObject> prev_panel;
    engine::Ref<engine::GameObject> ads_obj;

    void assign_values();
    void set_prev_panel(engine::GameObject* setter_obj);
    void ok_pressed();
    void buy_coins_pack_one() { buy_pack(1, "pack one"); }
    void buy_coins_pack_two() { buy_pack(2, "pack two"); }
    void buy_coins_pack_three() { buy_pack(3, "pack three"); }
    void buy_coins_pack_fourth() { buy_pack(4, "pack fourth"); }
    void buy_coins_pack_fifth() { buy_pack(5, "pack fifth"); }
    void remove_ads();

    void awake() override { assign_values(); }
    void start() override;
    const engine::OpTable& operations() const override;

private:
    bool find_ads();
    void buy_pack(int k, const char* log_line);
};

}  // namespace game
