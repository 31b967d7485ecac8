#pragma once
// The start-up scene "startup" (the first scene); it hands over to "main_menu"
// (game/scenes/main_menu_scene.hpp).
//
// "startup": "MainCamera"; "ads_obj" (tag "ads_obj", survives scene loads: the advert services
// attach to it in attach_advert_services); "StartupCanvas" with "dialog" (the consent question,
// buttons "yes_consent_1" and "yes_consent_0", bound to yes_consent with 1 and 0) and
// "loading_panel" (the bar "buttonToLoad", the label "PercentageText", the timer); the
// controller "preloadingscene"; "check" with the logo's animator.

#include "engine/game_object.hpp"

namespace game {

// The loading bar's time in seconds.
inline constexpr float startup_load_seconds = 5;

void build_startup_scene();

// Puts the advert manager and the other services on the advert object (advert_object.cpp).
void attach_advert_services(engine::GameObject& ads_obj);

}  // namespace game
