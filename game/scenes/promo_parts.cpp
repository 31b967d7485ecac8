/*
 * Builds the promotion pieces that pages share: the banner strip, the full-screen picture, the
 * icon advert, the new-games button and the reward video offers. A builder makes the objects, adds
 * the service component that runs them and hands it the parts it has to change; buttons reach that
 * component by the name of an operation on the object that carries it. Banner, full-screen picture
 * and icon advert start out with built-in pictures, and with a built-in game list or links. The
 * strip, the full-screen picture and the reward panel are built hidden and wait for their
 * component.
 */
#include "game/scenes/promo_parts.hpp"

#include <sstream>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/json_check.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/scenes/ui_kit.hpp"
#include "game/services/AdLabel.hpp"
#include "game/services/BannerHandlerScript.hpp"
#include "game/services/Custom_Interstitial.hpp"
#include "game/services/Get_Data_From_Server.hpp"
#include "game/services/Top_new_games.hpp"
#include "game/services/can_enable.hpp"
#include "game/services/cross_promo.hpp"
#include "game/services/custom_banner_timer.hpp"
#include "game/services/i_button_listner_script.hpp"
#include "game/services/native_icon_ad.hpp"
#include "game/services/reward_video_interface.hpp"
#include "game/services/store_links.hpp"
#include "game/services/timer_counter.hpp"

namespace game {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr kit::Look promo_look{.color = kit::control_grey, .caption = kit::white};
// For captions that are words, such as "OK". Marks such as "X" and "i" use the looks without the
// translated flag.
constexpr kit::Look promo_word_look{.color = kit::control_grey, .caption = kit::white, .translated = true};
constexpr kit::Look promo_dim_look{.color = {0, 0, 0, 0.7f}, .caption = kit::white};

// A button bound to the operation it is named after, on `target`.
engine::Button& promo_button(const std::string& op, GameObject& parent, const engine::Ref<GameObject>& target, Vec2 at, Vec2 size,
                             const std::string& caption, const kit::Look& look = promo_look) {
    return kit::button(op, parent, at, size, caption, look, target, op);
}

void builtin_icons(SlotImages& images) {
    // Slots count from 1 to match the picture names; slot 0 is left as it was.
    for (std::size_t k = 1; k <= 16; ++k) images[k] = engine::Sprite("promo_icon_" + std::to_string(k));
}

// The five built-in full-screen promotions: package identifiers, one a line.
std::array<std::string, 6> builtin_promotions() {
    // Links go into 1 to 5, matching the pictures' numbers, and slot 0 stays empty.
    std::array<std::string, 6> out;
    namespace jc = engine::json_check;
    // Stays empty when the file is refused. The loop then finds no lines and the links come back
    // empty, with warnings in the log, but the scene is still built.
    std::string text;
    try {
        text = jc::read_text(engine::runtime().content_dir() / "promo_inst.txt", jc::Where{"content/promo_inst.txt"}, 64 * 1024);
    } catch (const jc::Refused& refused) {
        engine::log().warning(std::string("cross-promotion: ") + refused.what());
    }
    std::istringstream in(text);
    std::string line;
    for (std::size_t k = 1; k <= 5 && std::getline(in, line);) {
        const std::string id = Get_Data_From_Server::clean_identifier(line);
        if (!id.empty()) out[k++] = store_link(id);
    }
    // Slots fill in order, so an empty last one is enough to show that some are lacking.
    if (out[5].empty()) engine::log().warning("cross-promotion: content/promo_inst.txt lacks five promotions");
    return out;
}

}  // namespace

// Makes the strip and its two components: custom_banner_timer on the holder, which runs the
// strip's content and its buttons, and BannerHandlerScript on the panel, which is told the type
// and given the banner. Returns the handler.
BannerHandlerScript& banner_on(GameObject& panel, BANNERTYPE type, Vec2 at) {
    // The component's object stays active with its panel; the strip is what shows and hides.
    // In the banner band along the bottom edge (see kit::banner_band), wherever that edge is.
    GameObject& holder = kit::anchor(engine::make_rect("custom_banner", panel, at, {640, 70}), kit::bottom);
    GameObject& strip = kit::panel("banner_obj", holder, {0, 0}, {640, 70}, {0.05f, 0.05f, 0.08f, 0.95f});
    auto& banner = holder.add<custom_banner_timer>();
    // Both of the strip's buttons act on the holder, where the banner component sits.
    const engine::Ref<GameObject> holder_ref(&holder);
    constexpr kit::Look invisible{.color = kit::clear, .caption = kit::white};
    // The advert's mark on the left, then the game's icon and name, the close button on the right.
    engine::Button& open = promo_button("open_link", strip, holder_ref, {-25, 0}, {570, 64}, "", invisible);
    // Placed from the middle of the open button, itself 25 left of the strip's: the icon covers
    // -258 to -202 of the strip and the name -170 to 230. The button ends at 260 and the close
    // button starts at 268, so the two don't overlap.
    banner.icon = kit::icon("icon", open.game_object(), {-205, 0}, {56, 56}, "promo_icon_1");
    engine::Text& name = kit::text("game_name", open.game_object(), {55, 0}, {400, 56}, "", 26, kit::white);
    name.min_font_size = 18;
    banner.game_name = name;
    GameObject& mark = kit::panel("ad_mark", strip, {-290, 0}, {52, 24}, {0.25f, 0.25f, 0.3f, 1});
    mark.get<engine::Image>()->raycast_target = false;  // a press there opens the game
    kit::label("ad_label", mark, {0, 0}, {50, 22}, "AD", 13, kit::white).min_font_size = 9;
    promo_button("close_btn_banner", strip, holder_ref, {290, 0}, {44, 44}, "X");
    // Switched off after its parts are made; banner_obj below gives the component the means to
    // switch it on.
    strip.set_active(false);
    banner.banner_obj = strip;
    // A list and icons to begin with, so the banner has games to name before others are supplied.
    banner.MyTextFile = builtin_game_list();
    builtin_icons(banner.game_images);

    auto& handler = panel.add<BannerHandlerScript>();
    handler.MyBannerOption = BANNEROPTION::ShowBanner;
    handler.MyBannerTypeToShow = type;
    handler.MyBannerPosition = BANNERPOSITION::BottomFull;
    handler.banner_script = banner;
    return handler;
}

// The same handler settings as banner_on, but with no strip made and banner_script left unset, for
// prompts that don't carry a banner of their own.
BannerHandlerScript& banner_handler_on(GameObject& prompt, BANNERTYPE type) {
    auto& handler = prompt.add<BannerHandlerScript>();
    handler.MyBannerOption = BANNEROPTION::ShowBanner;
    handler.MyBannerTypeToShow = type;
    handler.MyBannerPosition = BANNERPOSITION::BottomFull;
    return handler;
}

// Builds the full-screen promotion over the canvas. The panels are taken by position: level start,
// pause, victory, fail, settings, rate us. A caller that mixes up the order gets no error, just
// the wrong panel in each role.
Custom_Interstitial& build_promo_interstitial(GameObject& canvas, const std::array<engine::Ref<GameObject>, 6>& panels) {
    GameObject& o = kit::fill_parent(engine::make_rect("Custom_Interstitial", canvas, {0, 0}, kit::full_screen));
    auto& inst = o.add<Custom_Interstitial>();
    const engine::Ref<GameObject> self(&o);
    inst.LevelStartPanel = panels[0];
    inst.PausePanel = panels[1];
    inst.VictoryPanel = panels[2];
    inst.FailPanel = panels[3];
    inst.SettingsPanel = panels[4];
    inst.RateUsPanel = panels[5];

    // The picture is the button that opens the promoted game.
    engine::Button& picture = kit::button("inst_bg", o, {0, 0}, kit::full_screen, "", kit::Look{}, self, "open_game");
    // Filling the parent lets the picture reach the edges whatever the canvas's shape. The marks
    // and buttons on it are then anchored to its corners, so that they move with them.
    kit::fill_parent(picture.game_object());
    inst.inst_bg = picture.game_object().get<engine::Image>();
    GameObject& shown = picture.game_object();
    GameObject& mark = kit::panel("ad_mark", shown, {-592, 330}, {76, 30}, {0.05f, 0.05f, 0.08f, 0.85f});
    mark.get<engine::Image>()->raycast_target = false;  // a press there opens the game
    kit::anchor(mark, kit::top_left);
    kit::label("ad_label", mark, {0, 0}, {72, 28}, "AD", 18, kit::white).min_font_size = 11;
    engine::Button& close = promo_button("UI_Close_btn", shown, self, {590, 310}, {70, 70}, "X", promo_dim_look);
    close.cancel = true;
    kit::anchor(close.game_object(), kit::top_right);
    // The countdown covers the close button until it has run out.
    engine::Image& timer = kit::fill_bar("TimerImageObj", shown, {590, 310}, {74, 74}, "ring", engine::FillMethod::radial360);
    // The same position and corner as the close button, and 74 against its 70, so the ring stays
    // over it when the picture's size changes. Move one and the other has to follow.
    kit::anchor(timer.game_object(), kit::top_right);
    timer.color = kit::coin_gold;
    // A disc inside the ring hides the close button's cross while the countdown runs.
    engine::make_image("timer_back", timer.game_object(), {0, 0}, {58, 58}, "circle").color = {0.05f, 0.05f, 0.08f, 1};
    auto& countdown = timer.game_object().add<timer_counter>();
    // The seconds to wait; the "5" that the text below starts with is written separately, so
    // change both.
    countdown.total_time = 5;
    countdown.counter_text = kit::text("counter_text", timer.game_object(), {0, 0}, {70, 70}, "5", 30, kit::white);
    inst.TimerImageObj = timer.game_object();
    // The info button brings the privacy button in, and takes it out again.
    constexpr kit::Look privacy_look{.color = {0, 0, 0, 0.7f}, .caption = kit::white, .translated = true};
    engine::Button& privacy = promo_button("open_privacy", shown, self, {-465, -320}, {220, 50}, "PRIVACY", privacy_look);
    kit::anchor(privacy.game_object(), kit::bottom_left);
    // Two states of 0.3 seconds that lead to each other: move_back takes "out" to "back", and
    // move_out takes "back" to "out". Code that sets one of them should clear the other, as with
    // both true each state would lead on to the next.
    auto& slide = privacy.game_object().add<engine::Animator>();
    slide.add_state("out", 0.3f, false);
    slide.add_state("back", 0.3f, false);
    slide.add_transition("out", "back").when_bool("move_back", true);
    slide.add_transition("back", "out").when_bool("move_out", true);
    privacy.game_object().set_active(false);
    // This component sits on the picture and not on the outer object, so the "i" button below is
    // aimed at the picture while the close and privacy buttons are aimed at the outer object.
    auto& info = shown.add<i_button_listner_script>();
    info.privacy_policy_button = privacy.game_object();
    kit::anchor(promo_button("i_button_listner", shown, shown, {-610, -320}, {50, 50}, "i", promo_dim_look).game_object(),
                kit::bottom_left);

    // Picture k goes with link k, so the identifiers in the text file must be in the order of the
    // promo_inst pictures.
    for (std::size_t k = 1; k <= 5; ++k) inst.inst_images[k] = engine::Sprite("promo_inst_" + std::to_string(k));
    inst.links = builtin_promotions();
    // Only the picture is hidden. The outer object with Custom_Interstitial stays active, so the
    // component can still bring the picture up.
    shown.set_active(false);
    return inst;
}

// Builds an icon with the game's name below and an "AD" mark at its top right corner. Its
// component sits on the outer object, which the buttons are aimed at.
native_icon_ad& build_icon_ad(GameObject& parent, Vec2 at) {
    GameObject& o = engine::make_rect("native_icon_ad", parent, at, {150, 190});
    auto& ad = o.add<native_icon_ad>();
    const engine::Ref<GameObject> self(&o);
    constexpr kit::Look icon_look{.picture = "promo_icon_1", .caption = kit::white};
    constexpr kit::Look ad_look{.color = {0, 0, 0, 0.6f}, .caption = kit::white, .translated = true};
    engine::Button& open = promo_button("open_link", o, self, {0, 15}, {140, 140}, "", icon_look);
    // The open button's own picture serves as the advert's icon, so changing the icon changes what
    // is pressed as well.
    ad.icon = open.game_object().get<engine::Image>();
    engine::Text& name = kit::text("game_name", o, {0, -75}, {150, 30}, "", 18, kit::white);
    name.min_font_size = 12;
    ad.game_name = name;
    // A button of its own over the icon's corner: it covers 35 to 75 across and 68 to 92 up, while
    // the icon ends at 70 and 85. A press there runs the sponsored link's operation, not the
    // game's.
    promo_button("open_sponsored_link", o, self, {55, 80}, {40, 24}, "AD", ad_look).game_object().add<AdLabel>();
    o.add<can_enable>();  // an advert item: hidden while the remote ad setting is 0
    ad.MyTextFile = builtin_game_list();
    builtin_icons(ad.game_images);
    return ad;
}

void build_top_new_games(GameObject& parent, Vec2 at, Vec2 size) {
    constexpr kit::Look new_games_look{.picture = "button", .caption = kit::white, .translated = true};
    engine::Button& b = kit::button("open_top_new_game", parent, at, size, "NEW GAMES", new_games_look);
    b.game_object().add<Top_new_games>();
    // Bound after the button is made, because the component that answers is on the button's own
    // object.
    b.on_click.add(b.game_object(), "open_top_new_game");
}

// Makes the button and the component that handles the video, and leaves the reward to the caller,
// who sets it on the returned component.
reward_video_interface& video_offer(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, const std::string& caption) {
    constexpr kit::Look offer_look{.picture = "button_green", .caption = kit::white, .translated = true};
    engine::Button& b = kit::button(name, parent, at, size, caption, offer_look);
    auto& offer = b.game_object().add<reward_video_interface>();
    // The operation is the same for every offer made here, free coins included, whatever its name
    // suggests; the component's fields tell the offers apart.
    b.on_click.add(b.game_object(), "double_coins_pressed");
    return offer;
}

// A video offer that gives a fixed number of coins and then opens a panel to say so.
reward_video_interface& free_coins_offer(GameObject& parent, Vec2 at, int coins) {
    auto& offer = video_offer(parent, "free_coins", at, {200, 70}, "FREE COINS");
    offer.is_any_panel_to_enable = true;
    offer.how_much_coins_to_give = coins;
    // A child of the parent and not of the button, so it is centred on the page rather than on the
    // offer.
    GameObject& panel = kit::panel("video_reward_panel", parent, {0, 0}, {560, 300}, kit::night(0.97f));
    kit::label("title", panel, {0, 90}, {520, 60}, "REWARD COLLECTED", 34, kit::white);
    // The component is given the text's object, not the text itself. The "0" is a placeholder
    // until the amount is written.
    offer.coins_text = kit::text("coins_text", panel, {0, 15}, {300, 60}, "0", 40, kit::white).game_object();
    // Aimed at the offer's button, where the component is, not at the panel that holds this one.
    promo_button("panel_close_button", panel, offer.game_object(), {0, -90}, {200, 70}, "OK", promo_word_look).cancel = true;
    kit::hidden(panel);
    offer.panel_to_enable_for_reward = panel;
    return offer;
}

}  // namespace game
