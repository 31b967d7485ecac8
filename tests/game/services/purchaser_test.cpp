// Purchases: the five products, crediting, advert removal, the coin table fallback, and exactly
// one credit per purchase across a crash or a restart.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>

#include "engine/data_folder.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/services/Purchaser.hpp"
#include "game/services/can_enable.hpp"
#include "game/services/read_date.hpp"
#include "sdk/purchasing.hpp"
#include "services_fixture.hpp"

namespace {

namespace keys = game::keys;

// A coin-pack panel stand-in with its own table and a close operation.
struct CoinPanel : engine::Component {
    std::vector<int> coins_count{100, 250, 600, 1500, 9999};
    int closed = 0;
    void ok_pressed() { ++closed; }
    const engine::OpTable& operations() const override {
        static const engine::OpTable t{{"ok_pressed", &CoinPanel::ok_pressed}};
        return t;
    }
};
const game::CoinTableReader reader{[](const engine::Component& c) -> const std::vector<int>* {
    auto* p = dynamic_cast<const CoinPanel*>(&c);
    return p ? &p->coins_count : nullptr;
}};

struct PurchaserTest : ServicesFixture {
    CoinPanel* panel = nullptr;
    std::vector<game::can_enable*> items;
    void build() {
        load([this] {
            auto& nec = engine::create_object("nec_selection");
            nec.set_tag("nec");
            panel = &nec.add<CoinPanel>();
            for (bool removal : {true, false}) {
                auto& o = engine::create_object(removal ? "remove_ads_btn" : "ad_item");
                items.push_back(&o.add<game::can_enable>());
                items.back()->is_remove_button = removal;
            }
        });
        frames(2);  // the store initialises
    }
    game::Purchaser& purchaser() { return *ads->get<game::Purchaser>(); }
    int coins() { return rt.prefs().get_int(keys::total_coins); }
    void send(std::string_view message, const engine::Value& arg = {}) { engine::send_message(*ads, message, arg); }
};

TEST_F(PurchaserTest, ProductsAreRegisteredWithTheirIdentifiersAndTypes) {
    build();
    ASSERT_TRUE(purchaser().IsInitialized());
    EXPECT_TRUE(rt.log().contains("OnInitialized: PASS"));
    const auto& all = game::Purchaser::m_StoreController->all();
    ASSERT_EQ(all.size(), 5u);
    const char* ids[] = {"com.trenvask_com_bunch_of_coins1", "com.trenvask_bunch_of_coins2", "com.trenvask_bunch_of_coins3",
                         "com.trenvask_bunch_of_coins4", "com.trenvask_remove_ads"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(all[i].definition.id, ids[i]);
        EXPECT_EQ(all[i].definition.type, i < 4 ? sdk::ProductType::consumable : sdk::ProductType::non_consumable);
        EXPECT_TRUE(all[i].available_to_purchase);
    }
}

TEST_F(PurchaserTest, CoinPacksCreditThePanelsEntryAndClosePanel) {
    build();
    rt.prefs().set_int(keys::total_coins, 10);
    send("get_values_of_coins");
    send("get_callback_gameobject", engine::Value(panel->game_object()));
    send("buy_cash_pack_2");
    ASSERT_NE(sdk::Purchasing::instance().awaiting_confirmation(), nullptr);
    EXPECT_EQ(coins(), 10);  // nothing before the confirmation
    sdk::Purchasing::instance().confirm();
    EXPECT_EQ(coins(), 260);
    EXPECT_EQ(panel->closed, 1);
    // The panel's array is read where it lives: a changed entry counts.
    panel->coins_count[3] = 7;
    send("buy_cash_pack_4");
    sdk::Purchasing::instance().confirm();
    EXPECT_EQ(coins(), 267);
    // Pack 5 does nothing, even with a fifth entry.
    send("buy_cash_pack_5");
    EXPECT_EQ(sdk::Purchasing::instance().awaiting_confirmation(), nullptr);
    // A cancelled purchase credits nothing and leaves the panel open.
    send("buy_cash_pack_1");
    sdk::Purchasing::instance().cancel();
    EXPECT_EQ(coins(), 267);
    EXPECT_EQ(panel->closed, 2);
    EXPECT_TRUE(rt.log().contains("OnPurchaseFailed: FAIL. Product: 'com.trenvask_com_bunch_of_coins1', PurchaseFailureReason: UserCancelled"));
}

TEST_F(PurchaserTest, AdvertRemovalHidesEveryAdvertItemAndSendsNoCallback) {
    build();
    game::read_date::MyAdSettingValue = 1;
    for (auto* i : items) i->game_object().set_active(true);
    send("get_callback_gameobject", engine::Value(panel->game_object()));
    send("buy_remove_ads");
    sdk::Purchasing::instance().confirm();
    EXPECT_EQ(rt.prefs().get_int(keys::RemoveAds), 1);
    EXPECT_EQ(rt.prefs().get_int(keys::ads_removed), 1);
    for (auto* i : items) EXPECT_FALSE(i->game_object().active_self()) << i->game_object().name();
    EXPECT_EQ(panel->closed, 0);
}

TEST_F(PurchaserTest, BeforeInitialisationAPurchaseOnlyLogs) {
    sdk::settings().set("purchasing.init_delay_seconds", "10");
    build();
    send("buy_cash_pack_1");
    EXPECT_TRUE(rt.log().contains("BuyProductID FAIL. Not initialized."));
    EXPECT_EQ(sdk::Purchasing::instance().awaiting_confirmation(), nullptr);
}

TEST_F(PurchaserTest, CanEnableRules) {
    struct Case {
        bool removal, online;
        int remove_ads, S;
        bool shown;
    } cases[] = {
        {true, true, 0, 0, true},   {true, true, 1, 2, false}, {false, true, 0, 0, false},
        {false, true, 0, -1, true}, {false, false, 0, 2, false}, {true, false, 0, 2, false},
        {false, true, 1, 2, false},  // a removal bought before this item showed
    };
    build();
    for (auto& c : cases) {
        rt.app().set_internet_reachability(c.online ? engine::Reachability::via_local_area : engine::Reachability::not_reachable);
        rt.prefs().set_int(keys::RemoveAds, c.remove_ads);
        game::read_date::MyAdSettingValue = c.S;
        auto* item = items[c.removal ? 0 : 1];
        item->game_object().set_active(false);
        item->game_object().set_active(true);
        EXPECT_EQ(item->game_object().active_self(), c.shown) << c.removal << c.online << c.remove_ads << c.S;
    }
}

// With a data folder: what the store and the preference file hold across restarts.
struct PurchaseRestartTest : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ws_purchase_" + std::to_string(::getpid()));
    PurchaseRestartTest() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~PurchaseRestartTest() override { std::filesystem::remove_all(dir); }

    struct Run {
        engine::Runtime rt;
        engine::Ref<engine::GameObject> ads;
        explicit Run(const std::filesystem::path& dir) : rt(engine::RuntimeConfig{.data_dir = dir, .log_echo = false}) {
            rt.prefs().open_file(dir / "prefs.db");
            sdk::settings().set("purchasing.init_delay_seconds", "0");
            sdk::settings().set("remote_config.source", "");
            sdk::settings().set("publisher.site_root_override", "http://127.0.0.1:1/");
            rt.scenes().add("s", [this] { ads = &game::make_advert_object(); });
            rt.scenes().load("s");
            frames(3);
        }
        void frames(int n) {
            for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
        }
        int coins() { return rt.prefs().get_int(game::keys::total_coins); }
    };
};

TEST_F(PurchaseRestartTest, PackDeliveredWithoutAPanelIsCreditedFromTheCatalogueExactlyOnce) {
    {
        Run run(dir);
        run.rt.prefs().set_int(game::keys::total_coins, 10);
        engine::send_message(*run.ads, "buy_cash_pack_2");  // no panel has handed over a table
        ASSERT_TRUE(sdk::Purchasing::instance().confirm());
        EXPECT_EQ(run.coins(), 10 + 12000);
        // The game's write is committed at the end of this frame; the store finishes the
        // transaction one frame later. A crash in between (here: no further frame) must not
        // lose or double the pack.
        run.rt.frame(1.0 / 60);
        EXPECT_EQ(sdk::Purchasing::instance().unfinished_products().size(), 1u);
        run.rt.prefs().commit();
        // No shutdown: the process "dies" with the purchase delivered but not finished.
    }
    {
        Run run(dir);  // the store delivers the unfinished purchase again at start-up
        EXPECT_EQ(run.coins(), 10 + 12000);
        run.frames(2);
        EXPECT_TRUE(sdk::Purchasing::instance().unfinished_products().empty());
        run.rt.shutdown();
    }
    {
        Run run(dir);
        EXPECT_EQ(run.coins(), 10 + 12000);
        EXPECT_TRUE(sdk::Purchasing::instance().unfinished_products().empty());
    }
}

TEST_F(PurchaseRestartTest, CrashBeforeTheCoinsWereCommittedCreditsThemOnTheNextStart) {
    {
        Run run(dir);
        run.rt.prefs().set_int(game::keys::total_coins, 10);
        run.rt.prefs().commit();
        engine::send_message(*run.ads, "buy_cash_pack_1");
        ASSERT_TRUE(sdk::Purchasing::instance().confirm());
        // Dies before the end of this frame: the coins never reached the file.
    }
    Run run(dir);
    EXPECT_EQ(run.coins(), 10 + 5000);
}

TEST_F(PurchaseRestartTest, AdvertRemovalSurvivesARestart) {
    {
        Run run(dir);
        engine::send_message(*run.ads, "buy_remove_ads");
        sdk::Purchasing::instance().confirm();
        run.frames(2);
        run.rt.shutdown();
    }
    Run run(dir);
    EXPECT_EQ(run.rt.prefs().get_int(game::keys::RemoveAds), 1);
    EXPECT_EQ(sdk::Purchasing::instance().owned(), std::vector<std::string>{"com.trenvask_remove_ads"});
    // Buying it again delivers it again, no confirmation and no charge.
    engine::send_message(*run.ads, "buy_remove_ads");
    EXPECT_EQ(sdk::Purchasing::instance().awaiting_confirmation(), nullptr);
}

// A damaged purchase record is set aside, not lost, and a second one never replaces the first:
// each copy gets a name of its own and the message names it.
TEST_F(PurchaseRestartTest, EachDamagedRecordIsKeptUnderANameOfItsOwn) {
    std::vector<std::string> messages;
    for (const char* bytes : {"{not json", "[1, 2, 3]"}) {
        std::ofstream(dir / "purchases.json") << bytes;
        Run run(dir);
        for (const std::string& line : run.rt.log().lines())
            if (line.find("set aside as purchases.json.damaged-") != std::string::npos) messages.push_back(line);
    }
    ASSERT_EQ(messages.size(), 2u);
    std::vector<std::string> kept;
    for (auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("purchases.json.damaged-", 0) != 0) continue;
        std::ifstream in(e.path());
        kept.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        bool named = false;
        for (auto& m : messages) named = named || m.find(name) != std::string::npos;
        EXPECT_TRUE(named) << name;
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"[1, 2, 3]", "{not json"}));
}

// With the disk full the purchase cannot be recorded, so it fails and nothing is charged or
// credited; the record on the disk is the one from before.
TEST_F(PurchaseRestartTest, APurchaseTheDiskCannotRecordFailsWithoutACharge) {
    Run run(dir);
    run.rt.prefs().set_int(game::keys::total_coins, 10);
    run.frames(1);
    engine::disk_faults::Scope full(ENOSPC);
    engine::send_message(*run.ads, "buy_cash_pack_1");
    ASSERT_TRUE(sdk::Purchasing::instance().confirm());
    EXPECT_EQ(run.coins(), 10);
    EXPECT_TRUE(sdk::Purchasing::instance().unfinished_products().empty());
    EXPECT_TRUE(run.rt.log().contains("purchasing: cannot write"));
    EXPECT_TRUE(run.rt.log().contains("(disk full)"));
}

}  // namespace
