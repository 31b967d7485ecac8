#pragma once
// The main menu's controller: switches the menu's panels, starts a level through the loading
// screen, toggles music and sound, opens the stores over the panel in view, and asks the advert
// object (tag "ads_obj") for interstitials and the advert-removal purchase. Button actions end
// with "Click" to the main camera unless noted.

#include <string>
#include <vector>

#include "engine/component.hpp"

namespace game {

class LevelUnlockedHandler;
class NativeShare;

class main_menu_1 : public engine::Component {
public:
    using Obj = engine::Ref<engine::GameObject>;
    Obj Maintut, Leveltut, Missiontut;
    bool isMusicMute = false;
    bool isSoundMute = false;
    Obj main_menu_panel, setting_menu_panel, level_selection_panel, Weapon_Selection, Weapon_Upgrade_panel,
        languages_panel, store_panel, nec_panel, rate_us_panel, share_panel, want_to_rate, reward_panel, MapSelection,
        loading_panel;
    std::vector<Obj> LevelPanels;
    int level_no = 0;
    int levels_unlocked = 1;
    Obj ads_obj;
    Obj MyScroller;
    static int mission_no;

    // The link buttons open the shared link holder's links (game/services/links.hpp).
    engine::Ref<NativeShare> share;

    void play_btn_presssed();
    void MapSelected(int i);
    void LevelButtonPressed(LevelUnlockedHandler* PrButton);
    void level_btn_pressed(int level_no_pressed);
    void LockButtonPressed();
    void back_of_level_selection_pressed();
    void back_of_Map_selection_pressed();
    void setting_btn_pressed();
    void back_of_setting_pressed();
    void music_clicked(engine::GameObject* button_clicked);
    void sound_clicked(engine::GameObject* sound_btnClicked);
    void language_change();
    void language_selection_panel(int lang_id);
    void language_has_been_changed();
    void store_open(int i);
    void nec_open();
    void close_reward_panel();
    void more_game_pressed();
    void open_more_games1();
    void rate_us_btn_pressed();
    void privacy_btn();
    void share_game();
    void exit();
    void show_pop_up();
    void yes_or_no(int temp);
    void share_close_main_menu_pressed();
    void remove_ads();
    void fb_btn();
    void show_ad_with_date_checker(int Pr_InitType);
    void show_ad_without_date_checker(int Pr_InitType);

    void awake() override;
    const engine::OpTable& operations() const override;

private:
    void open_over(engine::GameObject* store, std::string_view store_tag, std::initializer_list<Obj*> panels);
};

}  // namespace game
