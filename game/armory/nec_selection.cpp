/*
 * Fills the store's captions from lists matched by index and turns button presses into messages
 * for the advert object. That object is looked up by tag when first needed and then kept, so each
 * method that sends to it goes through find_ads first. No method here changes the coin balance.
 */
#include "game/armory/nec_selection.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/text.hpp"
#include "game/core/Messages.hpp"
#include "game/core/Tags.hpp"

namespace game {

// Searches again on each call while the reference is empty, so an advert object that appears later
// is still found.
bool nec_selection::find_ads() {
    if (!ads_obj)
        if (auto* ads = engine::find_with_tag(tags::ads_obj)) ads_obj = ads;
    return static_cast<bool>(ads_obj);
}

void nec_selection::assign_values() {
    // A field with no matching entry keeps its text: with five fields and three counts, fields 3
    // and 4 stay as they were.
    for (std::size_t i = 0; i < pack_coins_text_fields.size(); ++i)
        if (pack_coins_text_fields[i] && i < coins_count.size()) pack_coins_text_fields[i]->text = std::to_string(coins_count[i]);
    for (std::size_t i = 0; i < pack_price_text_fields.size(); ++i)
        if (pack_price_text_fields[i] && i < buy_prices.size()) pack_price_text_fields[i]->text = buy_prices[i];
    if (find_ads()) engine::send_message(*ads_obj, msg::get_values_of_coins);
}

// awake has already run assign_values; this second pass also reaches an advert object that did not
// exist at that time.
void nec_selection::start() {
    assign_values();
    find_ads();
}

void nec_selection::set_prev_panel(engine::GameObject* setter_obj) { prev_panel = setter_obj; }

void nec_selection::ok_pressed() {
    engine::send_to_main_camera(msg::Click);
    if (prev_panel) prev_panel->set_active(true);
    game_object().set_active(false);
}

void nec_selection::buy_pack(int k, const char* log_line) {
    engine::log().write(log_line);
    if (!find_ads()) return;
    // The panel hands itself over before the pack number, so the receiver has the object to call
    // back when the purchase message arrives.
    engine::send_message(*ads_obj, msg::get_callback_gameobject, game_object());
    engine::send_message(*ads_obj, msg::buy_cash_pack(k));
}

void nec_selection::remove_ads() {
    if (find_ads()) engine::send_message(*ads_obj, msg::buy_remove_ads);
}

const engine::OpTable& nec_selection::operations() const {
    static const engine::OpTable table{
        {"assign_values", &nec_selection::assign_values},
        {"set_prev_panel", &nec_selection::set_prev_panel},
        {"ok_pressed", &nec_selection::ok_pressed},
        {"buy_coins_pack_one", &nec_selection::buy_coins_pack_one},
        {"buy_coins_pack_two", &nec_selection::buy_coins_pack_two},
        {"buy_coins_pack_three", &nec_selection::buy_coins_pack_three},
        {"buy_coins_pack_fourth", &nec_selection::buy_coins_pack_fourth},
        {"buy_coins_pack_fifth", &nec_selection::buy_coins_pack_fifth},
        {"remove_ads", &nec_selection::remove_ads},
    };
    return table;
}

}  // namespace game
