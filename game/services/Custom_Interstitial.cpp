/*
 * Shows the cross-promotion picture on request and puts the panel's banner back when it closes.
 * on_enable subscribes to the advert manager's event and finds the service from which start copies
 * downloaded pictures and links, so on_enable has to run before start. A request draws a slot that
 * promotes another game, hides the banner and activates the picture; the closing operations all
 * end in close_btn.
 */
#include "game/services/Custom_Interstitial.hpp"

#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "engine/ui/image.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/Tags.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/BannerHandlerScript.hpp"
#include "game/services/Get_Data_From_Server.hpp"
#include "game/services/cross_promo.hpp"
#include "game/services/store_links.hpp"

namespace game {

bool Custom_Interstitial::custom_ins_started = false;

namespace {
const engine::StaticReset reset_Custom_Interstitial{[] { Custom_Interstitial::reset_statics(); }};
}  // namespace

void Custom_Interstitial::awake() {
    if (auto* ads = engine::find_with_tag(tags::ads_obj)) ads_obj = ads;
    custom_ins_started = false;
    close_btn();
}

void Custom_Interstitial::on_enable() {
    if (!ads_obj)
        if (auto* ads = engine::find_with_tag(tags::ads_obj)) ads_obj = ads;
    if (auto* ads = ads_obj.get()) server = ads->get<Get_Data_From_Server>();
    // The subscription is keyed by this component; on_disable removes it with the same key.
    AdManager::On_Show_Custom_Interstitial.add(*this, [this] { Show_Custom_Interstitial(); });
    if (engine::prefs().get_int(keys::RemoveAds) == 1 || !engine::app().internet_reachable()) close_btn();
}

void Custom_Interstitial::on_disable() { AdManager::On_Show_Custom_Interstitial.remove(this); }

void Custom_Interstitial::start() {
    // Only slots 1 and 2 are replaced, and only with what has arrived by now; a download that
    // finishes later does not reach these arrays.
    if (auto* s = server.get())
        for (std::size_t i = 1; i <= 2; ++i)
            if (s->Selected_Inst_images[i]) {
                inst_images[i] = promo_sprite(s->Selected_Inst_images[i]);
                links[i] = s->Selected_inst_links[i];
            }
    const std::array<const engine::Ref<engine::GameObject>*, 6> panels{&LevelStartPanel, &PausePanel, &VictoryPanel,
                                                                       &FailPanel,       &SettingsPanel, &RateUsPanel};
    // Six set panels alone are not enough: one of them must also be active at this moment for
    // IsInGame to turn on.
    bool all = true, any = false;
    for (auto* p : panels) {
        all = all && bool(*p);
        any = any || engine::active_in_hierarchy(*p);
    }
    if (all && any) IsInGame = true;
}

void Custom_Interstitial::Show_Custom_Interstitial() {
    if (!engine::app().internet_reachable()) {
        close_btn();
        return;
    }
    // Every slot promoting this game: there is nothing to show, so nothing changes on screen.
    const int a = draw_other_game(links.data(), 1, 5);
    if (a == 0) {
        engine::log().write("Custom_Interstitial: every promotion is this game; none shown");
        return;
    }
    if (auto* timer = TimerImageObj.get()) timer->set_active(true);
    custom_ins_started = true;
    Hide_Banner();
    const auto slot = static_cast<std::size_t>(a);
    // Picture and link change together, so a tap opens the game that is pictured. If either is
    // empty, whatever was set before stays.
    if (!inst_images[slot].empty() && !links[slot].empty()) {
        if (auto* bg = inst_bg.get()) bg->sprite = inst_images[slot];
        SelectedLink = links[slot];
    }
    if (auto* bg = inst_bg.get()) bg->game_object().set_active(true);
}

void Custom_Interstitial::open_game() {
    // An empty link opens nothing, but the advert still closes.
    if (!SelectedLink.empty()) engine::app().open_url(SelectedLink);
    UI_Close_btn();
}

void Custom_Interstitial::UI_Close_btn() {
    custom_ins_started = false;
    close_btn();
}

void Custom_Interstitial::open_privacy() {
    engine::app().open_url(content_link("advert_network_privacy"));
    UI_Close_btn();
}

// The first active panel in this order gets its banner back, because its handler's on_enable runs
// the panel's whole banner choice again. The search ends there even if that panel has no handler;
// Hide_Banner is reached only when IsInGame is false or no panel is active.
void Custom_Interstitial::close_btn() {
    if (auto* bg = inst_bg.get()) bg->game_object().set_active(false);
    if (IsInGame) {
        for (auto* p : {&LevelStartPanel, &PausePanel, &VictoryPanel, &FailPanel, &SettingsPanel, &RateUsPanel}) {
            if (!engine::active_in_hierarchy(*p)) continue;
            if (auto* handler = (*p)->get<BannerHandlerScript>()) handler->on_enable();
            return;
        }
    }
    Hide_Banner();
}

void Custom_Interstitial::Show_Banner(BANNERTYPE type) {
    if (auto* ads = ads_obj.get())
        if (auto* m = ads->get<AdManager>()) m->ShowBanner(type);
}

void Custom_Interstitial::Hide_Banner() {
    if (auto* ads = ads_obj.get())
        if (auto* m = ads->get<AdManager>()) m->HideBanner();
}

const engine::OpTable& Custom_Interstitial::operations() const {
    static const engine::OpTable table{
        {"Show_Custom_Interstitial", &Custom_Interstitial::Show_Custom_Interstitial},
        {"open_game", &Custom_Interstitial::open_game},
        {"UI_Close_btn", &Custom_Interstitial::UI_Close_btn},
        {"open_privacy", &Custom_Interstitial::open_privacy},
        {"close_btn", &Custom_Interstitial::close_btn},
        {"Show_Banner", &Custom_Interstitial::Show_Banner},
        {"Hide_Banner", &Custom_Interstitial::Hide_Banner},
    };
    return table;
}

}  // namespace game
