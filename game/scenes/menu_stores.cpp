// The consumables store (a snapping row of packs, tag "store") and the coin-pack store (five
// packs and the advert removal, tag "nec"), in the menu and over the level.

#include <string>

#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "game/armory/nec_selection.hpp"
#include "game/armory/purchase_meta.hpp"
#include "game/armory/store_selection.hpp"
#include "game/core/Tags.hpp"
#include "game/frontend/ScrollRectSnap_CS.hpp"
#include "game/scenes/menu_build.hpp"
#include "game/scenes/menu_parts.hpp"
#include "game/scenes/promo_parts.hpp"
#include "game/services/can_enable.hpp"

namespace game::menu_build {

using engine::GameObject;
using engine::Vec2;

// Fills the store page p. The coin page and the loading panel are not built here: the store
// component just keeps references to them, so both are made by the caller.
void build_store(Menu& m, GameObject& p, GameObject& nec, GameObject* loading) {
    p.set_tag(std::string(tags::store));
    auto& store = p.add<store_selection>();
    GameObject* self = &p;
    kit::label("store_title", p, {0, 290}, {800, 70}, "STORE", 44, menu_text);
    value_display("store_coins", p, {480, 300}, value_type::coins, "icon_coins");
    value_display("store_medic", p, {480, 240}, value_type::medic, "icon_medic");
    value_display("store_airstrike", p, {480, 180}, value_type::airstrike, "icon_air_strike");
    const float width = 260;
    const auto count = static_cast<float>(m.t->consumables.size());
    // The extra 880 lets the last card scroll to the snapping mark. With five cards the content is
    // 2180 wide and can move 1080 in a view of 1100, while the fifth card needs 4 * 260 = 1040.
    // Change the card width, the view or the mark, and this needs working out again.
    engine::ScrollRect& offers = engine::make_scroll_view("MyScrolletc", p, {0, 0}, {1100, 320}, {width * count + 880, 320});
    offers.vertical = false;
    GameObject& content = offers.content->game_object();
    auto& snap = p.add<ScrollRectSnap_CS>();
    // While the player drags the offers the list leaves them be; let go, it eases back in.
    auto& hooks = offers.game_object().add<engine::EventTrigger>();
    hooks.add(engine::PointerEventType::begin_drag, {self, "StartDrag"});
    hooks.add(engine::PointerEventType::end_drag, {self, "EndDrag"});
    snap.panel = offers.content;
    // The mark that the cards snap to, 420 left of the view's middle: 130 from its left edge,
    // where the first card's centre rests before any scrolling.
    GameObject& centre = engine::make_rect("center", offers.viewport->game_object(), {-420, 0}, {10, 10});
    snap.center = centre.get<engine::RectTransform>();
    for (std::size_t i = 0; i < m.t->consumables.size(); ++i) {
        const content::Pack& pack = m.t->consumables[i];
        // A kind other than "medic" and "air_strike" ends up with the armour purchase.
        const std::string op = pack.kind == "medic"        ? "buy_medic_pack"
                               : pack.kind == "air_strike" ? "buy_air_strike_pack"
                                                           : "buy_armour_pack";
        // Packs of one kind share an operation, so the count is added to tell their objects apart,
        // as in buy_medic_pack_3 for a pack of three. Armour goes without a count.
        const std::string name = pack.kind == "armour" ? op : op + "_" + std::to_string(pack.count);
        engine::Button& b =
            kit::button(name, content, {130 + width * static_cast<float>(i), -160}, {230, 280}, "", menu_symbol_look, self, op);
        GameObject& o = b.game_object();
        // The card itself is the argument, so that one operation can serve packs of different
        // sizes: the number and price are on the card, in the purchase_meta added below.
        b.on_click.bindings.back().argument = engine::Value(o);
        // A dark card: what it holds on top, its picture, how many, the price at its foot.
        o.get<engine::Image>()->set_picture("panel");
        kit::label("kind", o, {0, 106}, {214, 40},
                   pack.kind == "medic"        ? "MEDIC KIT"
                   : pack.kind == "air_strike" ? "AIR STRIKE"
                                               : "ARMOUR",
                   24, menu_text);
        kit::icon("icon", o, {0, 22}, {100, 100}, "store_" + pack.kind);
        kit::text("count", o, {0, -58}, {214, 46}, "x" + std::to_string(pack.count), 32, menu_text);
        // Left empty here and handed to purchase_meta as its label, next to the price it stands
        // for.
        engine::Text& price = kit::text("price", o, {0, -106}, {214, 40}, "", 26, kit::coin_gold);
        auto& meta = o.add<purchase_meta>();
        meta.number_of_items = pack.count;
        meta.price = pack.price;
        meta.text_label = &price;
        // Added in the row's order, from left to right, so an index here is also the card's place
        // in the row.
        snap.bttn.emplace_back(&b);
    }
    kit::button("play_btn_pressed", p, {480, -300}, {240, 80}, "PLAY", menu_look, self, "play_btn_pressed");
    kit::button("back_pressed", p, {-520, -300}, {200, 70}, "BACK", menu_look, self, "back_pressed").cancel = true;
    free_coins_offer(p, {0, -215}, 100);  // above the banner band
    store.MyScrolletc = &offers;
    store.nec_panel = &nec;
    store.loading_panel = loading;
}

// Fills the coin page p: the packs in a row, the advert removal and the free coins. The texts,
// counts and prices go to the component on the page, which is also the target of the buttons.
void build_coin_store(Menu& m, GameObject& p) {
    p.set_tag(std::string(tags::nec));
    auto& nec = p.add<nec_selection>();
    GameObject* self = &p;
    kit::label("nec_title", p, {0, 290}, {800, 70}, "GET COINS", 44, menu_text);
    // Pack i is named after and bound to entry i, so the order of the packs in the tables decides
    // which operation sells which pack.
    static const char* ops[] = {"buy_coins_pack_one", "buy_coins_pack_two", "buy_coins_pack_three", "buy_coins_pack_fourth",
                                "buy_coins_pack_fifth"};
    // Five packs start at -480 and end at 480, with 20 between buttons that are 220 wide.
    const float first = -120 * static_cast<float>(m.t->coin_packs.size() - 1);  // the row is centred
    for (std::size_t i = 0; i < m.t->coin_packs.size(); ++i) {
        const Vec2 pos{first + 240 * static_cast<float>(i), 60};
        engine::Button& b = kit::button(ops[i], p, pos, {220, 300}, "", menu_symbol_look, self, ops[i]);
        // The pictures count from 1 while the loop counts from 0: the first pack shows
        // coin_pack_1.
        b.game_object().get<engine::Image>()->set_picture("coin_pack_" + std::to_string(i + 1));
        engine::Text& coins = kit::text("coins", b.game_object(), {0, 60}, {200, 50}, "", 32, menu_text);
        engine::Text& price = kit::text("price", b.game_object(), {0, -110}, {200, 40}, "", 26, menu_text);
        coins.color = price.color = menu_dark_text;
        // These four lists grow together, so one index means the same pack in all of them.
        // Skipping a push for some pack would pair prices with the wrong coins.
        nec.pack_coins_text_fields.emplace_back(&coins);
        nec.pack_price_text_fields.emplace_back(&price);
        nec.coins_count.push_back(m.t->coin_packs[i].coins);
        nec.buy_prices.push_back(m.t->coin_packs[i].price);
    }
    // The component that hides advert items elsewhere is used here with its flag set, marking this
    // as the button that removes them.
    kit::button("remove_ads", p, {0, -130}, {300, 70}, "REMOVE ADS", menu_look, self, "remove_ads")
        .game_object()
        .add<can_enable>()
        .is_remove_button = true;
    kit::button("ok_pressed", p, {-520, -300}, {200, 70}, "BACK", menu_look, self, "ok_pressed").cancel = true;
    free_coins_offer(p, {0, -215}, 100);  // above the banner band
}

}  // namespace game::menu_build

namespace game {

// Builds both store pages over a level, where there is no menu to build them. Returns null, with
// the error logged and nothing made, when the menu's tables can't be loaded, so the caller has to
// check.
engine::GameObject* build_store_panels(engine::GameObject& canvas, engine::GameObject* loading) {
    auto loaded = content::load_menu(engine::runtime().content_dir());
    if (!loaded.value) {
        engine::log().error(loaded.error);
        return nullptr;
    }
    menu_build::Menu m;
    // Points into `loaded`, which ends with this function: what is built below must copy what it
    // needs from the tables. The menu object can stay unset, as the two builders called here read
    // just the tables.
    m.t = &*loaded.value;
    // Over the level the pages are plain, to their corners: the menu's framed page would let
    // the level show (and its controls stay pressable) in the corners.
    engine::GameObject& store = kit::page("store_panel", canvas, "", menu_build::menu_page_colour, false);
    // Both pages are made before either is filled, because the store needs a reference to the coin
    // page.
    engine::GameObject& nec = kit::page("nec_panel", canvas, "", menu_build::menu_page_colour, false);
    menu_build::build_store(m, store, nec, loading);
    menu_build::build_coin_store(m, nec);
    // The coin page is not returned; it is reached through the store's nec_panel.
    return &store;
}

}  // namespace game
