#pragma once
// The scenes, and the scene objects that more than one file of the game creates or finds by
// name. Names are case-sensitive.

#include <string_view>

namespace game::names {

// Scenes. Every change of scene but the start-up scene's goes through the loading panel with
// one of these names.
inline constexpr std::string_view startup_scene = "startup";
inline constexpr std::string_view main_menu_scene = "main_menu";
inline constexpr std::string_view level_scene = "1";
// The armory alone, with its diagnostic screen, under both of its names.
inline constexpr std::string_view weapon_selection_scene = "weapon_selection";
inline constexpr std::string_view test_weapon_selection_scene = "test_weapon_selection";

// Objects, named as their tags are.
inline constexpr std::string_view ads_obj = "ads_obj";
inline constexpr std::string_view MainCamera = "MainCamera";
// The level's controls and view, found by the interface built beside them.
inline constexpr std::string_view PauseButton = "PauseButton";
inline constexpr std::string_view crosshair = "crosshair";

}  // namespace game::names
