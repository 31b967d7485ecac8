// The main menu's toggles, store opening and prompts (on the real scene), the loading screen's
// hold, the control sliders, and the menu visuals and snapping lists.

#include <cmath>
#include <set>

#include "engine/audio.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "fps/player_walker.hpp"
#include "fps/weapon.hpp"
#include "fps/weapon_set.hpp"
#include "game/armory/store_selection.hpp"
#include "game/core/GameManager1.hpp"
#include "game/frontend/LevelUnlockedHandler.hpp"
#include "game/frontend/PlayerSpeedSlider.hpp"
#include "game/frontend/Rotate.hpp"
#include "game/frontend/RotatingCharacters.hpp"
#include "game/frontend/ScrollRectSnap_CS.hpp"
#include "game/frontend/ScrollRectSnap_vertical.hpp"
#include "game/frontend/loading_text.hpp"
#include "game/frontend/main_menu_1.hpp"
#include "game/frontend/rotate_axis.hpp"
#include "game/frontend/disbale_parent.hpp"
#include "game/frontend/sensitivity_value.hpp"
#include "game/frontend/show_random_texts.hpp"
#include "game/frontend/texture_no.hpp"
#include "game/frontend/sprite_switch.hpp"
#include "menu_fixture.hpp"
#include "sdk/share_sheet.hpp"

namespace menu_test {

using namespace engine;

// Drives the front-end components frame by frame and checks what they leave behind: preferences,
// pictures, active objects, clicks, opened links and log lines. The menu tests load the whole
// scene and act on it through button paths or main_menu_1 directly, while Loading and Controls
// build only the few objects a component needs. MenuBehaviour loads the menu in its SetUp; a test
// that needs preferences or objects in place before the load uses MenuFixture and calls
// load_menu() itself. Several components are added to an inactive object, given their references
// and then activated, because they read those references on waking.
struct MenuBehaviour : MenuFixture {
    // Looked up once, after the load in SetUp; a later load_menu() does not refresh it.
    game::main_menu_1* menu = nullptr;
    // The base SetUp installs the game into the runtime, so it must run before the menu can be
    // loaded by name. The component can be found only after that load.
    void SetUp() override {
        MenuFixture::SetUp();
        load_menu();
        menu = rt.find_of_type<game::main_menu_1>();
    }
    // Counts over the whole audio history, which press() can add to as well, so a test takes the
    // count just before an action and compares the difference.
    int clicks() {
        int n = 0;
        for (auto& p : rt.audio().history()) n += p.clip == "click";
        return n;
    }
};

TEST_F(MenuBehaviour, SoundToggleClicksAudiblyOnlyAroundAnUnmute) {
    press("MenuCanvas/main_menu_panel/setting_btn_pressed");
    GameObject& sound = at("MenuCanvas/setting_menu_panel/sound_clicked");
    GameObject& music = at("MenuCanvas/setting_menu_panel/music_clicked");
    game::GameManager1::sound_volume = 0;  // so a muted click is really silent
    int before = clicks();
    menu->sound_clicked(&sound);  // mute: the click before is heard, the one after is not
    // The preference stores the muted state, not the audible one: "yes" goes with isSoundMute
    // being true and the sound_off picture.
    EXPECT_EQ(rt.prefs().get_string("Sound"), "yes");
    EXPECT_TRUE(game::GameManager1::isSoundMute);
    EXPECT_EQ(clicks() - before, 0);
    EXPECT_EQ(sound.get<Image>()->picture(), "sound_off");
    // Counted afresh so that the difference covers the second call alone.
    before = clicks();
    menu->sound_clicked(&sound);  // unmute: the click after is heard
    EXPECT_EQ(rt.prefs().get_string("Sound"), "no");
    EXPECT_EQ(clicks() - before, 1);
    EXPECT_EQ(sound.get<Image>()->picture(), "sound_on");
    // Music follows the same pattern under its own key: the first call mutes and stores "yes", the
    // second stores "no".
    menu->music_clicked(&music);
    EXPECT_EQ(rt.prefs().get_string("Music"), "yes");
    EXPECT_TRUE(game::GameManager1::isMusicMute);
    EXPECT_EQ(music.get<Image>()->picture(), "music_off");
    menu->music_clicked(&music);
    EXPECT_EQ(rt.prefs().get_string("Music"), "no");
}

// The two settings are opposite in each case, so a button that read the other one's key would show
// the wrong picture. With equal settings such a mix-up would pass unnoticed.
TEST_F(MenuFixture, MusicAndSoundButtonsEachStartFromTheirOwnSetting) {
    struct Case {
        const char *music, *sound, *music_picture, *sound_picture;
    } cases[] = {{"yes", "no", "music_off", "sound_on"}, {"no", "yes", "music_on", "sound_off"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.music);
        // Both preferences are written before the load because the pictures are expected to
        // reflect what was stored when the menu came up. The second case overwrites the first in
        // the same runtime.
        rt.prefs().set_string("Music", c.music);
        rt.prefs().set_string("Sound", c.sound);
        load_menu();
        press("MenuCanvas/main_menu_panel/setting_btn_pressed");
        EXPECT_EQ(at("MenuCanvas/setting_menu_panel/music_clicked").get<Image>()->picture(), c.music_picture);
        EXPECT_EQ(at("MenuCanvas/setting_menu_panel/sound_clicked").get<Image>()->picture(), c.sound_picture);
    }
}

TEST_F(MenuBehaviour, TheSoundSliderSetsTheInterfaceSoundsVolumeFromTheNextFrame) {
    press("MenuCanvas/main_menu_panel/setting_btn_pressed");
    auto& slider = *at("MenuCanvas/setting_menu_panel/sound_value").get<Slider>();
    auto& source = *rt.main_camera()->get<AudioSource>();
    // The volume before the slider is touched, so the cases below start from a known 0.5.
    EXPECT_FLOAT_EQ(source.volume, 0.5f);
    // Zero both silences the source and sets its mute flag. It comes first so that the 0.2 case
    // also proves the flag is cleared again.
    struct Case {
        float value;
        bool muted;
    } cases[] = {{0, true}, {0.2f, false}, {1, false}};
    for (const Case& c : cases) {
        slider.set_value(c.value);  // as a drag would: the change event stores it
        // The source picks the stored value up during a frame, so the volume is read only after
        // one has run.
        frames(1);
        EXPECT_FLOAT_EQ(source.volume, c.value);
        EXPECT_EQ(source.mute, c.muted) << c.value;
    }
}

// The coin panel returns to wherever it was opened from. Here that is the store, so its OK button
// must not jump to the main menu; the store's own back button is still needed for that.
TEST_F(MenuBehaviour, CoinStoreOpenedFromTheStoreReturnsToTheStore) {
    menu->store_open(2);
    EXPECT_EQ(at("MenuCanvas/store_panel").get<game::store_selection>()->active_panel_no, 2);
    EXPECT_FALSE(shown("MenuCanvas/main_menu_panel"));
    menu->nec_open();
    EXPECT_FALSE(shown("MenuCanvas/store_panel"));
    EXPECT_TRUE(shown("MenuCanvas/nec_panel"));
    press("MenuCanvas/nec_panel/ok_pressed");
    EXPECT_TRUE(shown("MenuCanvas/store_panel"));
    press("MenuCanvas/store_panel/back_pressed");
    EXPECT_TRUE(shown("MenuCanvas/main_menu_panel"));
}

TEST_F(MenuBehaviour, PromptsAndLinks) {
    // None of the answers passed below is -1, so any write by the call that should only click
    // would be seen.
    rt.prefs().set_int("yes_no_rate_us", -1);
    const int before = clicks();
    menu->yes_or_no(2);  // only clicks
    EXPECT_EQ(clicks() - before, 1);
    EXPECT_EQ(rt.prefs().get_int("yes_no_rate_us"), -1);
    EXPECT_FALSE(shown("MenuCanvas/rate_us_panel"));
    // The answer itself is stored: 1 also opens the rating panel, and 0 also asks the application
    // to quit.
    menu->yes_or_no(1);
    EXPECT_EQ(rt.prefs().get_int("yes_no_rate_us"), 1);
    EXPECT_TRUE(shown("MenuCanvas/rate_us_panel"));
    // Checked before the 0 answer, since after that call a quit request is expected and could no
    // longer be told apart from an early one.
    EXPECT_FALSE(rt.app().quit_requested());
    menu->yes_or_no(0);
    EXPECT_EQ(rt.prefs().get_int("yes_no_rate_us"), 0);
    EXPECT_TRUE(rt.app().quit_requested());
    menu->rate_us_btn_pressed();
    EXPECT_EQ(rt.prefs().get_int("rate_us_pressed"), 1);
    menu->privacy_btn();
    // One link comes from the rating button and one from the privacy button, in that order, so
    // index 1 is the privacy page. The size is asserted because the next line indexes into the
    // list.
    ASSERT_EQ(rt.app().opened_urls().size(), 2u);
    EXPECT_NE(rt.app().opened_urls()[1].find("privacy"), std::string::npos);
    menu->remove_ads();  // no advert object: nothing happens, nothing fails
    EXPECT_EQ(rt.app().target_frame_rate(), 60);
    EXPECT_TRUE(rt.app().never_sleep());
}

TEST_F(MenuBehaviour, SharingOpensTheShareSheetOnAndroidOnly) {
    auto& sheet = sdk::ShareSheet::instance();
    // The share sheet is a single instance that outlives the test's runtime, so it is emptied here
    // and again at the end to keep tests from seeing each other's entries.
    sheet.reset();
    rt.app().set_platform(Platform::windows_player);
    press("MenuCanvas/main_menu_panel/open_share_panel");
    press("MenuCanvas/share_panel/share_game");
    EXPECT_TRUE(sheet.shared().empty());
    rt.app().set_platform(Platform::android);
    // Taken after the panel was opened and after the press on the other platform, so just the
    // Android press is counted.
    const int before = clicks();
    press("MenuCanvas/share_panel/share_game");
    EXPECT_EQ(clicks() - before, 1);
    ASSERT_EQ(sheet.shared().size(), 1u);
    const std::string link = "https://play.google.com/store/apps/details?id=com.trenvask.waveshooter";
    const std::string& text = sheet.shared()[0].text;
    // Guards the subtraction below: the sizes are unsigned, so a text shorter than the link would
    // wrap to a huge offset and make substr throw.
    ASSERT_GE(text.size(), link.size());
    EXPECT_EQ(text.substr(text.size() - link.size()), link);
    EXPECT_FALSE(sheet.shared()[0].subject.empty());
    sheet.reset();
}

// Stands in for the advert object: records what the menu asks of it.
struct FakeAds : Component {
    // The arguments in order of arrival, so a test can check both which adverts were requested and
    // in what sequence.
    std::vector<int> interstitials;
    int remove_ads_requests = 0;
    void ShowInterstitial(int type) { interstitials.push_back(type); }
    void buy_remove_ads() { ++remove_ads_requests; }
    // Makes the methods callable by name, which is how the menu can reach a component whose type
    // it does not know. The strings must match the names it sends.
    const OpTable& operations() const override {
        static const OpTable t{{"ShowInterstitial", &FakeAds::ShowInterstitial}, {"buy_remove_ads", &FakeAds::buy_remove_ads}};
        return t;
    }
};

TEST_F(MenuFixture, SettingsAndExitRequestTheirInterstitialsAndNoAdsBuysTheRemoval) {
    // The advert object has to exist before load_menu(), and be kept across the scene change, or
    // the reference held here would not survive the load.
    GameObject& o = create_object("ads");
    o.set_tag("ads_obj");
    rt.dont_destroy_on_load(o);
    auto& ads = o.add<FakeAds>();
    rt.prefs().set_int("yes_no_rate_us", 0);  // asked already: the exit prompt comes at once
    load_menu();
    press("MenuCanvas/main_menu_panel/setting_btn_pressed");
    press("MenuCanvas/setting_menu_panel/back_of_setting_pressed");
    press("MenuCanvas/main_menu_panel/remove_ads");
    press("MenuCanvas/main_menu_panel/exit");
    // The vector comparison checks the order as well as the count: 0 from the settings, then 1
    // from the exit, with nothing added by the removal button.
    EXPECT_EQ(ads.interstitials, (std::vector<int>{0, 1}));  // SettingsInterstitial, ExitInterstitial
    EXPECT_EQ(ads.remove_ads_requests, 1);
    // Nothing else in the menu asks for an advert.
    press("MenuCanvas/rate_us_panel/close_rate_us");
    press("MenuCanvas/main_menu_panel/play_btn_presssed");
    press("MenuCanvas/MapSelection/MapSelected_0");
    press("MenuCanvas/level_selection_panel/back_of_level_selection_pressed");
    press("MenuCanvas/MapSelection/back_of_Map_selection_pressed");
    press("MenuCanvas/main_menu_panel/store_open_0");
    EXPECT_EQ(ads.interstitials.size(), 2u);
}

TEST_F(MenuBehaviour, FirstLevelPressWritesTheTutorialMarkOnce) {
    GameObject& b = at("*/LevelPanel_0/level_row_0/Viewport/Content/LevelButtonPressed_1");
    // The key must be absent at first, otherwise the value read after the press could be an older
    // one.
    EXPECT_FALSE(rt.prefs().has("MainTut"));
    menu->LevelButtonPressed(b.get<game::LevelUnlockedHandler>());
    EXPECT_EQ(rt.prefs().get_int("MainTut"), 1);
    // The 7 is a marker: if the second press wrote again it would become 1, whereas with 1 left in
    // place a rewrite could not be noticed.
    rt.prefs().set_int("MainTut", 7);
    menu->LevelButtonPressed(b.get<game::LevelUnlockedHandler>());
    EXPECT_EQ(rt.prefs().get_int("MainTut"), 7);
}

// ---------------------------------------------------------------------------------------------

struct Loading : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    game::loading_text* loader = nullptr;
    Text* text = nullptr;
    Image* bar = nullptr;
    void SetUp() override {
        // "here" builds nothing, so the panel made below comes from SetUp and not from the scene.
        // The frame after the load makes "here" current before the panel is created, so a later
        // scene change takes the panel with it.
        rt.scenes().add("here", [] {});
        rt.scenes().add("next", [] { create_object("next_scene"); });
        rt.scenes().load("here");
        rt.frame(1.0 / 60);
        GameObject& p = create_object("loading_panel");
        text = &create_object("t", &p).add<Text>();
        bar = &create_object("b", &p).add<Image>();
        loader = &p.add<game::loading_text>();
        loader->percentage_loaded = text;
        loader->loading_bar = bar;
    }
};

TEST_F(Loading, AReadyLoadHoldsNinetyNinePercentForFifteenFrames) {
    rt.scenes().set_load_frames(1);  // progress 0.9 on the first frame
    loader->game_object().send_message("start_loading", std::string("next"));
    rt.frame(1.0 / 60);  // the sequence's first wait
    int held = 0;
    // The limit of 40 frames ends the loop even if the scene never changes; the name check after
    // it then fails.
    for (int i = 0; i < 40 && rt.scenes().active_name() == "here"; ++i) {
        rt.frame(1.0 / 60);
        // Leaves before reading the text and the bar, because they belong to the scene that has
        // just been replaced.
        if (rt.scenes().active_name() != "here") break;
        if (text->text == "99%" && std::fabs(bar->fill_amount() - 0.98f) < 1e-6f) ++held;
    }
    EXPECT_EQ(held, 15);
    EXPECT_EQ(rt.scenes().active_name(), "next");
}

TEST_F(Loading, PercentIsTheProgressOverNinetyTenths) {
    rt.scenes().set_load_frames(2);  // 0.45 after the first frame of loading
    loader->start_loading("next");
    rt.frame(1.0 / 60);
    rt.frame(1.0 / 60);
    // The bar shows the raw progress while the text scales it, since 0.9 is where a load counts as
    // ready: 0.45 / 0.9 = 0.5, hence "50%" beside a bar at 0.45.
    EXPECT_NEAR(bar->fill_amount(), 0.45f, 1e-6);
    EXPECT_EQ(text->text, "50%");
    EXPECT_NE(text->text, "100%");
}

TEST_F(Loading, ReloadingUsesTheSceneInViewAndASecondLoadSkipsTheHold) {
    rt.scenes().set_load_frames(1);
    // The counter already stands at the length of the hold, so no waiting is left.
    loader->counter = 15;  // a second load from the same panel
    loader->start_loading_loaded();
    // Four frames are far fewer than the fifteen of a full hold, so the reload can finish here
    // only if the hold was skipped.
    for (int i = 0; i < 4; ++i) rt.frame(1.0 / 60);
    // The name is the same before and after a reload and proves little alone. The missing panel is
    // the real evidence, as the scene itself does not create one.
    EXPECT_EQ(rt.scenes().active_name(), "here");
    EXPECT_EQ(rt.find_active("loading_panel"), nullptr);  // the scene was rebuilt
}

TEST_F(Loading, AnUnknownSceneIsLoggedAndNothingChanges) {
    loader->start_loading("nowhere");
    // Two frames take the sequence past its first wait to the load itself, where the failure ends
    // up in the log.
    rt.frame(1.0 / 60);
    rt.frame(1.0 / 60);
    EXPECT_TRUE(rt.log().contains("\"nowhere\" cannot be loaded"));
    EXPECT_EQ(rt.scenes().active_name(), "here");
}

// ---------------------------------------------------------------------------------------------

struct Controls : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject* canvas = nullptr;
    void SetUp() override { canvas = &make_canvas("c"); }
};

TEST_F(Controls, SensitivityIsStoredAsTwiceTheSliderClamped) {
    Slider& s = make_slider("sen", *canvas, {0, 0}, {300, 30});
    // Kept inactive until sen_slider is set; activation then stores the starting value and moves
    // the slider to match.
    s.game_object().set_active(false);
    auto& sens = s.game_object().add<game::sensitivity_value>();
    sens.sen_slider = &s;
    s.game_object().set_active(true);
    EXPECT_FLOAT_EQ(s.value(), 0.5f);
    EXPECT_FLOAT_EQ(rt.prefs().get_float("sen_value"), 1.0f);
    // Stored is twice the slider with a floor of 0.1, and the slider is then set back to half of
    // what was stored. So 0 gives 0, raised to 0.1, and the handle moves to 0.05; 1 gives 2.0 and
    // 0.25 gives 0.5, with the handle left alone.
    struct Case {
        float slider, stored, shown;
    } cases[] = {{0, 0.1f, 0.05f}, {1, 2.0f, 1.0f}, {0.25f, 0.5f, 0.25f}};
    for (const Case& c : cases) {
        // Set without the change event, so that the explicit call below is what handles the value.
        s.set_value_without_notify(c.slider);
        sens.on_slider_change();
        EXPECT_FLOAT_EQ(rt.prefs().get_float("sen_value"), c.stored);
        EXPECT_FLOAT_EQ(s.value(), c.shown);
    }
}

TEST_F(Controls, SpeedSliderMakesTheWalkerTakeTheNewSpeedHalfASecondLater) {
    GameObject& player = create_object("Player");
    auto& walker = player.add<fps::PlayerWalker>();
    auto& set = player.add<fps::WeaponSet>();
    GameObject& gun = create_object("gun", &player);
    auto& w = gun.add<fps::Weapon>();
    w.weight = 20;
    w.carried = true;
    set.weapons.emplace_back(&w);
    walker.weapon_set = &set;
    set.start_weapons();
    rt.frame(1.0 / 60);
    Slider& s = make_slider("speed", *canvas, {0, 0}, {300, 30});
    s.game_object().set_active(false);
    auto& speed = s.game_object().add<game::PlayerSpeedSlider>();
    speed.PlayerWalker = &walker;
    s.game_object().set_active(true);
    EXPECT_FLOAT_EQ(rt.prefs().get_float("PlayerSen"), 0.5f);
    // 40 frames of 1/60 s are about 0.67 s, enough to pass the half-second delay before the walker
    // takes the speed.
    for (int i = 0; i < 40; ++i) rt.frame(1.0 / 60);
    EXPECT_NEAR(walker.speed, 19 * 0.5f * 0.8f, 1e-4);
    // At zero the walker stops altogether, so the slider scales the speed and has no minimum,
    // unlike the sensitivity.
    s.set_value_without_notify(0);
    speed.OnSliderChange();
    for (int i = 0; i < 40; ++i) rt.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(walker.speed, 0);
}

TEST_F(Controls, SpinnersTurnByFrameOrBySecond) {
    GameObject& y = create_object("y");
    y.add<game::rotate>();
    GameObject& x = create_object("x");
    x.add<game::rotate>().rotate_along = "x";
    GameObject& bad = create_object("bad");
    // Not a known axis: the mistake is reported in the log with the object's name, and the other
    // spinners carry on.
    bad.add<game::rotate>().rotate_along = "w";
    // 600 degrees about y in 60 frames ends 240 degrees round; 10 degrees about x in one second.
    for (int i = 0; i < 60; ++i) rt.frame(1.0 / 60);
    EXPECT_NEAR(y.transform().local_euler_angles().y, 240, 1e-2);
    EXPECT_NEAR(x.transform().local_euler_angles().x, 10, 1e-2);
    EXPECT_TRUE(rt.log().contains("please! check your cordinate for rotating for bad"));
}

// Receives what texture_no passes on. The relay holds only a GameObject, so the number arrives
// through the operation name "change_tex" and not through this type.
struct TextureReceiver : Component {
    std::vector<int> got;
    void change_tex(int no) { got.push_back(no); }
    const OpTable& operations() const override {
        static const OpTable t{{"change_tex", &TextureReceiver::change_tex}};
        return t;
    }
};

TEST_F(Controls, FastSpinnerDetachRelayAndRandomLine) {
    GameObject& fast = create_object("fast");
    fast.add<game::Rotate>();
    // Six frames are 0.1 s, which keeps the total below 360 so the angle can be compared directly.
    for (int i = 0; i < 6; ++i) rt.frame(1.0 / 60);  // 100 degrees about z
    EXPECT_NEAR(fast.transform().local_euler_angles().z, 100, 1e-2);

    GameObject& parent = create_object("parent");
    parent.transform().set_local_position({10, 0, 0});
    GameObject& child = create_object("child", &parent);
    child.transform().set_local_position({5, 0, 0});
    // Inactive while the component is added, so the detaching happens on activation, with the
    // parent already in place.
    child.set_active(false);
    child.add<game::disbale_parent>();
    child.set_active(true);
    EXPECT_EQ(child.transform().parent(), nullptr);
    // Detaching keeps the world position: 10 from the parent plus 5 of its own.
    EXPECT_NEAR(child.transform().position().x, 15, 1e-4);

    GameObject& target = create_object("target");
    auto& receiver = target.add<TextureReceiver>();
    auto& relay = create_object("relay").add<game::texture_no>();
    relay.obj = &target;
    relay.texture_is(3);
    EXPECT_EQ(receiver.got, (std::vector<int>{3}));

    std::set<std::string> seen;
    // Each tip draws its line on activation, after its texts are set. With three equally likely
    // lines, 40 draws miss one of them with a chance of roughly 3 in 10 million.
    for (int i = 0; i < 40; ++i) {
        GameObject& o = create_object("tip");
        o.set_active(false);
        auto& label = o.add<Text>();
        auto& tip = o.add<game::show_random_texts>();
        tip.texts = {"a", "b", "c"};
        o.set_active(true);
        EXPECT_EQ(label.text, tip.texts[std::size_t(tip.random_number)]);
        seen.insert(label.text);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Controls, TurntableTurnsTenDegreesPerDragEventWhateverTheDistance) {
    GameObject& model = create_object("model");
    GameObject& pad = create_object("pad");
    auto& turn = pad.add<game::RotatingCharacters>();
    turn.Character = &model;
    PointerEvent e;
    e.position = {400, 300};
    turn.on_pointer_down(e);
    // Moving right turns the model by -10 degrees, which reads back as 350.
    e.position = {401, 300};  // one pixel right
    turn.on_drag(e);
    EXPECT_NEAR(model.transform().local_euler_angles().y, 350, 1e-3);
    // The same event again must not turn the model, which shows that each drag is measured from
    // the previous one and not from where the pointer went down.
    turn.on_drag(e);  // no movement
    EXPECT_NEAR(model.transform().local_euler_angles().y, 350, 1e-3);
    // 301 pixels to the left still give a single step of +10, bringing 350 round to 0.
    e.position = {100, 300};
    turn.on_drag(e);
    EXPECT_NEAR(model.transform().local_euler_angles().y, 0, 1e-3);
}

TEST_F(Controls, SnappingListEasesBackAFifthPerFrameWhilePaused) {
    GameObject& content = make_rect("content", *canvas, {0, 0}, {1000, 100});
    auto& panel = *content.get<RectTransform>();
    GameObject& centre = make_rect("center", *canvas, {0, 0}, {10, 10});
    GameObject& holder = create_object("list");
    holder.set_active(false);
    auto& snap = holder.add<game::ScrollRectSnap_CS>();
    snap.panel = &panel;
    snap.center = centre.get<RectTransform>();
    for (int i = 0; i < 3; ++i) {
        Button& b = make_button("item" + std::to_string(i), content, {100.0f * float(i), 0}, {80, 80});
        snap.bttn.emplace_back(&b);
    }
    holder.set_active(true);
    // The spacing between neighbouring items, placed at x = 0, 100 and 200.
    EXPECT_EQ(snap.bttnDistance, 100);
    panel.set_anchored_position({100, 0});  // past the first item's end
    // With the time scale at 0 the frame time is 0 too, so movement here shows that the easing
    // does not depend on it. The offset shrinks by a fifth each frame towards 0: 100, 80, 64.
    rt.time().set_time_scale(0);
    rt.frame(1.0 / 60);
    EXPECT_NEAR(panel.anchored_position().x, 80, 1e-3);
    rt.frame(1.0 / 60);
    EXPECT_NEAR(panel.anchored_position().x, 64, 1e-3);
    // While a drag is in progress the list leaves the panel where it is, so the 64 stays.
    snap.StartDrag();
    rt.frame(1.0 / 60);
    EXPECT_NEAR(panel.anchored_position().x, 64, 1e-3);
}

TEST_F(Controls, VerticalSnappingListTestsItsFirstEndAgainstTheFirstItemAndEasesToItsMirror) {
    GameObject& content = make_rect("content", *canvas, {0, 0}, {100, 1000});
    auto& panel = *content.get<RectTransform>();
    GameObject& centre = make_rect("center", *canvas, {0, 0}, {10, 10});
    GameObject& holder = create_object("list");
    holder.set_active(false);
    auto& snap = holder.add<game::ScrollRectSnap_vertical>();
    snap.panel = &panel;
    snap.center = centre.get<RectTransform>();
    for (int i = 0; i < 3; ++i) {  // items at y = 50, -50, -150
        Button& b = make_button("item" + std::to_string(i), content, {0, 50 - 100.0f * float(i)}, {80, 80});
        snap.bttn.emplace_back(&b);
    }
    holder.set_active(true);
    EXPECT_EQ(snap.bttnDistance, 100);
    // One frame of 1/60 s eases a quarter of the way (frame time x 15).
    struct Case {
        float from, to;
    } cases[] = {{0, -12.5f}, {200, 187.5f}, {100, 100}, {150, 150}};
    // The resting ends mirror the first and last items: -50 for the item at 50, and 150 for the
    // one at -150. From 0, below the first item's 50, the panel moves a quarter of the way to -50,
    // giving -12.5. From 200 it moves a quarter of the 50 back to 150, giving 187.5. 100 lies
    // between the limits and 150 is already at rest, so neither moves.
    for (const Case& c : cases) {
        panel.set_anchored_position({0, c.from});
        rt.frame(1.0 / 60);
        EXPECT_NEAR(panel.anchored_position().y, c.to, 1e-3) << c.from;
    }
    // Paused, the frame time is 0 and the vertical list has no pause case: it stays.
    panel.set_anchored_position({0, 200});
    rt.time().set_time_scale(0);
    rt.frame(1.0 / 60);
    EXPECT_NEAR(panel.anchored_position().y, 200, 1e-3);
}

}  // namespace menu_test
