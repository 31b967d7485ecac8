#pragma once
// The level scene's interface controller: health, timer, kill counter and consumable counts on
// screen, the level's buttons (pause, resume, restart, home, next, auto-shoot, air strike, medic
// kit, store, rating, sharing), the pause and level-end adverts, and the results sequence when
// the level controller reports the end of the level.
//
// It sits on the "GameManager" object beside the level controller, which calls its
// "game_is_ended" and "offui". Buttons are bound to the operations of the same names. The level
// end runs once per level: a second report only rewrites "Playing_first_time".
//
// The in-level controls (pause, resume, air strike, medic kit, auto-shoot, more coins) act only
// while the level is in play, from START to its end. Resume brings back the in-play panel and
// the auto-shoot setting in force before the pause.
//
// Results (calculate_scores) wait in real time, so they run on while the game is paused:
// 1 s, then the tutorial marks, the level-end advert, the reward 5 x vehicles + r x kills +
// 10 x helicopters + 5 x head shots (r drawn from 20..24) plus 5 x level + 20 for the map's
// newest level (game/core/level_progress.hpp); a loss shows the failure panel and credits
// nothing; a win credits the reward, opens the next level of the map (and, after its last,
// the next map), plays a good-job clip, and 1.5 s later counts the won
// level (armour +10 % on every sixth), shows the success panel and may ask for a rating.

#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/component.hpp"
#include "engine/routine.hpp"
#include "engine/ui/texture.hpp"
#include "game/core/INTERSTITIALTYPE.hpp"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace game {

class GameManager;
class EnemyWaveSystem;
class game_starter;
class MakeCrossHairRed;
class store_item_controller;

class InGameGUI : public engine::Component {
public:
    // --- process-wide ---
    static int rate_us_iterator;
    static bool agent_arrive_or_not;
    static bool IsGiftShown;

    // --- per level ---
    int Mode = 0;  // 0 playing, 1 paused, 2 level ended
    bool is_game_ended = false;
    bool game_status = false;
    int player_health = 100;
    int shield_value = 0;
    int level_no = 0;
    int total_air_strikes = 0, total_medic_packs = 0, total_shields = 0;
    int last_saved_missile_count = 0;
    int rocket_remaining = 0;
    bool can_fire = false;
    bool Active = false;
    float time_remain = 0;
    bool share_bonus_taken = false;  // the share reward of this level has been credited
    // Results.
    int soldier_killed = 0, head_shot_count = 0, infantry_units_killed = 0, heli_destroyed = 0, total_coins = 0;

    // --- found at run time ---
    engine::Ref<store_item_controller> store_controller;
    engine::Ref<GameManager> manager_script;
    engine::Ref<engine::GameObject> ads_obj;
    engine::Ref<engine::GameObject> Radar;

    // --- scene references ---
    engine::Ref<engine::GameObject> ingame_penel, pause_panel, level_success_panel, level_fail_panel, store_panel,
        reward_panel, not_enough_panel, rate_us_panel, want_to_rate, share_us_panel, share_added_coins, doubled_panel,
        scrath_panel, loading_obj;
    engine::Ref<engine::GameObject> GamePlayCanvas, GamePLayUiCanvas;
    engine::Ref<engine::Text> health_value_count, enemies_killed_count, head_shot_count_text, air_strike_count,
        medi_kit_count, time_remain_text, double_coins_text, game_end_total_coins, game_end_enimies_killed_count;
    engine::Ref<engine::Image> health_image, AutoShootImage;
    engine::Sprite OnAutoShootSprite, OffAutoShootSprite;
    engine::Ref<MakeCrossHairRed> AutoSHootScript;
    engine::Ref<EnemyWaveSystem> WaveSystem;
    engine::Ref<game_starter> StarterScript;
    engine::Ref<engine::GameObject> Weapons;
    std::vector<engine::Ref<engine::GameObject>> GiftWeaponPanel;  // index = level number
    std::vector<engine::Clip> GoodJobVocals;

    // --- buttons ---
    void paused_btn_pressed();
    void resume_pressed();
    void restart_btn_pressed();
    void home_btn_pressed();
    void next_button_pressed();
    void AutoShootButtonPressed();
    void air_strike_pressed();
    void medi_kit_pressed();
    void buy_button_pressed();
    void coins_add_pressed();
    void close_reward_panel();
    void rate_us_pressed();
    void yes_or_no(int temp);
    void share_game();
    void simple_share();
    // The results' share button: offers the share reward ("share_us_panel") until it has been
    // taken in this level, then shares without it.
    void share_offer_pressed();
    void share_close_btn();
    void ok_pressed_doubled();
    void ok_pressed_share_added_coins();
    void open_more_games();
    void remove_ads();
    void GiftOkPressed(engine::GameObject* PrObj);
    void open_fb_link() {}
    void bullet_fired() {}

    // --- called by other components ---
    void game_is_ended(bool status);
    void offui();
    void set_items_gui_values(int air_strike_value, int medic_pack_value, int shield_count_value);
    void health_changes(int overall_damage);
    // The player's health in percent of the full health, shown rounded to a whole number.
    void show_health_percent(float percent);
    void update_soldier_killed();
    void update_time_gui();
    void refresh_values();
    void check_for_rockets();
    void start_play();
    void permit_to_fire();
    void success_effect_completed();
    void make_game_end_mode() { Mode = 2; }
    void show_ad_without_date_checker(INTERSTITIALTYPE Pr_InitType);
    void show_ad_with_date_checker(INTERSTITIALTYPE Pr_InitType);
    void oprn_rate_check();
    void check_is_heyzap_avail();

    // --- results ---
    engine::Routine calculate_scores();
    void reward_video_add_coins();
    void share_add_coins();

    void awake() override;
    void start() override;
    const engine::OpTable& operations() const override;

    // From the start button to the level's end, unpaused or paused: the in-level controls act
    // only then.
    bool in_play() const;

    // The timer's text for a time left: whole seconds left, rounded up, as mm:ss ("00:00" only
    // when the time is up).
    static std::string format_time(float seconds);

private:
    engine::Routine permit_to_fire_routine();
    void set_auto_shoot_allowed(bool allowed);
    void show_auto_shoot_sprite();
    void open_store_over(const engine::Ref<engine::GameObject>& panel);
};

}  // namespace game
