// The menu's armory (a card per gun: picture, weight, clip size, buy or upgrade; a strip of
// gun buttons) and the gun upgrades (clip size, damage and zoom rows per gun).

#include <algorithm>
#include <string>

#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/armory/bar_fill.hpp"
#include "game/armory/clip_size_controller.hpp"
#include "game/armory/guns.hpp"
#include "game/armory/inventory.hpp"
#include "game/armory/weapon_selection.hpp"
#include "game/armory/weapons_upgrade.hpp"
#include "game/frontend/RotatingCharacters.hpp"
#include "game/scenes/menu_build.hpp"
#include "game/scenes/promo_parts.hpp"
#include "game/services/reward_video_interface.hpp"

namespace game::menu_build {

using engine::GameObject;
using engine::Vec2;

namespace {

// An upgrade track of one gun: its bar, price and button, with the blips of the clip size.
void menu_armory_upgrade_row(GameObject& gun, const std::string& track_name, const std::string& caption,
                             const content::UpgradeTrack& track, int number, float y, GameObject& notice, bool pips) {
    // Lays out one row and wires its inventory component to the widgets just made. The row holds
    // the component and is also the target of the button's upgrade_pressed, so the two must stay
    // on the same object.
    GameObject& row = engine::make_rect(track_name, gun, {0, y}, {1000, 90});
    kit::label("track", row, {-360, 0}, {260, 50}, caption, 26, menu_text);
    engine::Image& bar = engine::make_image("bar", row, {-60, 0}, {300, 26}, "bar_fill");
    bar.type = engine::ImageType::filled;
    bar.fill_method = engine::FillMethod::horizontal;
    engine::Text& price = kit::text("upgrade_price", row, {170, 0}, {160, 50}, "", 26, menu_text);
    engine::Button& up = kit::button("upgrade_pressed", row, {380, 0}, {200, 70}, "UPGRADE", menu_look, &row, "upgrade_pressed");
    auto& inv = row.add<inventory>();
    // The track name is both the row's object name and the inventory name. For the clip size it
    // must match the "clipsize" given to bar_fill on the armory card, or the card's bar and this
    // row would refer to different names.
    inv.inventory_name = track_name;
    inv.weapon_number = number;
    inv.initial_value = track.initial;
    inv.final_value = track.final;
    inv.upgrade_price_text = &price;
    inv.upgrade_btn = &up.game_object();
    // The rows of all guns point to the same notice, which build_upgrades makes once.
    inv.not_enough_coinobj = &notice;
    inv.bar_image = &bar;
    inv.upgrade_prices = track.prices;
    if (!pips) return;
    // The clip size row carries a second component on the same object, given the same gun number,
    // levels, prices, price text and button as the inventory above. When one set of values
    // changes, the other must follow.
    auto& clip = row.add<clip_size_controller>();
    clip.weapon_number = number;
    clip.initial_value = track.initial;
    clip.final_value = track.final;
    clip.upgrade_price_text = &price;
    clip.upgrade_btn = &up.game_object();
    clip.upgrade_prices = track.prices;
    // Counts from 0 to the final level inclusive, so a blip's index is a level: a final level of 3
    // makes four blips, at x -200, -144, -88 and -32.
    for (int i = 0; i <= track.final; ++i) {
        GameObject& pip =
            engine::make_image("pip_" + std::to_string(i), row, {-200 + 56 * static_cast<float>(i), -36}, {40, 10}, "pip")
                .game_object();
        clip.blips.emplace_back(&pip);
    }
    // A second call on the button that already has upgrade_pressed, so one press makes both calls
    // on the row.
    up.on_click.add(&row, "activate_blips");
}

// Where a card shows its gun's picture, in the card.
constexpr Vec2 menu_armory_picture_at{-180, 40};
constexpr Vec2 menu_armory_picture_size{480, 240};

// A stat of a gun's card: its caption and a bar filled by `share` (0 to 1) on a dark track.
engine::Image& menu_armory_stat_bar(GameObject& card, const std::string& name, const char* caption, float y, float share) {
    kit::label(name + "_label", card, {170, y}, {180, 40}, caption, 22, menu_text);
    // The track has the bar's place and size and is made first, so the bar is drawn over it and
    // the unfilled part shows the track.
    kit::icon(name + "_track", card, {330, y}, {160, 20}, "bar_back");
    engine::Image& bar = kit::fill_bar(name + "_bar", card, {330, y}, {160, 20}, "bar_fill", engine::FillMethod::horizontal);
    bar.raycast_target = false;
    bar.set_fill_amount(std::clamp(share, 0.0f, 1.0f));
    return bar;
}

}  // namespace

void build_armory(GameObject& p, const content::MenuTables& t, GameObject* nec, GameObject* loading, GameObject* back,
                  GameObject* upgrade, GameObject* reward_panel) {
    // The controller sits on the panel itself, which is why the panel is the target of most
    // buttons below. Its lists guns and guns_activated_blip are filled in step and share one
    // index.
    auto& armory = p.add<weapon_selection>();
    GameObject* self = &p;
    kit::label("armory_title", p, {0, 290}, {800, 70}, "ARMORY", 44, menu_text);
    value_display("armory_coins", p, {480, 300}, value_type::coins, "icon_coins");
    // Guns are numbered from 1, so a hidden empty object takes index 0 in both lists and a gun's
    // number is also its index. Without it each card would sit one place below its number.
    GameObject& none = engine::make_rect("gun_0", p, {0, 0}, {10, 10});
    none.set_active(false);
    GameObject& no_blip = engine::make_rect("blip_0", p, {0, 0}, {10, 10});
    no_blip.set_active(false);
    armory.guns.emplace_back(&none);
    armory.guns_activated_blip.emplace_back(&no_blip);
    // Centres the strip of buttons: five guns at 130 apart start at -4 * 65 = -260 and end at 260.
    // The list must hold at least one gun, as size() - 1 is unsigned and wraps at zero; the parser
    // refuses an empty list.
    const float strip_left = -static_cast<float>(t.guns.size() - 1) * 65;
    // Starting from 1 keeps the divisions below from dividing by zero when all guns have damage or
    // weight 0, which the content rules allow.
    float strongest = 1, heaviest = 1;
    for (const content::Gun& g : t.guns) {
        strongest = std::max(strongest, g.damage);
        heaviest = std::max(heaviest, g.weight);
    }
    for (const content::Gun& g : t.guns) {
        const std::string n = std::to_string(g.number);
        GameObject& card = engine::make_rect("gun_" + n, p, {0, 40}, {900, 360});
        engine::Image& picture = kit::icon("picture", card, menu_armory_picture_at, menu_armory_picture_size, "gun_" + n);
        // A drag over the picture turns the gun, 10 degrees a step.
        engine::Image& turntable = engine::make_image("turntable", card, {-190, 40}, {440, 240});
        // Invisible, but it is the image that takes the drags, made after the picture so that it
        // lies on top. The component is pointed at the picture, not at this image.
        turntable.color = kit::clear;
        turntable.game_object().add<RotatingCharacters>().Character = picture.game_object();
        kit::text("name", card, {240, 140}, {380, 60}, g.name, 34, menu_text);
        // Its stats as bars on dark tracks: damage and weight against the catalogue's strongest
        // and heaviest gun, the clip size by its upgrade level.
        menu_armory_stat_bar(card, "damage", "DAMAGE", 85, g.damage / strongest);
        menu_armory_stat_bar(card, "weight", "WEIGHT", 45, g.weight / heaviest);
        kit::text("weight", card, {455, 45}, {70, 40}, std::to_string(static_cast<int>(g.weight)) + "%", 22, menu_text);
        engine::Image& clip_bar = menu_armory_stat_bar(card, "clip", "CLIP SIZE", 5, 0);
        // The clip bar is created empty because its length depends on the level reached and not on
        // the catalogue; bar_fill is handed the bar with the gun's first and last level.
        auto& bar = card.add<bar_fill>();
        bar.inventory_name = "clipsize";
        bar.weapon_number = g.number;
        bar.initial_value = g.clipsize.initial;
        bar.final_value = g.clipsize.final;
        bar.bar_image = &clip_bar;
        // Locked: the picture dimmed under a large lock, the price, BUY and FREE. Owned: a green
        // OWNED badge and UPGRADE. Neither takes the drags that turn the gun.
        GameObject& locked = engine::make_rect("locked_" + n, card, {240, -95}, {400, 160});
        // Children of the locked box are placed from its centre at (240, -95), so that offset is
        // taken off to land on the picture: (-180, 40) becomes (-420, 135). As children they also
        // vanish with the box when it is hidden.
        kit::icon("locked_wash", locked, menu_armory_picture_at - Vec2(240, -95), menu_armory_picture_size, {}).color =
            {0.05f, 0.05f, 0.08f, 0.55f};
        kit::icon("locked_mark", locked, menu_armory_picture_at - Vec2(240, -95), {96, 96}, "icon_lock");
        kit::icon("lock", locked, {-140, 20}, {60, 60}, "icon_lock");
        engine::Text& price = kit::text("price", locked, {-20, 20}, {160, 50}, std::to_string(g.price), 30, menu_text);
        engine::Button& buy = kit::button("buy_weapon", locked, {0, -50}, {220, 70}, "BUY", menu_look, self, "buy_weapon");
        // The binding just added by kit::button is the last one, so back() is the buy_weapon call,
        // which gets the price text's object as its argument. Another binding added in between
        // would receive it instead.
        buy.on_click.bindings.back().argument = engine::Value(price.game_object());
        if (reward_panel) {
            // The gun for a video instead of coins.
            auto& offer = video_offer(locked, "free_gun", {140, 20}, {120, 50}, "FREE");
            offer.IsUnlockCarsOrWeapons = true;
            offer.num = g.number;
            offer.panel_to_enable_for_reward = reward_panel;
        }
        GameObject& owned = engine::make_rect("unlocked_" + n, card, {240, -95}, {400, 160});
        GameObject& badge = kit::panel("owned_badge", owned, {0, 30}, {200, 50}, kit::go_green);
        badge.get<engine::Image>()->raycast_target = false;
        kit::label("owned", badge, {0, 0}, {190, 46}, "OWNED", 28, kit::white);
        kit::button("upgrade_btn_pressed_" + n, owned, {0, -50}, {220, 70}, "UPGRADE", menu_look, self, "upgrade_btn_pressed",
                    g.number);
        // The locked and owned boxes cover the same spot on the card, so just one should show at a
        // time. This component is given the pair and the gun's number.
        auto& lock_state = card.add<guns>();
        lock_state.this_weapon_no = g.number;
        lock_state.locked_obj = &locked;
        lock_state.unlocked_obj = &owned;
        // All cards share one place on the panel, so each starts hidden.
        card.set_active(false);
        armory.guns.emplace_back(&card);
        // Gun 1 stands at strip_left and each further number 130 to the right: with five guns, gun
        // 3 is at x 0.
        const Vec2 strip{strip_left + 130 * static_cast<float>(g.number - 1), -200};
        kit::button("next_weapon_btn_click_" + n, p, strip, {110, 60}, n, menu_symbol_look, self, "next_weapon_btn_click",
                    g.number);
        GameObject& blip = engine::make_image("blip_" + n, p, strip + Vec2(0, -45), {60, 10}, "blip").game_object();
        blip.set_active(false);
        armory.guns_activated_blip.emplace_back(&blip);
    }
    kit::button("prev_weapon_btn_click", p, {-560, 40}, {90, 120}, "<", menu_symbol_look, self, "prev_weapon_btn_click");
    kit::button("next_weapon_btn_click_2", p, {560, 40}, {90, 120}, ">", menu_symbol_look, self, "next_weapon_btn_click_2");
    kit::button("next_pressed", p, {480, -300}, {240, 80}, "PLAY", menu_look, self, "next_pressed");
    kit::button("back_pressed", p, {-520, -300}, {200, 70}, "BACK", menu_look, self, "back_pressed").cancel = true;
    armory.not_enough_coinobj = nec;
    armory.loading_panel = loading;
    armory.back_panel = back;
    armory.upgrade_panel = upgrade;
}

void build_upgrades(GameObject& p, const content::MenuTables& t, GameObject* armory_panel) {
    auto& upgrades = p.add<weapons_upgrade>();
    kit::label("upgrade_title", p, {0, 290}, {800, 70}, "UPGRADE", 44, menu_text);
    value_display("upgrade_coins", p, {480, 300}, value_type::coins, "icon_coins");
    // A dialog over the rows: nothing behind it is pressed until it is closed.
    GameObject& notice_box = kit::dialog("not_enough_coins", p, {0, 0}, {600, 300}, {0.05f, 0.05f, 0.08f, 0.97f});
    // The call returns the inner box, while its parent is what gets shown and hidden; hiding the
    // box alone would leave the parent over the rows. It is made before the rows because each of
    // them keeps a pointer to it.
    GameObject& notice = *notice_box.parent();
    kit::label("notice", notice_box, {0, 50}, {560, 60}, "NOT ENOUGH COINS", 32, menu_text);
    // Takes index 0, as in the armory, so that the upgrade pages are indexed by gun number.
    GameObject& none = engine::make_rect("upgrade_gun_0", p, {0, 0}, {10, 10});
    none.set_active(false);
    upgrades.guns.emplace_back(&none);
    for (const content::Gun& g : t.guns) {
        GameObject& gun = kit::fill_parent(engine::make_rect("upgrade_gun_" + std::to_string(g.number), p, {0, 0}, kit::full_screen));
        kit::text("name", gun, {0, 200}, {600, 60}, g.name, 36, menu_text);
        // Rows are 90 high and 110 apart, which leaves a gap of 20. The last argument gives blips
        // to the clip size alone.
        menu_armory_upgrade_row(gun, "clipsize", "CLIP SIZE", g.clipsize, g.number, 90, notice, true);
        menu_armory_upgrade_row(gun, "damage", "DAMAGE", g.damage_track, g.number, -20, notice, false);
        menu_armory_upgrade_row(gun, "zoom", "ZOOM", g.zoom, g.number, -130, notice, false);
        gun.set_active(false);
        upgrades.guns.emplace_back(&gun);
    }
    kit::button("back_pressed", p, {-520, -300}, {200, 70}, "BACK", menu_look, &p, "back_pressed").cancel = true;
    // The notice sits on top of the rows.
    notice.transform().set_parent(nullptr);
    // Detaching and attaching again makes the notice the last child, after the rows that had to be
    // built later. Its position is then set afresh, so it does not depend on where it stood while
    // detached.
    notice.transform().set_parent(&p, false);
    notice.transform().set_local_position({0, 0, 0});
    // A switch button needs something to show as well as to hide. The panel is already showing, so
    // the press just closes the notice.
    switch_button("close_notice", notice_box, {0, -70}, {200, 70}, "OK", p, notice).cancel = true;
    notice.set_active(false);
    upgrades.weapons_selection_panel = armory_panel;
}

}  // namespace game::menu_build
