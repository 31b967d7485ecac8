#pragma once
// The main menu scene "main_menu" and the two diagnostic armory scenes "weapon_selection" and
// "test_weapon_selection", built from content/menu.json, content/guns.json and the language
// tables in content/lang/.
//
// Objects (found by these names): "main_menu" (main_menu_1, GameManager1, NativeShare),
// "Language_Changer_Manager", "Main Camera" (play_fx), "menu_music", and the canvas
// "MenuCanvas" with the panels named after main_menu_1's fields: main_menu_panel,
// MapSelection, level_selection_panel (pages LevelPanel_0..3, each with the scroll view
// "level_row_m" whose buttons are LevelButtonPressed_k and LockButtonPressed_k),
// setting_menu_panel, languages_panel, Weapon_Selection (cards gun_n), Weapon_Upgrade_panel
// (upgrade_gun_n with rows clipsize, damage, zoom), store_panel (tag "store"), nec_panel
// (tag "nec"), rate_us_panel, want_to_rate, share_panel, reward_panel and loading_panel.
// Buttons are named after the operation they are bound to (with the argument when there is one:
// MapSelected_2, store_open_0, language_selection_panel_5).
//
// Bad content is refused: the error is logged and the scene holds only a camera and the message
// ("content_error").

namespace game {

void build_main_menu_scene();
// "weapon_selection" and "test_weapon_selection": the armory alone, with the diagnostic screen.
void build_armory_test_scene();

}  // namespace game
