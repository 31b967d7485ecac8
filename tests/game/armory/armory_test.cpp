// Guns: lock states, stepping, buying with coins below, equal to and above the price, a price
// that is not a number, starting a level; upgrade rows, pips and the upgrade panel; the
// consumables stores and the coin-pack store.

#include <gtest/gtest.h>

#include "engine/gui.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/armory/clip_size_controller.hpp"
#include "game/armory/guns.hpp"
#include "game/armory/inventory.hpp"
#include "game/armory/nec_selection.hpp"
#include "game/armory/purchase_meta.hpp"
#include "game/armory/store.hpp"
#include "game/armory/store1.hpp"
#include "game/armory/store_selection.hpp"
#include "game/armory/weapon_selection.hpp"
#include "game/armory/weapons_upgrade.hpp"
#include "game/core/game_data.hpp"
#include "game/level/GameManager.hpp"
#include "game/localization/Language_Changer_Manager.hpp"
#include "sdk/rtl_shaper.hpp"

namespace {

using namespace engine;

// Builds an armory panel by hand for each test. The runtime is declared first, so it exists before
// anything is created; the other fields are plain pointers that own nothing and are valid from
// build until teardown. The vectors here start at gun 1, so gun n is at index n - 1, while the
// component's own lists are indexed by gun number.
struct Armory : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject* panel = nullptr;
    GameObject* nec = nullptr;
    game::weapon_selection* armory = nullptr;
    std::vector<GameObject*> cards, locked, owned;
    std::vector<Text*> prices;

    // Four guns priced 100 x n; the panel is switched on when `show`.
    void build(bool show = true) {
        // Some tests build more than once in one runtime. Without clearing, cards[0] would still
        // point at the destroyed card of the pass before.
        cards.clear(), locked.clear(), owned.clear(), prices.clear();
        panel = &create_object("Weapon_Selection");
        // Kept off while it is being wired, so that the selection component first runs with its
        // lists filled.
        panel->set_active(false);
        nec = &create_object("nec_panel");
        nec->set_active(false);
        armory = &panel->add<game::weapon_selection>();
        // Entry 0 is a filler that makes guns[n] gun n. It is not counted: five entries give a
        // total_weapons of 4.
        armory->guns.emplace_back(&create_object("gun_0", panel));
        armory->guns_activated_blip.emplace_back(&create_object("blip_0", panel));
        for (int n = 1; n <= 4; ++n) {
            GameObject& card = create_object("gun_" + std::to_string(n), panel);
            GameObject& l = create_object("locked", &card);
            GameObject& o = create_object("owned", &card);
            Text& price = create_object("price", &l).add<Text>();
            // The price exists just as this text; buy_weapon is handed the Text and reads the
            // number out of it.
            price.text = std::to_string(100 * n);
            auto& g = card.add<game::guns>();
            g.this_weapon_no = n;
            g.locked_obj = &l;
            g.unlocked_obj = &o;
            cards.push_back(&card);
            locked.push_back(&l);
            owned.push_back(&o);
            prices.push_back(&price);
            armory->guns.emplace_back(&card);
            armory->guns_activated_blip.emplace_back(&create_object("blip", panel));
        }
        armory->not_enough_coinobj = nec;
        // Comes last, after the lists and the notice panel are set, because switching on is what
        // picks and shows the stored gun.
        if (show) panel->set_active(true);
    }
    // Not the googletest hook, whose name is TearDown, so loops that build again must call it
    // themselves. The cards and blips go with their parent panel, and the frame lets the removal
    // finish before the next build.
    void teardown() {
        destroy(*panel);
        destroy(*nec);
        rt.frame(1.0 / 60);
    }
    // Gives the number of the one visible card. Otherwise it gives minus the count: 0 for none, -2
    // if cards 2 and 3 are both on. Neither can equal a gun number, so one comparison checks both
    // which card is shown and that it is alone.
    int shown_gun() {
        int which = 0, count = 0;
        for (int n = 1; n <= 4; ++n)
            if (cards[std::size_t(n - 1)]->active_self()) which = n, ++count;
        return count == 1 ? which : -count;
    }
};

TEST_F(Armory, FreshInstallOwnsAndSelectsGunOne) {
    build();
    EXPECT_EQ(armory->total_weapons, 4);
    EXPECT_EQ(shown_gun(), 1);
    EXPECT_EQ(rt.prefs().get_int("weapon_sel_1"), 1);
    EXPECT_TRUE(owned[0]->active_self());
    EXPECT_FALSE(locked[0]->active_self());
    for (int n = 2; n <= 4; ++n) {
        cards[std::size_t(n - 1)]->set_active(true);  // a card writes its key when first shown
        // The fallback of -1 tells a key written as 0 from a key that was not written.
        EXPECT_EQ(rt.prefs().get_int("weapons_unlocked_" + std::to_string(n), -1), 0);
        EXPECT_TRUE(locked[std::size_t(n - 1)]->active_self()) << n;
    }
}

TEST_F(Armory, SteppingWrapsAtBothEnds) {
    build();
    // Each case starts at gun `from`; `arg` matters to "next" alone, which jumps to a given
    // number. Going on from 4 gives 1 and back from 1 gives 4, so stepping skips the filler at 0.
    // A jump to 7, past the four guns, also lands on 1.
    struct Case {
        const char* op;
        int from, arg, to;
    } cases[] = {{"next2", 4, 0, 1}, {"prev", 1, 0, 4}, {"next2", 2, 0, 3}, {"prev", 3, 0, 2}, {"next", 1, 7, 1}, {"next", 1, 3, 3}};
    for (const Case& c : cases) {
        armory->next_weapon_btn_click(c.from);
        if (std::string(c.op) == "next2")
            armory->next_weapon_btn_click_2();
        else if (std::string(c.op) == "prev")
            armory->prev_weapon_btn_click();
        else
            armory->next_weapon_btn_click(c.arg);
        EXPECT_EQ(armory->current_weapon, c.to) << c.op << " from " << c.from;
        EXPECT_EQ(shown_gun(), c.to);
    }
    EXPECT_EQ(rt.prefs().get_int("weapon_sel_1"), 1);  // stepping only changes the display
}

TEST_F(Armory, StoredSelectionOutsideTheListShowsGunOne) {
    // 0 is the filler's index and 9 is past the end, so neither may be shown although guns[0]
    // exists.
    for (int stored : {0, 9}) {
        // Has to be stored before build, which switches the panel on and so reads the selection.
        rt.prefs().set_int("weapon_sel_1", stored);
        build();
        EXPECT_EQ(armory->current_weapon, 1) << stored;
        EXPECT_TRUE(cards[0]->active_self());
        teardown();
    }
    EXPECT_TRUE(rt.log().contains("guns number is wrongly selected"));
}

TEST_F(Armory, BuyingNeedsCoinsAtLeastThePrice) {
    // The cases sit around gun 2's price of 200: one coin short, exactly enough, and 50 over.
    struct Case {
        int coins;
        bool bought;
        int left;
    } cases[] = {{199, false, 199}, {200, true, 0}, {250, true, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        // The pass before may have unlocked and selected gun 2. The wipe comes before build so
        // that the cards write their starting keys again.
        rt.prefs().delete_all();
        rt.prefs().set_int("total_coins", c.coins);
        build();
        // buy_weapon gets just the price text, so the gun to unlock is the one on display and must
        // be chosen first.
        armory->next_weapon_btn_click(2);
        armory->buy_weapon(prices[1]);
        EXPECT_EQ(rt.prefs().get_int("total_coins"), c.left);
        EXPECT_EQ(rt.prefs().get_int("weapons_unlocked_2"), c.bought ? 1 : 0);
        EXPECT_EQ(rt.prefs().get_int("weapon_sel_1"), c.bought ? 2 : 1);
        // The two panels swap when coins are short: the notice comes up and the armory closes.
        // After a purchase the armory stays open, with the new gun selected.
        EXPECT_EQ(nec->active_self(), !c.bought);
        EXPECT_EQ(panel->active_self(), c.bought);
        teardown();
    }
}

TEST_F(Armory, APriceThatIsNotANumberBuysNothing) {
    // Far more than the 300 that gun 3 costs, so a refusal can come only from the text.
    rt.prefs().set_int("total_coins", 5000);
    build();
    armory->next_weapon_btn_click(3);
    // The whole text has to be a number in range. "12abc" must not pass as 12, "-5" would raise
    // the balance if it were subtracted, and 99999999999 does not fit a 32-bit int.
    for (const char* text : {"", "FREE", "12abc", "-5", "99999999999"}) {
        prices[2]->text = text;
        armory->buy_weapon(prices[2]);
        EXPECT_EQ(rt.prefs().get_int("total_coins"), 5000) << text;
        EXPECT_EQ(rt.prefs().get_int("weapons_unlocked_3"), 0) << text;
    }
    armory->buy_weapon(nullptr);
    EXPECT_EQ(rt.prefs().get_int("total_coins"), 5000);
    EXPECT_TRUE(rt.log().contains("is not a number; nothing bought"));
    // Spaces around the number are accepted: 5000 - 300 = 4700.
    prices[2]->text = " 300 ";
    armory->buy_weapon(prices[2]);
    EXPECT_EQ(rt.prefs().get_int("total_coins"), 4700);
}

TEST_F(Armory, StartingWithALockedGunSelectsItWithItsLevels) {
    build();
    GameObject& loading = create_object("loading_panel");
    loading.set_active(false);
    armory->loading_panel = &loading;
    // Only the zoom level is stored for gun 2. The other two levels have no key and must arrive as
    // 0.
    rt.prefs().set_int("weapon_2_zoom", 3);
    armory->next_weapon_btn_click(2);
    // Gun 2 has not been bought, yet it is handed to game_data along with its levels. The armory
    // then gives way to the loading panel.
    armory->next_pressed();
    auto* data = game::game_data::Instance();
    EXPECT_EQ(data->ist_weapon_no(), 2);
    EXPECT_EQ(data->zoom, 3);
    EXPECT_EQ(data->ist_clip_size, 0);  // never created
    EXPECT_EQ(data->ist_damage, 0);
    EXPECT_FALSE(panel->active_self());
    EXPECT_TRUE(loading.active_self());
}

// ---------------------------------------------------------------------------------------------

struct Upgrades : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject* row = nullptr;
    Text* price = nullptr;
    Image* bar = nullptr;
    GameObject* button = nullptr;
    game::inventory* inv = nullptr;
    // The row stays off until its fields are set. Switching it on stores the starting level 1 and
    // fills the price text and the bar.
    void SetUp() override {
        row = &create_object("zoom");
        row->set_active(false);
        price = &create_object("price", row).add<Text>();
        bar = &create_object("bar", row).add<Image>();
        button = &create_object("upgrade_pressed", row);
        inv = &row->add<game::inventory>();
        inv->inventory_name = "zoom";
        inv->weapon_number = 3;
        // Indexed by the level being bought, so entries 0 and 1 go unused: level 2 costs 100 and
        // level 3 costs 250. The last index, 3, is also the top level.
        inv->upgrade_prices = {0, 0, 100, 250};
        inv->upgrade_price_text = price;
        inv->bar_image = bar;
        inv->upgrade_btn = button;
        row->set_active(true);
    }
};

// The bar gains 0.2 per level, 0.2 at level 1 and 0.6 at level 3. The text shows the price of the
// next level, and that text is also what upgrade_pressed charges.
TEST_F(Upgrades, TrackClimbsToItsTopOneStepPerPurchase) {
    EXPECT_EQ(rt.prefs().get_int("weapon_3_zoom"), 1);
    EXPECT_FLOAT_EQ(bar->fill_amount(), 0.2f);
    EXPECT_EQ(price->text, "100");
    // Exactly 100 + 250, so both steps can be paid and the second leaves nothing.
    rt.prefs().set_int("total_coins", 350);
    inv->upgrade_pressed();
    EXPECT_EQ(rt.prefs().get_int("weapon_3_zoom"), 2);
    EXPECT_EQ(price->text, "250");
    EXPECT_EQ(rt.prefs().get_int("total_coins"), 250);
    inv->upgrade_pressed();  // coins equal to the price
    EXPECT_EQ(rt.prefs().get_int("weapon_3_zoom"), 3);
    EXPECT_EQ(rt.prefs().get_int("total_coins"), 0);
    EXPECT_FLOAT_EQ(bar->fill_amount(), 0.6f);
    EXPECT_EQ(price->text, "UPGRADED");
    EXPECT_FALSE(button->active_self());
    // Enough for either step, so the refusal that follows is not for lack of coins.
    rt.prefs().set_int("total_coins", 1000);
    inv->upgrade_pressed();  // "UPGRADED" is no price
    EXPECT_EQ(rt.prefs().get_int("weapon_3_zoom"), 3);
    EXPECT_EQ(rt.prefs().get_int("total_coins"), 1000);
}

TEST_F(Upgrades, ShortOfCoinsShowsTheNoticeAndChangesNothing) {
    GameObject& notice = create_object("not_enough_coins");
    notice.set_active(false);
    inv->not_enough_coinobj = &notice;
    // One coin below the 100 that level 2 costs.
    rt.prefs().set_int("total_coins", 99);
    inv->upgrade_pressed();
    EXPECT_TRUE(notice.active_self());
    EXPECT_EQ(rt.prefs().get_int("weapon_3_zoom"), 1);
    EXPECT_EQ(rt.prefs().get_int("total_coins"), 99);
}

TEST_F(Upgrades, PipsShowUpToTheLevel) {
    // Stored before the object is switched on, so it opens at level 2 and not at the starting
    // level.
    rt.prefs().set_int("weapon_2_clipsize", 2);
    GameObject& o = create_object("clip");
    o.set_active(false);
    auto& clip = o.add<game::clip_size_controller>();
    clip.weapon_number = 2;
    clip.upgrade_prices = {0, 0, 10, 20};
    // Borrows the zoom row's text and button, so the checks below read what this component wrote
    // over that row's values.
    clip.upgrade_price_text = price;
    clip.upgrade_btn = button;
    for (int i = 0; i < 4; ++i) clip.blips.emplace_back(&create_object("pip", &o));
    o.set_active(true);
    // Pips are counted from 0, so level 2 lights three of the four: 0, 1 and 2. The price shown is
    // entry 3, the next level's.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(clip.blips[std::size_t(i)]->active_self(), i <= 2) << i;
    EXPECT_EQ(price->text, "20");
    rt.prefs().set_int("weapon_2_clipsize", 3);
    // The key was changed behind the component's back; this call reads it again and refreshes
    // pips, price and button together.
    clip.activate_blips();
    EXPECT_FALSE(button->active_self());
    EXPECT_EQ(price->text, "UPGRADED");  // as the damage and zoom rows read at the top
}

TEST_F(Upgrades, UpgradePanelShowsTheChosenGunOrGunOne) {
    GameObject& p = create_object("Weapon_Upgrade_panel");
    p.set_active(false);
    auto& up = p.add<game::weapons_upgrade>();
    std::vector<GameObject*> guns;
    for (int n = 0; n <= 3; ++n) {
        guns.push_back(&create_object("upgrade_gun_" + std::to_string(n), &p));
        up.guns.emplace_back(guns.back());
    }
    for (int chosen : {2, 9, -1}) {
        // Static, so it keeps its value between passes. It is set before the panel is switched on,
        // which is when it is read; 9 and -1 fall outside the list and give gun 1.
        game::GameManager::weapon_upgrade_no = chosen;
        p.set_active(true);
        const int expect = chosen == 2 ? 2 : 1;
        EXPECT_EQ(up.current_weapon, expect) << chosen;
        for (int n = 0; n <= 3; ++n) EXPECT_EQ(guns[std::size_t(n)]->active_self(), n == expect) << chosen << " " << n;
        // Switched off again so that the next pass really turns the panel on and makes it choose
        // anew.
        p.set_active(false);
    }
}

// ---------------------------------------------------------------------------------------------

struct Stores : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject* panel = nullptr;
    GameObject* nec = nullptr;
    game::store_selection* store = nullptr;
    // Makes a buy button that carries its own item count and price. The store's buy operations
    // take the button and read both from it.
    GameObject& pack(int count, int price) {
        GameObject& b = create_object("buy");
        auto& m = b.add<game::purchase_meta>();
        m.number_of_items = count;
        m.price = price;
        return b;
    }
    // The notice panel gets its own component, because the store tells it which panel to go back
    // to. The store is switched on last, with nec_panel already set.
    void build() {
        nec = &create_object("nec_panel");
        nec->set_active(false);
        nec->add<game::nec_selection>();
        panel = &create_object("store_panel");
        panel->set_active(false);
        store = &panel->add<game::store_selection>();
        store->nec_panel = nec;
        panel->set_active(true);
    }
};

TEST_F(Stores, PacksNeedCoinsAtLeastThePrice) {
    // The pack costs 325 and holds 3, so a purchase takes the stored 2 to 5. The cases are one
    // coin short, exact and 75 over.
    struct Case {
        int coins;
        bool bought;
    } cases[] = {{324, false}, {325, true}, {400, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        rt.prefs().delete_all();
        rt.prefs().set_int("total_coins", c.coins);
        rt.prefs().set_int("medic_pack_count", 2);
        build();
        store->buy_medic_pack(&pack(3, 325));
        EXPECT_EQ(rt.prefs().get_int("medic_pack_count"), c.bought ? 5 : 2);
        EXPECT_EQ(rt.prefs().get_int("total_coins"), c.bought ? c.coins - 325 : c.coins);
        EXPECT_EQ(nec->active_self(), !c.bought);
        if (!c.bought) {
            // The notice remembers the store that opened it, which is where its OK button leads
            // back to.
            EXPECT_EQ(nec->get<game::nec_selection>()->prev_panel.get(), panel);
        }
        destroy(*panel);
        destroy(*nec);
        rt.frame(1.0 / 60);
    }
}

TEST_F(Stores, ArmourUsesTheBalanceReadWhenTheStoreWasShown) {
    rt.prefs().set_int("total_coins", 100);
    build();
    // The store still holds the 100 it read on opening, so the purchase is refused although the
    // stored balance would cover it.
    rt.prefs().set_int("total_coins", 1000);  // coins added elsewhere
    store->buy_armour_pack(&pack(1, 325));
    EXPECT_FALSE(rt.prefs().has("armour_equipped"));
    EXPECT_TRUE(nec->active_self());
    // Reads the balance again; now 1000 - 325 = 675 goes through.
    store->get_count_of_items();
    store->buy_armour_pack(&pack(1, 325));
    EXPECT_EQ(rt.prefs().get_int("armour_equipped"), 1);
    // Buying armour does not select it: the two states have separate keys.
    EXPECT_EQ(rt.prefs().get_int("armour_selected"), 0);
    EXPECT_EQ(rt.prefs().get_int("total_coins"), 675);
}

TEST_F(Stores, InsideALevelTheStorePausesUntilItClosesAndBackReturnsToItsOpener) {
    // The level's objects have to exist before build, because is_game_play is already decided when
    // build returns.
    create_object("Player").set_tag("Player");
    GameObject& controls = create_object("ingame_penel");
    controls.set_active(false);
    build();
    EXPECT_TRUE(store->is_game_play);
    EXPECT_FLOAT_EQ(rt.time().time_scale(), 0);
    // Names the panel to return to by message, the object being wrapped in a Value. back_pressed
    // shows that panel again and sets time running.
    panel->send_message("set_prev_panel", Value(controls));
    store->back_pressed();
    EXPECT_FALSE(panel->active_self());
    EXPECT_TRUE(controls.active_self());
    EXPECT_FLOAT_EQ(rt.time().time_scale(), 1);
    panel->set_active(true);  // shown again: paused again
    EXPECT_FLOAT_EQ(rt.time().time_scale(), 0);
}

// Records the loading operations it receives. A plain start would add the text it was given, a
// reload adds "reload", so the list tells which one was asked for.
struct Loader : Component {
    std::vector<std::string> got;
    void start_loading(std::string s) { got.push_back(s); }
    void start_loading_loaded() { got.push_back("reload"); }
    const OpTable& operations() const override {
        // Operations are found by name through this table. It is static because a reference to it
        // is returned and has to outlive the call.
        static const OpTable t{{"start_loading", &Loader::start_loading}, {"start_loading_loaded", &Loader::start_loading_loaded}};
        return t;
    }
};

TEST_F(Stores, PlayAfterTheLevelEndedReloadsTheLevel) {
    create_object("Player").set_tag("Player");
    auto& level = create_object("GameManager").add<game::GameManager>();
    // Set before the button is pressed; it is what turns play into a reload of the level.
    level.game_end_called = true;
    GameObject& loading = create_object("loading_panel");
    loading.set_active(false);
    auto& loader = loading.add<Loader>();
    build();
    store->loading_panel = &loading;
    store->play_btn_pressed();
    // Stops the test if the list is empty, as the next line would then read past its end. It also
    // rules out a second request.
    ASSERT_EQ(loader.got.size(), 1u);
    EXPECT_EQ(loader.got[0], "reload");
    EXPECT_FALSE(panel->active_self());
}

// These stores take the count and price as arguments, with no button object. 600 - 325 = 275 pays
// for the first pack; the next, at 400, is refused and raises the prompt flag.
TEST_F(Stores, ImmediateStoresSellTheirDealsAndPromptWhenShort) {
    rt.prefs().set_int("total_coins", 600);
    GameObject& o = create_object("store");
    auto& s = o.add<game::store>();
    auto& s1 = create_object("store1").add<game::store1>();
    EXPECT_EQ(s.medic_deals[1].price, 325);
    EXPECT_EQ(s1.medic_deals[2].price, 1000);
    EXPECT_FALSE(s1.sells_armour);
    s.buy_air_strike_pack(3, 325);
    EXPECT_EQ(rt.prefs().get_int("air_strike_count"), 3);
    EXPECT_EQ(rt.prefs().get_int("total_coins"), 275);
    s.buy_medic_pack(5, 400);
    EXPECT_TRUE(s.show_not_enough_propmt);
    EXPECT_EQ(rt.prefs().get_int("total_coins"), 275);
    // Drawing pauses from the first frame; the back button resumes.
    s.show_not_enough_propmt = false;
    // Setting the flag opens the store, but the pause comes with the drawing, so a frame has to
    // run before the time scale is checked.
    s.is_store_selected = true;
    rt.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(rt.time().time_scale(), 0);
    // The click is matched by its caption and is still waiting when queued; the next frame's
    // drawing takes it.
    rt.gui().queue_click("BACK");
    rt.frame(1.0 / 60);
    EXPECT_FALSE(s.is_store_selected);
    EXPECT_FLOAT_EQ(rt.time().time_scale(), 1);
}

TEST_F(Stores, ImmediateStoresSpeakTheLanguageOfTheMoment) {
    // The captions come from the tables, the coin balance put into its line before shaping.
    rt.prefs().set_int("total_coins", 600);
    GameObject& lm = create_object("Language_Changer_Manager");
    // Off until its tables are loaded and a language is stored, so that it does not start with an
    // empty list.
    lm.set_active(false);
    auto& manager = lm.add<game::Language_Changer_Manager>();
    std::vector<std::string> names;
    // Seven tables, 0 to 6, in order: the stored language number is the index of its table.
    for (int i = 0; i <= 6; ++i) names.push_back("lang_" + std::to_string(i) + ".xml");
    manager.languageFiles = game::Language_Changer_Manager::read_tables((rt.content_dir() / "lang").string(), names);
    struct Case {
        int language;
        std::string coins, play, not_enough;
    } cases[] = {
        {1, "COINS 600", "PLAY", "NOT ENOUGH COINS"},
        {5, sdk::shape_rtl("العملات: 600"), sdk::shape_rtl("العب"), sdk::shape_rtl("عملات غير كافية")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        rt.prefs().set_int("language_selected", c.language);
        // The first pass switches the manager on with the language already stored. In the second
        // it is on already, and the call below makes it take up the new language.
        if (!lm.active_self()) lm.set_active(true);
        manager.language_has_been_changed();
        auto& s = create_object("store").add<game::store>();
        s.open_store();
        rt.frame(1.0 / 60);
        rt.frame(1.0 / 60);
        // Compares whole captions, so the coin line has to match with its number in place. The
        // Arabic expectations go through the same shaper because the items hold shaped text.
        auto shows = [&](const std::string& text) {
            for (const auto& item : rt.gui().items())
                if (item.text == text) return true;
            return false;
        };
        EXPECT_TRUE(shows(c.coins));
        EXPECT_TRUE(shows(c.play));
        s.buy_medic_pack(5, 5000);  // short of coins: the prompt
        rt.frame(1.0 / 60);
        rt.frame(1.0 / 60);
        EXPECT_TRUE(shows(c.not_enough));
        s.is_store_selected = false;
        destroy(s.game_object());
        rt.frame(1.0 / 60);
    }
}

// Records the purchase calls in the order they arrive. The object passed to the callback operation
// is ignored; just its place in the order matters.
struct Purchaser : Component {
    std::vector<std::string> got;
    void get_callback_gameobject(GameObject*) { got.push_back("callback"); }
    void buy_cash_pack_2() { got.push_back("pack 2"); }
    const OpTable& operations() const override {
        static const OpTable t{{"get_callback_gameobject", &Purchaser::get_callback_gameobject},
                               {"buy_cash_pack_2", &Purchaser::buy_cash_pack_2}};
        return t;
    }
};

TEST_F(Stores, CoinPacksGoToTheAdvertObjectOrOnlyLog) {
    GameObject& p = create_object("nec_panel");
    auto& nec = p.add<game::nec_selection>();
    // No object tagged ads_obj exists yet, so the press has nowhere to go and leaves only a log
    // line.
    nec.buy_coins_pack_fifth();
    EXPECT_TRUE(rt.log().contains("pack fifth"));
    GameObject& ads = create_object("ads_obj");
    ads.set_tag("ads_obj");
    auto& buyer = ads.add<Purchaser>();
    // The advert object was made after the panel, so it is looked up at the press. It must be told
    // whom to call back before it is asked to buy, hence the order checked below.
    nec.buy_coins_pack_two();
    EXPECT_EQ(buyer.got, (std::vector<std::string>{"callback", "pack 2"}));
    GameObject& back = create_object("armory");
    back.set_active(false);
    // OK closes the notice and opens the panel named here.
    nec.set_prev_panel(&back);
    nec.ok_pressed();
    EXPECT_TRUE(back.active_self());
    EXPECT_FALSE(p.active_self());
}

}  // namespace
