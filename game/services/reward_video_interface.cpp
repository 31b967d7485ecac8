/*
 * Runs one rewarded-video offer from its button to its reward. Enabling looks up the advert object
 * and hides the offer when it cannot be served; a press registers this object with AdManager and
 * shows the video. The reward comes later through VideoAdCompleted(), which tests the kind flags
 * in a fixed order and grants the first that is set. The ammunition offer is the case with no kind
 * flag, and it works on a separate panel instead of its own object.
 */
#include "game/services/reward_video_interface.hpp"

#include "engine/runtime.hpp"
#include "game/core/Messages.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/Tags.hpp"
#include "game/core/level_progress.hpp"
#include "game/core/game_data.hpp"
#include "game/core/preloadingscene.hpp"
#include "game/level/GameManager.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/set_label_text.hpp"

namespace game {

namespace {
// Adverts bought off or no connection: either one is enough.
bool unservable() { return engine::prefs().get_int(keys::RemoveAds) == 1 || !engine::app().internet_reachable(); }

AdManager* manager_of(const engine::Ref<engine::GameObject>& ads) { return ads ? ads->get<AdManager>() : nullptr; }

void set_active(const engine::Ref<engine::GameObject>& o, bool active) {
    if (o) o->set_active(active);
}

// The level scene's HUD: the component named InGameGUI, reached through its operations.
engine::Component* find_hud() {
    // The first match wins. Inactive objects and those waiting to be destroyed are passed over, so
    // the reward call cannot go to a HUD that is on its way out.
    for (auto& o : engine::runtime().objects()) {
        if (!o->active_in_hierarchy() || o->pending_destroy()) continue;
        for (auto& c : o->components())
            if (c->type_name() == "InGameGUI") return c.get();
    }
    return nullptr;
}
}  // namespace

void reward_video_interface::hide_when_unservable() {
    // Every offer except a pure ammunition one hides its own object. The ammunition offer closes
    // its panel instead, and only if no victory video is already loaded, since a loaded one can
    // still be shown.
    if (!IsGetAmmoButton || has_kind()) {
        game_object().set_active(false);
        return;
    }
    auto* m = manager_of(Ads_Obj);
    if (!(m && m->IsRewardedVideiLoaded_Victory())) set_active(PanelToOffAfterAd_GetAmmo, false);
}

void reward_video_interface::start() {
    if (unservable()) hide_when_unservable();
}

void reward_video_interface::on_enable() {
    // A failed lookup keeps the reference set earlier.
    if (auto* ads = engine::find_with_tag(tags::ads_obj)) Ads_Obj = ads;
    if (unservable()) {
        hide_when_unservable();
        // Hiding may have switched this object off, directly or by closing a panel above it. An
        // ammunition offer that is still visible carries on below.
        if (!game_object().active_in_hierarchy()) return;
    }
    // A map whose every level is open has nothing left to unlock.
    if (unlocks_a_level() && level_progress::map_finished(GameManager::MapSelected)) {
        game_object().set_active(false);
        return;
    }
    auto* m = manager_of(Ads_Obj);
    if (!m) return;
    if (!is_double_coins && !is_any_panel_to_enable && (IsUnlockLevels || IsUnlockCarsOrWeapons)) {
        (void)m->IsRewardedVideiLoaded_NotEnoughCoins();  // makes the services load a video
        return;
    }
    if (!has_kind() && IsGetAmmoButton && !m->IsRewardedVideiLoaded_Victory()) set_active(PanelToOffAfterAd_GetAmmo, false);
}

void reward_video_interface::double_coins_pressed() {
    // The button or its panel goes away before the video is requested, so the same offer cannot be
    // pressed twice. With neither a kind nor the ammunition flag, a press does nothing.
    if (has_kind()) {
        game_object().set_active(false);
    } else if (IsGetAmmoButton) {
        set_active(PanelToOffAfterAd_GetAmmo, false);
    } else {
        return;
    }
    if (auto* m = manager_of(Ads_Obj)) {
        // Set before the show call, because the reward is delivered to the offer whose object is
        // registered here.
        m->DoubleCoinsButtonObj = &game_object();
        m->ShowRewardVideoAd_NotEnoughCoins();
    }
}

void reward_video_interface::VideoAdCompleted() {
    auto& prefs = engine::prefs();
    // The order of these branches is the precedence of the flags: with both is_double_coins and
    // IsUnlockLevels set, only the double coins are granted. An ammunition offer matches no branch
    // and gets nothing here.
    if (is_double_coins) {
        engine::Component* hud = find_hud();
        ingameGUI_script = hud;
        // The HUD adds the coins itself; without one nothing is added, and the offer hides all the
        // same.
        if (hud) engine::runtime().call(*hud, msg::reward_video_add_coins);
        game_object().set_active(false);
    } else if (is_any_panel_to_enable) {
        set_active(panel_to_enable_for_reward, true);
        // Drawn once and reused, so the label, last_coins_granted and the balance agree. With the
        // default fixed 10, a balance of 200 becomes 210.
        int a = random_coins_or_not ? engine::random().range(random_range_start, random_range_end) : how_much_coins_to_give;
        last_coins_granted = a;
        set_label_text(coins_text, std::to_string(a));
        prefs.set_int(keys::total_coins, prefs.get_int(keys::total_coins) + a);
        refresh_show_values();  // the balances on screen follow
    } else if (IsUnlockLevels) {
        // The next locked level of the map on screen opens (the overall counter rises with it).
        level_progress::unlock_next_level(GameManager::MapSelected);
        set_active(panel_to_enable_for_reward, true);
        set_active(LevelSelection, false);
    } else if (IsUnlockCarsOrWeapons) {
        set_active(panel_to_enable_for_reward, true);
        // The same num selects the preference to mark as unlocked and the weapon handed to
        // game_data.
        prefs.set_int(keys::weapons_unlocked(num), 1);
        game_data::Instance()->ist_weapon_no(num);
    }
}

void reward_video_interface::CompleteMethod(bool completed, std::string) {
    // A video that was not completed grants nothing, and level and weapon unlocks do not go
    // through this path.
    if (completed && (is_double_coins || is_any_panel_to_enable)) VideoAdCompleted();
}

void reward_video_interface::panel_close_button() { set_active(panel_to_enable_for_reward, false); }
void reward_video_interface::Weaponpanel_close_button() { set_active(panel_to_enable_for_reward, false); }
void reward_video_interface::OffPanelIfAdGetAmmoNotAvailable() { set_active(PanelToOffAfterAd_GetAmmo, false); }

const engine::OpTable& reward_video_interface::operations() const {
    static const engine::OpTable table{
        {"double_coins_pressed", &reward_video_interface::double_coins_pressed},
        {"VideoAdCompleted", &reward_video_interface::VideoAdCompleted},
        {"panel_close_button", &reward_video_interface::panel_close_button},
        {"Weaponpanel_close_button", &reward_video_interface::Weaponpanel_close_button},
        {"OffPanelIfAdGetAmmoNotAvailable", &reward_video_interface::OffPanelIfAdGetAmmoNotAvailable},
        {"MakeEnemiesAllowAttack", &reward_video_interface::MakeEnemiesAllowAttack},
    };
    return table;
}

}  // namespace game
