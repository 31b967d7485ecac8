#pragma once
// The pieces the main menu scene is built from, one function per screen panel, with the menu's
// looks. The armory test scenes and the level's store use some of them too.
//
//   main_menu_scene.cpp   the scene, its main panel and prompts; the armory test scenes
//   menu_levels.cpp       map selection, level selection
//   menu_settings.cpp     settings, languages
//   menu_armory.cpp       the armory and the gun upgrades
//   menu_stores.cpp       the consumables store and the coin-pack store
//   menu_pictures.cpp     the pictures taken of the maps, the guns and the jet

#include <string>

#include "engine/game_object.hpp"
#include "game/hud/show_values.hpp"
#include "game/scenes/menu_content.hpp"
#include "game/scenes/ui_kit.hpp"

namespace game {

class loading_text;
class main_menu_1;
class texture_no;

namespace menu_build {

inline constexpr engine::Vec4 menu_page_colour{0.08f, 0.1f, 0.12f, 0.85f};
// Texts sit mostly on the dark panels; the few on light pictures (the coin packs) take dark.
inline constexpr engine::Vec4 menu_text{0.9f, 0.93f, 0.96f, 1};
inline constexpr engine::Vec4 menu_dark_text{0.15f, 0.15f, 0.15f, 1};
// Buttons show the button picture with white captions; captions are translated, except numbers,
// names and symbols.
inline constexpr kit::Look menu_look{.picture = "button", .caption = menu_text, .translated = true};
inline constexpr kit::Look menu_symbol_look{.picture = "button", .caption = menu_text};

// What the panels of a menu scene are wired to. The armory test scenes have no menu controller.
struct Menu {
    main_menu_1* menu = nullptr;
    engine::GameObject* menu_object = nullptr;
    engine::GameObject* canvas = nullptr;
    loading_text* loading = nullptr;
    const content::MenuTables* t = nullptr;
    // The map selection's relay of the chosen map's number (to the level page's map picture).
    texture_no* map_relay = nullptr;
};

// An icon "<name>_icon" and the count `name` beside it, kept up to date.
show_values& value_display(std::string name, engine::GameObject& parent, engine::Vec2 pos, value_type type, std::string icon);
// A button that shows `show` and hides `hide` (menu_switch).
engine::Button& switch_button(std::string name, engine::GameObject& parent, engine::Vec2 pos, engine::Vec2 size, std::string caption,
                   engine::GameObject& show, engine::GameObject& hide);

// menu_levels.cpp
void build_map_selection(Menu& m, engine::GameObject& p);
void build_level_selection(Menu& m, engine::GameObject& p);
// menu_settings.cpp
void build_settings(Menu& m, engine::GameObject& p);
void build_languages(Menu& m, engine::GameObject& p);
// menu_armory.cpp. `back` is the panel the armory returns to; with `reward_panel` each locked
// gun also offers itself for a video.
void build_armory(engine::GameObject& p, const content::MenuTables& t, engine::GameObject* nec, engine::GameObject* loading,
                  engine::GameObject* back, engine::GameObject* upgrade, engine::GameObject* reward_panel = nullptr);
void build_upgrades(engine::GameObject& p, const content::MenuTables& t, engine::GameObject* armory_panel);
// menu_pictures.cpp: the pictures the window takes of the maps, the guns and the jet.
void build_picture_stages(const content::MenuTables& t);
// menu_stores.cpp
void build_store(Menu& m, engine::GameObject& p, engine::GameObject& nec, engine::GameObject* loading);
void build_coin_store(Menu& m, engine::GameObject& p);

}  // namespace menu_build
}  // namespace game
