#pragma once
// A rewarded-video offer: a button that grants something once a video has been watched to the
// end. The kind flags, in this order of precedence, decide the reward: is_double_coins (the
// level reward once more), is_any_panel_to_enable (coins, fixed or random), IsUnlockLevels (one
// more unlocked level), IsUnlockCarsOrWeapons (gun `num`); IsGetAmmoButton is the ammunition
// offer, which only shows the video. The offer hides itself when no video can come (adverts
// removed, no internet), and a level-unlock offer when the map on screen (the level state's
// MapSelected) has no locked level left; its video opens that map's next locked level. The advert manager's adapters call VideoAdCompleted() while this
// offer's object is AdManager::DoubleCoinsButtonObj.

#include "engine/game_object.hpp"

namespace game {

class reward_video_interface : public engine::Component {
public:
    bool is_double_coins = false;
    bool is_any_panel_to_enable = false;
    bool IsUnlockLevels = false;
    bool IsUnlockCarsOrWeapons = false;
    bool IsGetAmmoButton = false;
    bool random_coins_or_not = false;
    int how_much_coins_to_give = 10;
    int random_range_start = 0;
    int random_range_end = 10;
    int num = 0;
    engine::Ref<engine::GameObject> panel_to_enable_for_reward;
    // The label that shows the coins granted (a text on that object).
    engine::Ref<engine::GameObject> coins_text;
    engine::Ref<engine::GameObject> LevelSelection;
    engine::Ref<engine::GameObject> PanelToOffAfterAd_GetAmmo;
    engine::Ref<engine::GameObject> Ads_Obj;
    // The level scene's HUD (InGameGUI), found when a double-coins reward is granted.
    engine::Ref<engine::Component> ingameGUI_script;

    void start() override;
    void on_enable() override;

    void double_coins_pressed();
    void VideoAdCompleted();
    void CompleteMethod(bool completed, std::string advertiser);
    void panel_close_button();
    void Weaponpanel_close_button();
    void OffPanelIfAdGetAmmoNotAvailable();
    void MakeEnemiesAllowAttack() {}

    // The coins the last coin reward granted (what coins_text shows).
    int last_coins_granted = 0;

    const engine::OpTable& operations() const override;

private:
    void hide_when_unservable();
    bool has_kind() const { return is_double_coins || is_any_panel_to_enable || IsUnlockLevels || IsUnlockCarsOrWeapons; }
    bool unlocks_a_level() const { return IsUnlockLevels && !is_double_coins && !is_any_panel_to_enable; }
};

}  // namespace game
