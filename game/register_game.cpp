/*
 * Gathers the game's scenes, commands, named values and desktop installer into one
 * engine::Registrations. register_game() only fills the object it is given and needs no runtime,
 * while install_game() creates a temporary one, fills it and installs it at once. The bound values
 * are static fields, so there is one copy of each per process, not one per runtime.
 */
#include "game/register_game.hpp"

#include "engine/registrations.hpp"
#include "game/core/GameManager1.hpp"
#include "game/core/desktop_settings.hpp"
#include "game/core/preloadingscene.hpp"
#include "game/frontend/main_menu_1.hpp"
#include "game/hud/InGameGUI.hpp"
#include "game/hud/hud_commands.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/level_commands.hpp"
#include "game/scenes/register_scenes.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/Custom_Interstitial.hpp"
#include "game/services/Get_Data_From_Server.hpp"
#include "game/services/local_date.hpp"
#include "game/services/read_date.hpp"
#include "game/services/read_date_starter.hpp"
#include "game/services/scenario_commands.hpp"

namespace game {

namespace {
// The static fields scripts read and set ("value set GameManager.level_no 3"), by class.
void bind_game_values(engine::Registrations& parts) {
    // The strings are the names scripts use and are independent of the C++ identifiers. Renaming a
    // field does not rename it for scripts, and changing a string breaks the scripts that use the
    // old name.
    parts.bind_value("GameManager1.isMusicMute", GameManager1::isMusicMute);
    parts.bind_value("GameManager1.isSoundMute", GameManager1::isSoundMute);
    parts.bind_value("GameManager1.music_volume", GameManager1::music_volume);
    parts.bind_value("GameManager1.sound_volume", GameManager1::sound_volume);
    parts.bind_value("GameManager1.PLayerSen", GameManager1::PLayerSen);
    parts.bind_value("GameManager1.make_weapon_selection", GameManager1::make_weapon_selection);
    parts.bind_value("preloadingscene.ignore_country", preloadingscene::ignore_country);
    parts.bind_value("main_menu_1.mission_no", main_menu_1::mission_no);
    parts.bind_value("InGameGUI.rate_us_iterator", InGameGUI::rate_us_iterator);
    parts.bind_value("InGameGUI.IsGiftShown", InGameGUI::IsGiftShown);
    // GameManager and GameManager1 are separate classes, so the prefix decides which one a script
    // reaches.
    parts.bind_value("GameManager.weapon_upgrade_no", GameManager::weapon_upgrade_no);
    parts.bind_value("GameManager.level_no", GameManager::level_no);
    parts.bind_value("GameManager.humvee_destroyed", GameManager::humvee_destroyed);
    parts.bind_value("GameManager.heli_destroyed", GameManager::heli_destroyed);
    parts.bind_value("GameManager.soldier_killed", GameManager::soldier_killed);
    parts.bind_value("GameManager.waves_completed", GameManager::waves_completed);
    parts.bind_value("GameManager.head_shot_count", GameManager::head_shot_count);
    parts.bind_value("GameManager.game_end_bool", GameManager::game_end_bool);
    parts.bind_value("GameManager.MapSelected", GameManager::MapSelected);
    parts.bind_value("GameManager.PlayerSpeed", GameManager::PlayerSpeed);
    parts.bind_value("AdManager.IsBannerOnScreen", AdManager::IsBannerOnScreen);
    parts.bind_value("Custom_Interstitial.custom_ins_started", Custom_Interstitial::custom_ins_started);
    parts.bind_value("Get_Data_From_Server.inst_counter", Get_Data_From_Server::inst_counter);
    parts.bind_value("read_date.MyAdSettingValue", read_date::MyAdSettingValue);
    // This value goes through a getter and a setter instead of a bound field, so that input can be
    // refused. The kind is tested before as_string() is called: a number such as 20240101 yields
    // false without reaching pin_today(), while a string yields whatever pin_today() answers.
    parts.bind_value("read_date_starter.dev_release", read_date_starter::dev_release);
    // Today's date as the weekday and release rules see it, written YYYY-MM-DD; "" follows the clock.
    parts.add_value("services.today",
                    {[] { return engine::Value(pinned_today()); },
                     [](const engine::Value& v) { return v.kind() == engine::ValueKind::string && pin_today(v.as_string()); }});
}
}  // namespace

void register_game(engine::Registrations& parts) {
    register_scenes(parts);
    add_level_commands(parts);
    add_hud_commands(parts);
    add_service_commands(parts);
    bind_game_values(parts);
    // The function is handed over, not called: no runtime is available at this point.
    parts.add_installer(desktop::install);
}

// The registrations are local and gone when this returns. A caller that needs them afterwards, for
// instance to compile scripts against their commands, has to keep its own object and call
// register_game() and install() itself.
void install_game(engine::Runtime& runtime) {
    engine::Registrations parts;
    register_game(parts);
    parts.install(runtime);
}

}  // namespace game
