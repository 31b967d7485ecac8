#pragma once
// The start-up scene's controller: consent on the first launch, the advert services, the
// first-run defaults, and the background load of "main_menu" behind the loading bar.
//
// Order: awake (debug build = testing mode) -> on_enable (volume keys) -> start: consent or
// dialog, ignore_country, first-run defaults, background load with activation held back.
// The loading bar on `loading_panel` (loading_timer) calls now_start() when it is full.

#include <memory>

#include "engine/component.hpp"
#include "engine/scene.hpp"

namespace game {

class preloadingscene : public engine::Component {
public:
    bool can_show_direct_rate_us = false;
    bool can_ignour_country = false;
    bool doNotIncreaseCoins = false;
    bool doNotAlterDateChecker = false;
    engine::Ref<engine::GameObject> ads_obj;
    engine::Ref<engine::GameObject> loading_panel;
    engine::Ref<engine::GameObject> dialog;
    std::shared_ptr<engine::AsyncLoad> asyncOperation;
    int default_coins = 10;

    // Read by the release-date and country check.
    static bool ignore_country;

    // The consent dialog's buttons: non-zero agrees, zero declines.
    void yes_consent(int temp);
    void MakeTestingModeEnable();
    // Lets the held-back load of "main_menu" activate.
    void now_start();
    void start_loading();
    void consent_taken();
    void set_player_prefs();

    void awake() override;
    void on_enable() override;
    void start() override;
    const engine::OpTable& operations() const override;
};

// Calls show() on every show_values display of the loaded scenes (after a balance changed).
void refresh_show_values();

}  // namespace game
