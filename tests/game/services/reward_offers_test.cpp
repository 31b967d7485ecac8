// Every kind of rewarded-video offer: what a video watched to the end grants, what an offer
// does when no video can come, and the menu's reward panel.

#include <set>

#include "engine/ui/build.hpp"
#include "engine/ui/text.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/hud/show_values.hpp"
#include "game/level/GameManager.hpp"
#include "game/services/reward_coins.hpp"
#include "game/services/reward_video_interface.hpp"
#include "sdk/advert_screen.hpp"
#include "services_fixture.hpp"

namespace {

using engine::GameObject;
using game::reward_video_interface;
namespace keys = game::keys;

// The panels and the label are built once per test and shared by every offer in it, so a check on
// one of them only means something if the test knows what state an earlier offer left it in.
struct OfferTest : ServicesFixture {
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;        // the reward panel
    GameObject* selection = nullptr;    // a level selection page
    GameObject* ammo_panel = nullptr;
    engine::Text* label = nullptr;

    // The pointers are null until load() has run the scene's builder, which makes the advert
    // object first and then these; the frame that load() runs afterwards finishes before any offer
    // is created.
    void SetUp() override {
        load([this] {
            canvas = &engine::make_canvas("c");
            panel = &engine::make_panel("reward", *canvas, {0, 0}, {100, 100});
            label = &engine::make_text("coins_text", *panel, {0, 0}, {100, 40}, "");
            // Starts hidden, so that seeing it active after the first grant proves the offer
            // showed it.
            panel->set_active(false);
            selection = &engine::make_panel("levels", *canvas, {0, 0}, {100, 100});
            ammo_panel = &engine::make_panel("ammo", *canvas, {0, 0}, {100, 100});
        });
    }
    // A new offer, set up by `kind` before it is created.
    reward_video_interface& offer(const std::function<void(reward_video_interface&)>& kind) {
        auto& o = engine::create_object("offer", canvas);
        // Inactive before the component is added: the offer decides whether to hide at the moment
        // it is activated, so its kind and panels must be filled in by then. Tests check that
        // decision right after this function returns, without running a frame.
        o.set_active(false);
        auto& r = o.add<reward_video_interface>();
        r.panel_to_enable_for_reward = panel;
        r.coins_text = label->game_object();
        r.LevelSelection = selection;
        r.PanelToOffAfterAd_GetAmmo = ammo_panel;
        // Runs after the shared wiring, so a test can also override any of the fields above.
        kind(r);
        o.set_active(true);
        return r;
    }
    int pref(std::string_view key) { return rt.prefs().get_int(key); }
};

TEST_F(OfferTest, EachKindGrantsItsReward) {
    // Seeds differ from the values expected later, so that each grant shows as a change: 3 becomes
    // 4 here, and the selected weapon goes from 1 to 4.
    rt.prefs().set_int(keys::levels_unlocked, 3);
    rt.prefs().set_int(keys::weapon_sel_1, 1);

    auto& balance = engine::make_text("balance", *canvas, {0, 0}, {100, 40}, "");
    balance.game_object().add<game::show_values>().text = balance;
    auto& coins = offer([](auto& r) { r.is_any_panel_to_enable = true; });
    // Grants are measured as differences, so the test does not depend on the balance a new game
    // starts with.
    int before = pref(keys::total_coins);
    // Called directly, with no advert started. No frame runs before the checks either, so the
    // balance text has to be refreshed within the grant itself.
    coins.VideoAdCompleted();
    EXPECT_EQ(pref(keys::total_coins) - before, 10);
    EXPECT_EQ(label->text, "10");
    EXPECT_EQ(balance.text, std::to_string(pref(keys::total_coins)));  // the balance on screen follows
    EXPECT_TRUE(panel->active_self());
    coins.panel_close_button();
    EXPECT_FALSE(panel->active_self());

    auto& random = offer([](auto& r) {
        r.is_any_panel_to_enable = true;
        r.random_coins_or_not = true;
        r.random_range_start = 5;
        r.random_range_end = 10;
    });
    std::set<int> granted;
    // With five equally likely amounts, the chance that 200 draws miss a given one is 0.8 to the
    // power 200, about 4e-20, so the exact set below can be demanded.
    for (int i = 0; i < 200; ++i) {
        before = pref(keys::total_coins);
        random.VideoAdCompleted();
        granted.insert(pref(keys::total_coins) - before);
        EXPECT_EQ(label->text, std::to_string(pref(keys::total_coins) - before));
    }
    // The end of the range is exclusive: 5 to 10 grants 5 through 9.
    EXPECT_EQ(granted, (std::set<int>{5, 6, 7, 8, 9}));

    // MapSelected is static and another test here sets it to 2, so it is set before the offer is
    // made.
    game::GameManager::MapSelected = 0;
    auto& level = offer([](auto& r) { r.IsUnlockLevels = true; });
    level.VideoAdCompleted();
    EXPECT_EQ(pref(keys::levels_unlocked), 4);
    // The map keeps its own count beside the overall one: one video moves both, here to 2 and 4.
    EXPECT_EQ(pref(keys::levels_unlocked_map(0)), 2);
    EXPECT_FALSE(selection->active_self());
    EXPECT_TRUE(panel->active_self());

    auto& gun = offer([](auto& r) {
        r.IsUnlockCarsOrWeapons = true;
        r.num = 4;
    });
    gun.VideoAdCompleted();
    EXPECT_EQ(pref(game::keys::weapons_unlocked(4)), 1);
    // The unlocked weapon also becomes the selected one.
    EXPECT_EQ(pref(keys::weapon_sel_1), 4);

    // Precedence: a double-coins offer with other flags only doubles (outside a level: nothing).
    auto& doubled = offer([](auto& r) {
        r.is_double_coins = true;
        r.is_any_panel_to_enable = true;
    });
    before = pref(keys::total_coins);
    // Earlier grants may have left the panel showing; hidden by hand, it can only be active below
    // if this offer opened it.
    panel->set_active(false);
    doubled.VideoAdCompleted();
    EXPECT_EQ(pref(keys::total_coins), before);
    EXPECT_FALSE(panel->active_self());
    EXPECT_FALSE(doubled.game_object().active_self());

    // The ammunition offer is not credited here; an offer without a kind ignores its button.
    auto& ammo = offer([](auto& r) { r.IsGetAmmoButton = true; });
    before = pref(keys::total_coins);
    ammo.VideoAdCompleted();
    EXPECT_EQ(pref(keys::total_coins), before);
    auto& none = offer([](auto&) {});
    none.double_coins_pressed();
    EXPECT_TRUE(none.game_object().active_self());
    // A press on a real offer stores its object here until the video ends; this one must leave
    // nothing pending.
    EXPECT_FALSE(manager().DoubleCoinsButtonObj);
}

TEST_F(OfferTest, AdvertsRemovedOrOfflineHideTheOffers) {
    struct Case {
        bool removed, online;
    } cases[] = {{true, true}, {false, false}};
    // Either condition is enough alone: the first case has adverts removed while online, the
    // second has them allowed but no network.
    for (auto& c : cases) {
        rt.prefs().set_int(keys::RemoveAds, c.removed ? 1 : 0);
        rt.app().set_internet_reachability(c.online ? engine::Reachability::via_local_area : engine::Reachability::not_reachable);
        // The kinds are pointers to bool members, so one loop can switch on a single flag of each
        // new offer.
        for (auto kind : {&reward_video_interface::is_double_coins, &reward_video_interface::is_any_panel_to_enable,
                          &reward_video_interface::IsUnlockLevels, &reward_video_interface::IsUnlockCarsOrWeapons}) {
            auto& r = offer([kind](auto& o) { o.*kind = true; });
            EXPECT_FALSE(r.game_object().active_self());
        }
        // Shown again in each case, because the ammunition offer of the previous case has hidden
        // it. That offer differs from the others: it stays visible and turns off its panel
        // instead.
        ammo_panel->set_active(true);
        auto& ammo = offer([](auto& o) { o.IsGetAmmoButton = true; });
        EXPECT_TRUE(ammo.game_object().active_self());
        EXPECT_FALSE(ammo_panel->active_self());
    }
}

TEST_F(OfferTest, PressedWithAVideoPendsUntilWatched) {
    // Runs 1.5 seconds of frames, longer than the 0.1 s start and 0.5 s load delays together, so a
    // video is ready when the button is pressed.
    start_adverts();
    auto& gun = offer([](auto& r) {
        r.IsUnlockCarsOrWeapons = true;
        r.num = 3;
    });
    gun.double_coins_pressed();
    EXPECT_FALSE(gun.game_object().active_self());
    ASSERT_TRUE(sdk::AdvertScreen::instance().showing());
    EXPECT_EQ(manager().DoubleCoinsButtonObj.get(), &gun.game_object());
    sdk::AdvertScreen::instance().complete();  // granted while the offer is hidden
    EXPECT_EQ(pref(game::keys::weapons_unlocked(3)), 1);
    EXPECT_FALSE(manager().DoubleCoinsButtonObj);
}

TEST_F(OfferTest, ALevelUnlockVideoOpensTheNextLockedLevelOfTheMapOnScreen) {
    rt.prefs().set_int(keys::levels_unlocked, 9);
    // All four maps start equal, so an unlock credited to the wrong map shows up in the loop at
    // the end.
    for (int m = 0; m < 4; ++m) rt.prefs().set_int(keys::levels_unlocked_map(m), 3);
    game::GameManager::MapSelected = 2;
    auto& level = offer([](auto& r) { r.IsUnlockLevels = true; });
    level.VideoAdCompleted();
    EXPECT_EQ(pref(keys::levels_unlocked_map(2)), 4);
    EXPECT_EQ(pref(keys::levels_unlocked), 10);
    for (int m : {0, 1, 3}) EXPECT_EQ(pref(keys::levels_unlocked_map(m)), 3) << m;

    // A map with every level open has nothing to unlock: its offer hides, and a video that
    // still completes opens nothing.
    rt.prefs().set_int(keys::levels_unlocked_map(2), 16);
    auto& finished = offer([](auto& r) { r.IsUnlockLevels = true; });
    EXPECT_FALSE(finished.game_object().active_self());
    // Completion is called although the offer is hidden, so the grant has to check the limit for
    // itself: 16 and 10 both stay.
    finished.VideoAdCompleted();
    EXPECT_EQ(pref(keys::levels_unlocked_map(2)), 16);
    EXPECT_EQ(pref(keys::levels_unlocked), 10);
}

TEST_F(OfferTest, MenuRewardPanelStandsInForThePageAndBringsItBack) {
    auto& page = *selection;
    auto& reward = engine::create_object("reward_panel", canvas);
    reward.set_active(false);
    auto& rc = reward.add<game::reward_coins>();
    rc.level_selection_panel = &page;
    rc.main_menu_panel = ammo_panel;  // another page, hidden
    // Leaves the level page as the only one showing, so it is the page the reward panel must hide,
    // remember in prev_panel and show again on OK.
    ammo_panel->set_active(false);
    reward.set_active(true);
    EXPECT_FALSE(page.active_self());
    EXPECT_EQ(rc.prev_panel.get(), &page);
    rc.ok_pressed();
    EXPECT_FALSE(reward.active_self());
    EXPECT_TRUE(page.active_self());
}

}  // namespace
