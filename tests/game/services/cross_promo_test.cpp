// The publisher's own adverts as the scenes place them: the interstitial and its real-time close
// countdown, the banner strips with their panel handlers, the icon advert, the more-games and
// fixed-game buttons, and the shared link holder.

#include <set>

#include "engine/ui/build.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/check.hpp"
#include "game/scenes/promo_parts.hpp"
#include "game/services/BannerHandlerScript.hpp"
#include "game/services/BannerManager.hpp"
#include "game/services/Custom_Interstitial.hpp"
#include "game/services/Get_Data_From_Server.hpp"
#include "game/services/Top_new_games.hpp"
#include "game/services/custom_banner_timer.hpp"
#include "game/services/links.hpp"
#include "game/services/native_icon_ad.hpp"
#include "game/services/open_adv_games.hpp"
#include "game/services/read_date.hpp"
#include "game/services/store_links.hpp"
#include "game/services/timer_counter.hpp"
#include "sdk/advert_network.hpp"
#include "services_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Ref;
using game::AdManager;
using game::BANNERTYPE;
namespace keys = game::keys;

// Builds small scenes with the game's own builders, switches panels and adverts on and off, and
// checks what is visible, which links are opened and which shared flags change. The interstitial
// and the strip draw a numbered slot, pass over slots that link to this game, and take picture and
// link from the same slot; own_link() gives the link to compare with. Downloads are placed in
// Get_Data_From_Server before those two start, since they take them over then. The network banner
// and the strip take turns on screen, which AdManager::IsBannerOnScreen reports. Opened links
// collect in one list that grows during a test.
std::string own_link() { return game::store_link(engine::app().identifier()); }

struct CrossPromoTest : ServicesFixture {
    GameObject* canvas = nullptr;
    std::string label(GameObject& o) { return o.get<engine::Text>()->text; }
    // False for an empty reference and for an object whose parent is hidden, so hiding a panel
    // counts as hiding everything on it.
    bool shown(const Ref<GameObject>& o) { return o && o->active_in_hierarchy(); }
};

// --- the interstitial and its countdown ---

struct InterstitialTest : CrossPromoTest {
    game::Custom_Interstitial* inst = nullptr;
    std::array<Ref<GameObject>, 6> panels;  // a level scene's six panels when `in_level`

    // Builds the promotion with or without a level around it. The panels are made first because
    // build_promo_interstitial takes them; outside a level the six references stay empty and
    // IsInGame comes out false.
    void build(bool in_level) {
        load([this, in_level] {
            canvas = &engine::make_canvas("c");
            if (in_level) {
                const char* names[] = {"start_panel", "pause_panel", "level_success_panel",
                                       "level_fail_panel", "store_panel", "rate_us_panel"};
                for (std::size_t i = 0; i < 6; ++i) {
                    GameObject& p = engine::make_panel(names[i], *canvas, {0, 0}, {1280, 720});
                    game::banner_on(p, BANNERTYPE::InGameBanner);
                    p.set_active(i == 0);  // the start panel shows when the level begins
                    panels[i] = p;
                }
            }
            inst = &game::build_promo_interstitial(*canvas, panels);
        });
    }
    GameObject& picture() { return inst->inst_bg->game_object(); }
    GameObject& countdown() { return *inst->TimerImageObj; }
};

TEST_F(InterstitialTest, CountdownRunsOnRealTimeThenUncoversTheCloseButtonAndStartsAgain) {
    build(false);
    rt.time().set_time_scale(0);  // a paused game does not stop it
    for (int round = 0; round < 2; ++round) {
        inst->Show_Custom_Interstitial();
        ASSERT_TRUE(picture().active_self());
        ASSERT_TRUE(countdown().active_in_hierarchy());
        std::vector<std::string> seen;
        double start = rt.time().real_time(), ended = 0;
        // The cap of 600 frames makes a countdown that never hides itself fail the checks below
        // instead of looping for ever.
        for (int f = 0; f < 600 && countdown().active_in_hierarchy(); ++f) {
            frames(1);
            const std::string t = label(*countdown().transform().find("counter_text"));
            // Stores the label only when it changes, so a skipped number would break the
            // comparison. The label is read after the frame has run, so the last text is caught
            // even if that frame hid the countdown.
            if (seen.empty() || seen.back() != t) seen.push_back(t);
            ended = rt.time().real_time();
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
        EXPECT_NEAR(ended - start, 5.0, 0.05);
        EXPECT_FALSE(countdown().active_self());
        EXPECT_TRUE(picture().active_self());  // the advert stays until it is closed
        // The full length is back in place once the countdown has ended, which lets the second
        // round count from 5 again.
        EXPECT_EQ(countdown().get<game::timer_counter>()->total_time, 5);
        inst->UI_Close_btn();
        EXPECT_FALSE(picture().active_self());
        EXPECT_FALSE(game::Custom_Interstitial::custom_ins_started);
    }
    // Closed half-way, it starts from the full length next time.
    inst->Show_Custom_Interstitial();
    seconds(2.5);
    // open_game closes the advert just as the close button does, here with about half of the 5
    // seconds left. Without a reset the next label would be below 5.
    inst->open_game();
    inst->Show_Custom_Interstitial();
    frames(1);
    EXPECT_EQ(label(*countdown().transform().find("counter_text")), "5");
}

TEST_F(InterstitialTest, NeverPromotesThisGameAndShowsNothingWhenEveryPromotionIsThisGame) {
    build(false);
    // Slots run from 1 to 5. With four of them linking to this game, slot 4 is the only one a draw
    // may settle on, and the picture must follow the same number: promo_inst_4.
    for (std::size_t k = 1; k <= 5; ++k) inst->links[k] = own_link();
    inst->links[4] = "https://store.example/other";
    for (int i = 0; i < 40; ++i) {
        inst->Show_Custom_Interstitial();
        ASSERT_EQ(inst->SelectedLink, "https://store.example/other");
        EXPECT_EQ(inst->inst_bg->sprite, engine::Sprite("promo_inst_4"));
        inst->UI_Close_btn();
    }
    inst->links[4] = own_link();
    // Cleared so that an empty link afterwards proves that nothing was selected, not merely that
    // an old choice was kept.
    inst->SelectedLink.clear();
    inst->Show_Custom_Interstitial();  // must end: there is nothing else to draw
    EXPECT_FALSE(picture().active_self());
    EXPECT_FALSE(game::Custom_Interstitial::custom_ins_started);
    EXPECT_TRUE(inst->SelectedLink.empty());
    EXPECT_TRUE(rt.log().contains("every promotion is this game"));
}

TEST_F(InterstitialTest, ServedByTheAdvertManagerWhileEnabledAndOpensTheGame) {
    build(false);
    // The built-in promotions are store links of the packages in content.
    for (std::size_t k = 1; k <= 5; ++k) EXPECT_EQ(inst->links[k].rfind(game::content_link("store_app_page"), 0), 0u);
    game::read_date::MyAdSettingValue = 2;  // neither service started: the chain ends at "Server"
    // This covers the whole path from the manager through its static event to the advert's
    // listener. With both services empty and the setting at 2, the event is raised and ServerAds
    // goes to 1.
    manager().ShowInterstitial(game::INTERSTITIALTYPE::PauseInterstitial, false);
    ASSERT_TRUE(picture().active_self());
    EXPECT_TRUE(game::Custom_Interstitial::custom_ins_started);
    EXPECT_TRUE(game::check::custom_ins_started());
    EXPECT_EQ(rt.prefs().get_int(keys::ServerAds), 1);
    const std::string link = inst->SelectedLink;
    inst->open_game();
    EXPECT_EQ(rt.app().opened_urls().back(), link);
    EXPECT_FALSE(picture().active_self());
    EXPECT_FALSE(game::check::custom_ins_started());
    inst->Show_Custom_Interstitial();
    inst->open_privacy();
    EXPECT_EQ(rt.app().opened_urls().back(), game::content_link("advert_network_privacy"));
    EXPECT_FALSE(game::Custom_Interstitial::custom_ins_started);

    // Disabled, it no longer listens.
    inst->game_object().set_active(false);
    // The manager counts the request whether or not anyone listens: ServerAds reaches 2 although
    // no picture appears.
    manager().ShowInterstitial(game::INTERSTITIALTYPE::PauseInterstitial, false);
    EXPECT_FALSE(picture().active_self());
    EXPECT_EQ(rt.prefs().get_int(keys::ServerAds), 2);
    // Without internet a raised request closes it instead.
    inst->game_object().set_active(true);
    rt.app().set_internet_reachability(engine::Reachability::not_reachable);
    // Raised directly, since the manager refuses placements without internet and would not reach
    // the event.
    AdManager::On_Show_Custom_Interstitial.raise();
    EXPECT_FALSE(picture().active_self());
}

TEST_F(InterstitialTest, DownloadedPromotionsReplaceTheFirstTwoSlots) {
    // Here the promotion is built by hand after load(), so that the download is in place before it
    // starts.
    load();
    auto& s = *ads->get<game::Get_Data_From_Server>();
    // This local hides the fixture's picture() function until it is last needed in this test. An
    // image of 4 by 4 pixels at four bytes each takes the 64 bytes assigned below.
    auto picture = std::make_shared<sdk::DecodedImage>();
    picture->width = picture->height = 4;
    picture->rgba.assign(64, 255);
    s.Selected_Inst_images[2] = picture;
    s.Selected_inst_links[2] = "https://store.example/fresh";
    inst = &game::build_promo_interstitial(engine::make_canvas("c"));
    frames(1);
    EXPECT_EQ(inst->links[2], "https://store.example/fresh");
    ASSERT_TRUE(inst->inst_images[2].texture);
    EXPECT_EQ(inst->inst_images[2].texture->width, 4);
    EXPECT_EQ(inst->inst_images[1], engine::Sprite("promo_inst_1"));
    EXPECT_FALSE(inst->IsInGame);
}

TEST_F(InterstitialTest, ClosingInALevelGivesTheShowingPanelItsBannerBack) {
    build(true);
    start_adverts();
    manager().ShowBannerInGame(game::BANNERPOSITION::Default);  // asks the network for its banner
    seconds(1);
    ASSERT_TRUE(network().BannerBool);
    EXPECT_TRUE(inst->IsInGame);
    // The order matters. A panel's handler hides the banner when the panel goes, so the old panel
    // is switched off first and the pause panel's handler has the last word.
    panels[0]->set_active(false);
    panels[1]->set_active(true);  // paused
    EXPECT_TRUE(AdManager::IsBannerOnScreen);
    inst->Show_Custom_Interstitial();
    EXPECT_FALSE(AdManager::IsBannerOnScreen);  // the interstitial owns the screen
    inst->UI_Close_btn();
    EXPECT_TRUE(AdManager::IsBannerOnScreen);  // the pause panel's handler ran again
    EXPECT_TRUE(sdk::AdvertNetwork::instance().banner_showing());
    // With no panel showing, closing only hides the banner.
    panels[1]->set_active(false);
    // Hiding the pause panel took the banner away, so it is shown again by hand before the advert
    // opens.
    manager().ShowBannerInGame(game::BANNERPOSITION::Default);
    inst->Show_Custom_Interstitial();
    inst->UI_Close_btn();
    EXPECT_FALSE(AdManager::IsBannerOnScreen);
}

// --- banners and their panel handlers ---

struct BannerTest : CrossPromoTest {
    GameObject* pause = nullptr;
    game::custom_banner_timer* banner = nullptr;
    game::BannerHandlerScript* handler = nullptr;

    // Leaves the panel hidden, so a test can set preferences, connection or downloads before the
    // first activation runs the handler. The strip is reached through the handler's own reference
    // to it.
    void build(BANNERTYPE type) {
        load([this, type] {
            canvas = &engine::make_canvas("c");
            pause = &engine::make_panel("pause_panel", *canvas, {0, 0}, {1280, 720});
            handler = &game::banner_on(*pause, type);
            banner = handler->banner_script.get();
            pause->set_active(false);
        });
    }
    bool strip() { return shown(banner->banner_obj); }
    // Frames until the strip is `on`, at most `limit`; -1 when it never is.
    int frames_until(bool on, int limit) {
        for (int f = 1; f <= limit; ++f) {
            frames(1);
            if (strip() == on) return f;
        }
        return -1;
    }
};

// The two banners share one band: while the network banner is on screen the publisher's strip
// stays away, from the first frame of the panel on; it comes back within 40 frames of the
// network banner going.
TEST_F(BannerTest, NetworkBannerOnScreenKeepsThePublishersStripAway) {
    build(BANNERTYPE::InGameBanner);
    start_adverts();
    manager().ShowBannerInGame(game::BANNERPOSITION::Default);
    seconds(1);
    ASSERT_TRUE(network().BannerBool);
    // The banner is now loaded but hidden, so the panel's handler can show it at once on
    // activation without waiting for a load.
    manager().HideBanner();
    rt.time().set_time_scale(0);  // paused
    pause->set_active(true);
    EXPECT_TRUE(AdManager::IsBannerOnScreen);
    EXPECT_TRUE(sdk::AdvertNetwork::instance().banner_showing());
    EXPECT_FALSE(strip()) << "the strip's own start does not bring it over the network banner";
    for (int round = 0; round < 2; ++round) {
        // Eighty frames are twice the 40 within which the strip returns once the network banner
        // has gone, so a strip that was merely late would show up here.
        for (int f = 0; f < 80; ++f) {
            frames(1);
            ASSERT_FALSE(strip()) << "round " << round << ", frame " << f;
        }
        manager().HideBanner();
        int back = frames_until(true, 40);
        EXPECT_GE(back, 0) << "round " << round;
        // The strip is checked with no frame in between: it has to go during the call itself.
        manager().ShowBannerInGame(game::BANNERPOSITION::Default);
        EXPECT_FALSE(strip()) << "gone as the network banner comes, round " << round;
    }
    // The panel hidden: its handler hides the network banner.
    pause->set_active(false);
    EXPECT_FALSE(AdManager::IsBannerOnScreen);
}

TEST_F(BannerTest, RemovedAdvertsNeverShowTheStrip) {
    build(BANNERTYPE::DefaultBanner);
    rt.prefs().set_int(keys::RemoveAds, 1);
    pause->set_active(true);
    for (int f = 0; f < 120; ++f) {
        if (f == 60) {
            // Half-way through, the strip is asked for by hand in two ways, through its button and
            // through the manager's event. The remaining 60 frames show that neither brings it up
            // later.
            banner->on_btn_banner();
            AdManager::On_Show_Custom_Banner.raise();
        }
        frames(1);
        ASSERT_FALSE(strip()) << "frame " << f;
    }
}

TEST_F(BannerTest, RotatesEverySixSecondsOfGameTimeAndNeverPromotesThisGame) {
    build(BANNERTYPE::DefaultBanner);
    pause->set_active(true);  // DefaultBanner: ShowBanner raises the publisher's banner
    frames(1);
    ASSERT_TRUE(strip());
    ASSERT_EQ(banner->games_links[4], own_link());  // the built-in list names this game too
    std::set<int> drawn;
    int changes = 0, last = banner->rand;
    for (int turn = 0; turn < 80; ++turn) {
        // Slot 4 links to this game in the built-in list, so a draw must pass over it. The checks
        // that follow tie the name and icon on screen to the drawn number, which also picks the
        // link.
        ASSERT_NE(banner->rand, 4);
        const auto k = static_cast<std::size_t>(banner->rand);
        EXPECT_EQ(banner->game_name->text, banner->game_names[k]);
        EXPECT_EQ(banner->icon->sprite, engine::Sprite("promo_icon_" + std::to_string(k)));
        drawn.insert(banner->rand);
        seconds(6);
        changes += banner->rand != last;
        last = banner->rand;
    }
    EXPECT_GE(drawn.size(), 12u);
    // At least 64 of the 80 turns must bring a different slot, which leaves room for 16 repeats. A
    // rotation at half speed would give about 40 changes and fail.
    EXPECT_GE(changes, 64);  // a draw may repeat the slot on screen
    banner->open_link();
    EXPECT_EQ(rt.app().opened_urls().back(), banner->games_links[static_cast<std::size_t>(banner->rand)]);
    // Paused, the strip stands still.
    rt.time().set_time_scale(0);
    const std::string name = banner->game_name->text;
    seconds(30);
    EXPECT_EQ(banner->game_name->text, name);
    rt.time().set_time_scale(1);
    // Every slot this game: the strip hides instead of drawing for ever.
    banner->close_btn_banner();
    for (auto& l : banner->games_links) l = own_link();
    banner->on_btn_banner();
    frames(1);
    EXPECT_FALSE(strip());
    EXPECT_FALSE(banner->Called);
}

TEST_F(BannerTest, NoInternetOrAHidingHandlerCloseTheStrip) {
    build(BANNERTYPE::DefaultBanner);
    rt.app().set_internet_reachability(engine::Reachability::not_reachable);
    pause->set_active(true);
    frames(2);
    EXPECT_FALSE(strip());
    rt.app().set_internet_reachability(engine::Reachability::via_local_area);
    pause->set_active(false);
    // A handler that hides banners takes the strip away for good.
    handler->MyBannerOption = game::BANNEROPTION::HideBanner;
    pause->set_active(true);
    // The handler lowers this flag, after which the strip's own button no longer opens it.
    EXPECT_FALSE(banner->CanShowCustomBanner);
    banner->on_btn_banner();
    EXPECT_FALSE(strip());
}

TEST_F(BannerTest, DownloadedIconsReplaceTheirSlots) {
    build(BANNERTYPE::DefaultBanner);
    auto& s = *ads->get<game::Get_Data_From_Server>();
    auto sheet = std::make_shared<sdk::DecodedImage>();
    sheet->width = sheet->height = 512;
    sheet->rgba.assign(512 * 512 * 4, 200);
    // The tile is 128 by 128, placed 256 from the left and 0 from the top of a sheet 512 high. Its
    // lower edge is at 512 - 0 - 128 = 384, hence the region's origin of 256, 384.
    s.native_images[3] = {sheet, 256, 0, 128, 128};
    s.native_names[3] = "Fresh Game";
    s.native_links[3] = "https://store.example/fresh";
    pause->set_active(true);
    EXPECT_EQ(banner->game_names[3], "Fresh Game");
    EXPECT_EQ(banner->games_links[3], "https://store.example/fresh");
    ASSERT_TRUE(banner->game_images[3].texture);
    // Tile regions count from the bottom left of the sheet.
    EXPECT_EQ(banner->game_images[3].region, engine::Rect::from_size({256, 384}, {128, 128}));
    EXPECT_EQ(banner->game_images[2], engine::Sprite("promo_icon_2"));
}

// --- the icon advert, the buttons and the links ---

TEST_F(CrossPromoTest, IconAdvertRotatesEveryThreeSecondsAndStopsOnASlotWithoutAnIcon) {
    game::native_icon_ad* ad = nullptr;
    game::read_date::MyAdSettingValue = 1;  // an advert item: hidden at 0
    load([&] { ad = &game::build_icon_ad(engine::make_canvas("c"), {0, 0}); });
    std::set<int> drawn;
    for (int i = 0; i < 60; ++i) {
        const auto k = static_cast<std::size_t>(ad->rand);
        ASSERT_GE(ad->rand, 1);
        EXPECT_EQ(ad->game_name->text, ad->game_names[k]);
        drawn.insert(ad->rand);
        seconds(3);
    }
    EXPECT_GE(drawn.size(), 10u);
    ad->open_link();
    EXPECT_EQ(rt.app().opened_urls().back(), ad->games_links[static_cast<std::size_t>(ad->rand)]);
    ad->open_sponsored_link();
    EXPECT_EQ(rt.app().opened_urls().back(), game::content_link("advert_network_privacy"));
    // Slots without icons: the rotation stops at the first such draw.
    for (auto& image : ad->game_images) image = {};
    const std::string name = ad->game_name->text;
    // Twenty seconds hold six turns of three seconds. The name stays because a draw without an
    // icon ends the rotation before the text is changed.
    seconds(20);
    EXPECT_EQ(ad->game_name->text, name);
    // Without internet it hides when it shows again.
    rt.app().set_internet_reachability(engine::Reachability::not_reachable);
    // The connection is checked on activation, so the object is switched off and on to run that
    // check again; it then switches itself off.
    ad->game_object().set_active(false);
    ad->game_object().set_active(true);
    EXPECT_FALSE(ad->game_object().active_self());
}

TEST_F(CrossPromoTest, MoreGamesButtonOpensAPromotedGameOrThePublishersPage) {
    GameObject* parent = nullptr;
    load([&] {
        // The link holder supplies more_games_link1, the button's fallback. It has to start before
        // the first press, and the frame below lets it.
        engine::create_object("links").add<game::links>();
        parent = &engine::make_canvas("c");
        game::build_top_new_games(*parent, {0, 0}, {100, 40});
    });
    frames(1);
    auto* button = parent->transform().find("open_top_new_game")->get<game::Top_new_games>();
    button->open_top_new_game();  // nothing downloaded
    EXPECT_EQ(rt.app().opened_urls().back(), game::links::more_games_link1);
    EXPECT_FALSE(game::links::more_games_link1.empty());
    auto& s = *ads->get<game::Get_Data_From_Server>();
    // The links are filled in after the button has started, so each press has to read them afresh.
    for (int k = 1; k <= 5; ++k) s.top_new_games_links[static_cast<std::size_t>(k)] = "https://store.example/" + std::to_string(k);
    std::set<std::string> opened;
    for (int i = 0; i < 60; ++i) {
        button->open_top_new_game();
        opened.insert(rt.app().opened_urls().back());
    }
    // Equality with the full set checks both ways: each of the five links came up within sixty
    // presses, and nothing else was opened, such as the fallback page.
    EXPECT_EQ(opened, (std::set<std::string>{"https://store.example/1", "https://store.example/2", "https://store.example/3",
                                             "https://store.example/4", "https://store.example/5"}));
    // Without internet the button hides itself when it starts.
    rt.app().set_internet_reachability(engine::Reachability::not_reachable);
    parent = &engine::make_canvas("c2");
    game::build_top_new_games(*parent, {0, 0}, {100, 40});
    frames(1);
    EXPECT_FALSE(parent->transform().find("open_top_new_game")->active_self());
}

TEST_F(CrossPromoTest, FixedGameButtonsAndTheLinkHolderFollowThePlatform) {
    load();
    const std::string store = game::content_link("store_app_page"), apple = game::content_link("apple_app_page");
    struct Case {
        engine::Platform platform;
        std::string opened;  // "" = nothing
    } cases[] = {{engine::Platform::android, store + "com.pub.game%26x%3D1"},
                 {engine::Platform::windows_player, store + "com.pub.game%26x%3D1"},
                 {engine::Platform::iphone, apple + "com.pub.game%26x%3D1"},
                 {engine::Platform::linux_player, ""}};
    auto& fixed = engine::create_object("fixed").add<game::open_adv_games>();
    for (auto& c : cases) {
        rt.app().set_platform(c.platform);
        // The list of opened links grows across the cases, so a case that opens nothing shows as
        // an unchanged size.
        const std::size_t before = rt.app().opened_urls().size();
        // The package name is escaped before it joins the link: & becomes %26 and = becomes %3D,
        // so it cannot add a parameter of its own.
        fixed.open_link("com.pub.game&x=1");
        if (c.opened.empty())
            EXPECT_EQ(rt.app().opened_urls().size(), before);
        else
            EXPECT_EQ(rt.app().opened_urls().back(), c.opened);
    }

    // The link holder: per store, and the app-store links on iPhone whatever the store says.
    const std::string id = engine::app().identifier();
    struct Holder {
        engine::Platform platform;
        game::game_for store;
        // The two more-games links differ only for amazon, where more is the amazon list while
        // more1 stays the publisher's page.
        std::string rate, more, more1;
    } holders[] = {
        {engine::Platform::android, game::game_for::android, game::store_link(id), game::content_link("publisher_games"),
         game::content_link("publisher_games")},
        {engine::Platform::android, game::game_for::amazon, game::amazon_store_link(id, false),
         game::amazon_store_link(id, true), game::content_link("publisher_games")},
        {engine::Platform::iphone, game::game_for::android, apple + game::content_link("apple_app_number"),
         apple + game::content_link("apple_app_number"), apple + game::content_link("apple_app_number")},
    };
    for (auto& h : holders) {
        rt.app().set_platform(h.platform);
        // Each case needs a new holder, because the links are static fields written when a holder
        // starts. The newest one replaces what the earlier one left.
        auto& holder = engine::create_object("links").add<game::links>();
        holder.plate_form = h.store;
        frames(1);  // created as android, started as the case says
        EXPECT_EQ(game::links::rate_us_link, h.rate);
        EXPECT_EQ(game::links::more_games_link, h.more);
        EXPECT_EQ(game::links::more_games_link1, h.more1);
        EXPECT_EQ(game::links::privacy_link, game::content_link("privacy_policy"));
        EXPECT_EQ(game::links::fb_link, game::content_link("publisher_games_alt"));
    }
    EXPECT_TRUE(game::amazon_store_link(id, true).ends_with("&showAll=1"));
}

TEST_F(CrossPromoTest, BannerManagerIsOnePersistentObjectMadeOnFirstUse) {
    load();
    auto& first = game::BannerManager::Instance();
    first.HideBanner();
    EXPECT_EQ(first.game_object().name(), "Banner Manager");
    rt.scenes().add("other", [] {});
    // Loading another scene would remove an ordinary object, and the next Instance() would have to
    // make a new one. The same address two frames later shows that the manager was kept.
    rt.scenes().load("other");
    frames(2);
    EXPECT_EQ(&game::BannerManager::Instance(), &first);
}

}  // namespace
