#pragma once
// The translation keys of the texts that code puts together (Language_Changer_Manager::translated),
// in one place: "{0}" stands for the value put in. made_in_code() lists them all; a test holds
// every language table to having each.

#include <array>
#include <string_view>

namespace game::text_keys {

// The level buttons and the level's start panel.
inline constexpr std::string_view level_number = "LEVEL {0}";
inline constexpr std::string_view training = "TRAINING";
inline constexpr std::string_view waves_of_enemies = "{0} waves of enemies";
inline constexpr std::string_view one_wave_of_enemies = "{0} wave of enemies";
inline constexpr std::string_view training_objective = "Learn to move, shoot and scope";
// An upgrade row at its top level.
inline constexpr std::string_view upgraded = "UPGRADED";
// The coin balance of the immediate-mode stores.
inline constexpr std::string_view coins_balance = "COINS {0}";

// The tutorial's hints for touch-only controls while keys or a controller play: "{0}" is the
// keys or buttons.
inline constexpr std::string_view move_with = "MOVE WITH {0}";
inline constexpr std::string_view shoot_with = "SHOOT WITH {0}";
inline constexpr std::string_view aim_with = "AIM WITH {0}";
inline constexpr std::string_view change_gun_with = "CHANGE YOUR GUN WITH {0}";
inline constexpr std::string_view press_for_sniper = "PRESS {0} FOR THE SNIPER RIFLE";
inline constexpr std::string_view switch_weapons_with = "SWITCH WEAPONS WITH {0}";

inline constexpr std::array made_in_code{level_number,     training,        waves_of_enemies, one_wave_of_enemies,
                                         training_objective, upgraded,      coins_balance,    move_with,
                                         shoot_with,       aim_with,        change_gun_with,  press_for_sniper,
                                         switch_weapons_with};

}  // namespace game::text_keys
