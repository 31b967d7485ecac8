#include "game/scenes/promo_parts.hpp"

#include <fstream>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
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
#include "game/localization/Langauge_Changer_UI_Text.hpp"

namespace game {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {

constexpr Vec4 white{1, 1, 1, 1};

engine::Text& plain(const std::string& name, GameObject& parent, Vec2 at, Vec2 size, const std::string& text, float font) {
    engine::Text& t = engine::make_text(name, parent, at, size, text, font);
    t.color = white;
    t.raycast_target = false;
    return t;
}

engine::Button& bound(const std::string& op, GameObject& parent, const engine::Ref<GameObject>& target, Vec2 at, Vec2 size,
                      const std::string& caption, Vec4 color = {0.15f, 0.2f, 0.25f, 0.9f}) {
    engine::Button& b = engine::make_button(op, parent, at, size, caption);
    if (auto* img = b.game_object().get<engine::Image>()) img->color = color;
    if (auto* t = b.game_object().get_in_children<engine::Text>(true)) t->color = white;
    b.on_click.add(target, op);
    return b;
}

// A label whose authored text is its translation key.
engine::Text& promo_word(const std::string& name, GameObject& parent, Vec2 at, Vec2 size, const std::string& text, float font) {
    engine::Text& t = plain(name, parent, at, size, text, font);
    t.game_object().add<Langauge_Changer_UI_Text>();
    return t;
}

// The button's caption is translated like a label.
engine::Button& promo_translated(engine::Button& b) {
    if (auto* t = b.game_object().get_in_children<engine::Text>(true)) t->game_object().add<Langauge_Changer_UI_Text>();
    return b;
}

void builtin_icons(SlotImages& images) {
    for (std::size_t k = 1; k <= 16; ++k) images[k] = engine::Sprite("promo_icon_" + std::to_string(k));
}

// The five built-in full-screen promotions: package identifiers, one a line.
std::array<std::string, 6> builtin_promotions() {
    std::array<std::string, 6> out;
    const auto file = engine::runtime().content_dir() / "promo_inst.txt";
    std::ifstream in(file);
    std::string line;
    for (std::size_t k = 1; k <= 5 && std::getline(in, line);) {
        const std::string id = Get_Data_From_Server::clean_identifier(line);
        if (!id.empty()) out[k++] = store_link(id);
    }
    if (out[5].empty()) engine::log().warning("cross-promotion: " + file.string() + " lacks five promotions");
    return out;
}

}  // namespace

BannerHandlerScript& banner_on(GameObject& panel, BANNERTYPE type, Vec2 at) {
    // The component's object stays active with its panel; the strip is what shows and hides.
    GameObject& holder = engine::make_rect("custom_banner", panel, at, {640, 70});
    GameObject& strip = engine::make_panel("banner_obj", holder, {0, 0}, {640, 70}, {0.05f, 0.05f, 0.08f, 0.95f});
    auto& banner = holder.add<custom_banner_timer>();
    const engine::Ref<GameObject> holder_ref(&holder);
    engine::Button& open = bound("open_link", strip, holder_ref, {-30, 0}, {560, 64}, "", {0, 0, 0, 0});
    banner.icon = engine::make_image("icon", open.game_object(), {-240, 0}, {56, 56}, "promo_icon_1");
    banner.icon->raycast_target = false;
    banner.game_name = plain("game_name", open.game_object(), {40, 0}, {440, 56}, "", 26);
    promo_word("ad_label", strip, {-300, 22}, {40, 20}, "AD", 14);
    bound("close_btn_banner", strip, holder_ref, {295, 0}, {44, 44}, "X");
    strip.set_active(false);
    banner.banner_obj = strip;
    banner.MyTextFile = builtin_game_list();
    builtin_icons(banner.game_images);

    auto& handler = panel.add<BannerHandlerScript>();
    handler.MyBannerOption = BANNEROPTION::ShowBanner;
    handler.MyBannerTypeToShow = type;
    handler.MyBannerPosition = BANNERPOSITION::BottomFull;
    handler.banner_script = banner;
    return handler;
}

BannerHandlerScript& banner_handler_on(GameObject& prompt, BANNERTYPE type) {
    auto& handler = prompt.add<BannerHandlerScript>();
    handler.MyBannerOption = BANNEROPTION::ShowBanner;
    handler.MyBannerTypeToShow = type;
    handler.MyBannerPosition = BANNERPOSITION::BottomFull;
    return handler;
}

Custom_Interstitial& build_promo_interstitial(GameObject& canvas, const std::array<engine::Ref<GameObject>, 6>& panels) {
    GameObject& o = engine::make_rect("Custom_Interstitial", canvas, {0, 0}, {1280, 720});
    auto& inst = o.add<Custom_Interstitial>();
    const engine::Ref<GameObject> self(&o);
    inst.LevelStartPanel = panels[0];
    inst.PausePanel = panels[1];
    inst.VictoryPanel = panels[2];
    inst.FailPanel = panels[3];
    inst.SettingsPanel = panels[4];
    inst.RateUsPanel = panels[5];

    // The picture is the button that opens the promoted game.
    engine::Button& picture = engine::make_button("inst_bg", o, {0, 0}, {1280, 720});
    picture.on_click.add(self, "open_game");
    engine::Image& bg = *picture.game_object().get<engine::Image>();
    bg.color = white;
    inst.inst_bg = bg;
    GameObject& shown = picture.game_object();
    promo_word("ad_label", shown, {-600, 330}, {60, 30}, "AD", 18);
    bound("UI_Close_btn", shown, self, {590, 310}, {70, 70}, "X", {0, 0, 0, 0.7f});
    // The countdown covers the close button until it has run out.
    engine::Image& timer = engine::make_image("TimerImageObj", shown, {590, 310}, {74, 74}, "ring");
    timer.type = engine::ImageType::filled;
    timer.fill_method = engine::FillMethod::radial360;
    timer.color = {1, 0.85f, 0.2f, 1};
    // A disc inside the ring hides the close button's cross while the countdown runs.
    engine::make_image("timer_back", timer.game_object(), {0, 0}, {58, 58}, "circle").color = {0.05f, 0.05f, 0.08f, 1};
    auto& countdown = timer.game_object().add<timer_counter>();
    countdown.total_time = 5;
    countdown.counter_text = plain("counter_text", timer.game_object(), {0, 0}, {70, 70}, "5", 30);
    inst.TimerImageObj = timer.game_object();
    // The info button slides the privacy button in and out.
    engine::Button& privacy =
        promo_translated(bound("open_privacy", shown, self, {-480, -320}, {220, 50}, "PRIVACY", {0, 0, 0, 0.7f}));
    auto& slide = privacy.game_object().add<engine::Animator>();
    slide.add_state("in", 0.3f, false);
    auto& info = shown.add<i_button_listner_script>();
    info.privacy_policy_button = privacy.game_object();
    bound("i_button_listner", shown, shown, {-610, -320}, {50, 50}, "i", {0, 0, 0, 0.7f});

    for (std::size_t k = 1; k <= 5; ++k) inst.inst_images[k] = engine::Sprite("promo_inst_" + std::to_string(k));
    inst.links = builtin_promotions();
    shown.set_active(false);
    return inst;
}

native_icon_ad& build_icon_ad(GameObject& parent, Vec2 at) {
    GameObject& o = engine::make_rect("native_icon_ad", parent, at, {150, 190});
    auto& ad = o.add<native_icon_ad>();
    const engine::Ref<GameObject> self(&o);
    engine::Button& open = bound("open_link", o, self, {0, 15}, {140, 140}, "", white);
    ad.icon = open.game_object().get<engine::Image>();
    ad.icon->set_picture("promo_icon_1");
    ad.game_name = plain("game_name", o, {0, -75}, {150, 30}, "", 18);
    promo_translated(bound("open_sponsored_link", o, self, {55, 80}, {40, 24}, "AD", {0, 0, 0, 0.6f})).game_object().add<AdLabel>();
    o.add<can_enable>();  // an advert item: hidden while the remote ad setting is 0
    ad.MyTextFile = builtin_game_list();
    builtin_icons(ad.game_images);
    return ad;
}

void build_top_new_games(GameObject& parent, Vec2 at, Vec2 size) {
    engine::Button& b = promo_translated(engine::make_button("open_top_new_game", parent, at, size, "NEW GAMES"));
    b.game_object().get<engine::Image>()->set_picture("button");
    b.game_object().add<Top_new_games>();
    b.on_click.add(b.game_object(), "open_top_new_game");
}

reward_video_interface& video_offer(GameObject& parent, const std::string& name, Vec2 at, Vec2 size,
                                    const std::string& caption) {
    engine::Button& b = promo_translated(engine::make_button(name, parent, at, size, caption));
    b.game_object().get<engine::Image>()->set_picture("button_green");
    if (auto* t = b.game_object().get_in_children<engine::Text>(true)) t->color = white;
    auto& offer = b.game_object().add<reward_video_interface>();
    b.on_click.add(b.game_object(), "double_coins_pressed");
    return offer;
}

reward_video_interface& free_coins_offer(GameObject& parent, Vec2 at, int coins) {
    auto& offer = video_offer(parent, "free_coins", at, {200, 70}, "FREE COINS");
    offer.is_any_panel_to_enable = true;
    offer.how_much_coins_to_give = coins;
    GameObject& panel = engine::make_panel("video_reward_panel", parent, {0, 0}, {560, 300}, {0.05f, 0.08f, 0.12f, 0.97f});
    promo_word("title", panel, {0, 90}, {520, 60}, "REWARD COLLECTED", 34);
    offer.coins_text = plain("coins_text", panel, {0, 15}, {300, 60}, "0", 40).game_object();
    promo_translated(bound("panel_close_button", panel, offer.game_object(), {0, -90}, {200, 70}, "OK"));
    panel.set_active(false);
    offer.panel_to_enable_for_reward = panel;
    return offer;
}

}  // namespace game
