// The main menu scene "main_menu": its controller, camera, music and language manager, the
// menu's pages (built by the pieces of menu_build.hpp), its main panel and prompts, adverts
// and video offers; and the two armory test scenes.

#include "game/scenes/main_menu_scene.hpp"

#include <string>

#include "engine/render/camera.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/armory/test_weapon_selection.hpp"
#include "game/core/GameManager1.hpp"
#include "game/core/SaveNotice.hpp"
#include "game/core/Tags.hpp"
#include "game/frontend/NativeShare.hpp"
#include "game/frontend/loading_text.hpp"
#include "game/frontend/exit_rating_question.hpp"
#include "game/frontend/main_menu_1.hpp"
#include "game/frontend/menu_switch.hpp"
#include "game/frontend/rotate_axis.hpp"
#include "game/frontend/show_random_texts.hpp"
#include "game/localization/Langauge_Changer_UI_Text.hpp"
#include "game/localization/Language_Changer_Manager.hpp"
#include "game/scenes/menu_build.hpp"
#include "game/scenes/menu_parts.hpp"
#include "game/scenes/promo_parts.hpp"
#include "game/services/ServerCalling.hpp"
#include "game/services/can_enable.hpp"
#include "game/services/links.hpp"
#include "game/services/reward_coins.hpp"
#include "game/services/reward_video_interface.hpp"
#include "game/services/store_links.hpp"

namespace game {

namespace menu_build {

using engine::GameObject;
using engine::Vec2;

// The position is the centre of the pair: for coins at (480, 300) the icon goes to (410, 300) and
// the number to (500, 300). The text holds "0" until show_values, which sits on the same object
// and points at it, writes a value of the chosen type.
show_values& value_display(std::string name, GameObject& parent, Vec2 pos, value_type type, std::string icon) {
    kit::icon(name + "_icon", parent, pos - Vec2(70, 0), {48, 48}, std::move(icon));
    engine::Text& t = kit::text(name, parent, pos + Vec2(20, 0), {140, 48}, "0", 30, menu_text);
    auto& v = t.game_object().add<show_values>();
    v.type = type;
    v.text = &t;
    return v;
}

// The click is sent to the button's own object, where menu_switch holds the two pages, so no
// controller is involved and the button also works where there is none. The page to show comes
// before the page to hide; swapping them reverses the button. The button is returned so that
// callers can mark it as cancel or default focus.
engine::Button& switch_button(std::string name, GameObject& parent, Vec2 pos, Vec2 size, std::string caption, GameObject& show,
                              GameObject& hide) {
    engine::Button& b = kit::button(std::move(name), parent, pos, size, std::move(caption), menu_look);
    auto& sw = b.game_object().add<menu_switch>();
    sw.to_show = &show;
    sw.to_hide = &hide;
    b.on_click.add(&b.game_object(), "switch_panels");
    return b;
}

namespace {

// Run build_menu_prompts first: this function reads share_panel and reward_panel from the
// controller. Without the first the SHARE button is not built, and without the second the coin
// offer gets no reward page. Most buttons here send the message named in their last string to the
// controller object.
void build_main_panel(Menu& m, GameObject& p) {
    GameObject* ctl = m.menu_object;
    kit::text("title", p, {0, 260}, {900, 110}, "WAVESHOOTER", 84, menu_text).bold = true;
    // A crosshair that turns slowly beside the title.
    kit::icon("emblem", p, {-520, 290}, {70, 70}, "crosshair").game_object().add<rotate>().rotate_along = "z";
    value_display("coins_value", p, {480, 300}, value_type::coins, "icon_coins");
    value_display("medic_value", p, {480, 240}, value_type::medic, "icon_medic");
    value_display("airstrike_value", p, {480, 180}, value_type::airstrike, "icon_air_strike");
    kit::button("play_btn_presssed", p, {0, 110}, {320, 100}, "PLAY", menu_look, ctl, "play_btn_presssed").default_focus = true;
    // The object name carries the number only to be distinct; the message is "store_open" and the
    // 0 is its argument.
    kit::button("store_open_0", p, {-340, -20}, {260, 80}, "STORE", menu_look, ctl, "store_open", 0);
    kit::button("nec_open", p, {0, -20}, {260, 80}, "COINS", menu_look, ctl, "nec_open");
    kit::button("setting_btn_pressed", p, {-340, -120}, {260, 80}, "SETTINGS", menu_look, ctl, "setting_btn_pressed");
    kit::button("language_change", p, {0, -120}, {260, 80}, "LANGUAGE", menu_look, ctl, "language_change");
    kit::button("rate_us_btn_pressed", p, {340, -120}, {260, 80}, "RATE US", menu_look, ctl, "rate_us_btn_pressed");
    kit::button("more_game_pressed", p, {-480, -230}, {220, 70}, "MORE GAMES", menu_look, ctl, "more_game_pressed");
    kit::button("open_more_games1", p, {-240, -230}, {220, 70}, "OUR STUDIO", menu_look, ctl, "open_more_games1");
    // Sharing asks first, on its own panel.
    if (GameObject* share = m.menu->share_panel.get())
        switch_button("open_share_panel", p, {0, -230}, {220, 70}, "SHARE", *share, p);
    kit::button("privacy_btn", p, {240, -230}, {220, 70}, "PRIVACY", menu_look, ctl, "privacy_btn");
    kit::button("remove_ads", p, {480, -230}, {220, 70}, "NO ADS", menu_look, ctl, "remove_ads")
        .game_object()
        .add<can_enable>()
        .is_remove_button = true;
    kit::button("exit", p, {560, -320}, {140, 60}, "EXIT", menu_look, ctl, "exit").cancel = true;
    engine::Text& tip = kit::text("tip", p, {0, -177}, {800, 30}, "", 18, menu_text);
    tip.game_object().add<show_random_texts>().texts = m.t->tips;
    tip.game_object().add<Langauge_Changer_UI_Text>();  // after the line is drawn: the line is the key
    engine::Text& tut = kit::label("Maintut", p, {0, 190}, {600, 50}, "TAP PLAY TO START", 26, menu_text);
    tut.color = {1, 0.85f, 0.2f, 1};
    // It starts hidden, and the controller is given the object through Maintut so that it can be
    // switched on later.
    tut.game_object().set_active(false);
    m.menu->Maintut = &tut.game_object();
    build_icon_ad(p, {-540, 150});
    build_top_new_games(p, {540, 100}, {180, 60});
    auto& coins = video_offer(p, "free_coins", {560, 30}, {160, 50}, "FREE COINS");
    coins.is_any_panel_to_enable = true;
    // A finished offer is set to be worth 50 coins, and the reward page below is where the result
    // is displayed.
    coins.how_much_coins_to_give = 50;
    if (GameObject* reward = m.menu->reward_panel.get()) {
        coins.panel_to_enable_for_reward = reward;
        // The text is looked up by name among the reward page's children, so this string and the
        // one in build_menu_prompts must stay the same.
        coins.coins_text = reward->transform().find("reward_coins_text");
    }
}

// Builds four prompt pages, all hidden, and stores each in the controller as soon as it is made.
// Later builders read them from there, so this must run before the main panel, the armory and the
// level offers. main_panel is only referred to by the buttons that lead back, so it may still be
// empty.
void build_menu_prompts(Menu& m, GameObject& canvas, GameObject& main_panel) {
    GameObject* ctl = m.menu_object;
    // In spite of its name this page asks whether to quit; rating is just one of its three
    // answers. The QUIT button sends share_close_main_menu_pressed, so that message name has to
    // stay even though nothing is shared here.
    GameObject& rate = kit::page("rate_us_panel", canvas, "prompt_background", menu_page_colour, false);
    kit::label("quit_question", rate, {0, 120}, {800, 70}, "DO YOU WANT TO QUIT?", 40, menu_text);
    kit::button("rate_us_btn_pressed", rate, {-260, -40}, {240, 80}, "RATE US", menu_look, ctl, "rate_us_btn_pressed");
    kit::button("share_close_main_menu_pressed", rate, {0, -40}, {240, 80}, "QUIT", menu_look, ctl,
                "share_close_main_menu_pressed");
    // Staying is the way back, and the keys' first choice.
    engine::Button& stay = switch_button("close_rate_us", rate, {260, -40}, {240, 80}, "STAY", main_panel, rate);
    stay.cancel = true;
    stay.default_focus = true;
    m.menu->rate_us_panel = &rate;

    GameObject& want = kit::page("want_to_rate", canvas, "prompt_background", menu_page_colour, false);
    kit::label("rate_question", want, {0, 120}, {800, 70}, "ENJOYING WAVESHOOTER?", 40, menu_text);
    // Both answers go to the same yes_or_no message and differ only in the argument, 1 for yes and
    // 0 for no.
    kit::button("yes_or_no_1", want, {-260, -40}, {240, 80}, "YES", menu_look, ctl, "yes_or_no", 1);
    kit::button("yes_or_no_0", want, {0, -40}, {240, 80}, "NO", menu_look, ctl, "yes_or_no", 0);
    // It comes as the player leaves (exit_rating_question), and no quits: staying is the way back,
    // unanswered, and the keys' first choice.
    engine::Button& stay_here = switch_button("close_want_to_rate", want, {260, -40}, {240, 80}, "STAY", main_panel, want);
    stay_here.cancel = true;
    stay_here.default_focus = true;
    m.menu->want_to_rate = &want;
    // The component sits on the quit page and points to the rating page, so the link can be made
    // only now that both exist.
    rate.add<exit_rating_question>().want_to_rate = want;

    GameObject& share = kit::page("share_panel", canvas, "prompt_background", menu_page_colour, false);
    kit::label("share_question", share, {0, 120}, {800, 70}, "SHARE WITH FRIENDS", 40, menu_text);
    kit::button("share_game", share, {0, -40}, {240, 80}, "SHARE", menu_look, ctl, "share_game");
    switch_button("close_share", share, {0, -160}, {240, 80}, "BACK", main_panel, share).cancel = true;
    m.menu->share_panel = &share;

    GameObject& reward = kit::page("reward_panel", canvas, "prompt_background", menu_page_colour, false);
    kit::label("reward_text", reward, {0, 120}, {800, 70}, "REWARD COLLECTED", 40, menu_text);
    kit::text("reward_coins_text", reward, {0, 40}, {300, 70}, "", 44, menu_text);
    // It stands in for the page that was showing, and its OK brings that page back.
    reward.add<reward_coins>();
    // The message goes to the page itself and not to the controller, because reward_coins on this
    // page handles it. The pages it may bring back are filled in at the end of
    // build_main_menu_scene.
    kit::button("ok_pressed", reward, {0, -40}, {240, 80}, "OK", menu_look, reward, "ok_pressed").cancel = true;
    m.menu->reward_panel = &reward;
}

// Called once for each scene: by menu_load_tables when the content is bad, or by the scene builder
// when it is good.
engine::GameObject& menu_camera() {
    GameObject& cam = engine::create_object("Main Camera");
    cam.set_tag(std::string(tags::MainCamera));
    cam.add<engine::Camera>();
    add_interface_sounds(cam);
    return cam;
}

// On failure this has already built a camera and a canvas with the error text, and out is left
// untouched. The caller must then return at once, or the scene would get a second camera and a
// menu made from empty tables.
bool menu_load_tables(content::MenuTables& out) {
    auto loaded = content::load_menu(engine::runtime().content_dir());
    if (!loaded.value) {
        engine::log().error(loaded.error);
        menu_camera();
        GameObject& canvas = engine::make_canvas("MenuCanvas");
        kit::text("content_error", canvas, {0, 0}, {1200, 200}, loaded.error, 28, menu_text);
        return false;
    }
    out = std::move(*loaded.value);
    return true;
}

// objCreated belongs to the class and not to an object, so on a later visit to the menu the
// function returns early and t.languages is not read again.
void menu_language_manager(const content::MenuTables& t) {
    if (Language_Changer_Manager::objCreated) return;  // the kept one serves every scene
    GameObject& o = engine::create_object("Language_Changer_Manager");
    auto& manager = o.add<Language_Changer_Manager>();
    manager.languageFiles =
        Language_Changer_Manager::read_tables((engine::runtime().content_dir() / "lang").string(), t.languages);
}

}  // namespace
}  // namespace menu_build

using engine::GameObject;

// Works in stages: load the tables, create the controller and services, create empty pages, fill
// them, then hand the pages to the controller. The tables and the Menu bundle are locals, so a
// component that outlives this call must not keep a pointer to either.
void build_main_menu_scene() {
    using namespace menu_build;
    content::MenuTables t;
    if (!menu_load_tables(t)) return;
    Menu m;
    m.t = &t;
    // The controller comes first: its start-up writes the first-run keys the language manager reads.
    m.menu_object = &engine::create_object("main_menu");
    m.menu = &m.menu_object->add<main_menu_1>();
    m.menu_object->add<GameManager1>();
    auto& share = m.menu_object->add<NativeShare>();
    share.store_link = store_link(engine::app().identifier());
    m.menu->share = &share;
    // The shared link holder sets the links the menu's link buttons open; the downloads that
    // have not yet succeeded in this run start again.
    engine::create_object("links").add<links>();
    engine::create_object("ServerCalling").add<ServerCalling>();
    menu_language_manager(t);
    menu_camera();
    build_music("menu_music", "menu_music_1", "menu_music_2");

    GameObject& canvas = engine::make_canvas("MenuCanvas");
    m.canvas = &canvas;
    build_picture_stages(t);
    kit::icon("background", canvas, {0, 0}, kit::full_screen, "menu_background");
    // The main panel is the one page created visible; the other eight start hidden. All are made
    // empty before any is filled because the builders refer to each other's pages: the armory
    // needs the upgrade and coin pages, for instance, and the upgrade page needs the armory to go
    // back to.
    GameObject& main_panel = kit::page("main_menu_panel", canvas, "menu_panel", menu_page_colour, true);
    GameObject& maps = kit::page("MapSelection", canvas, "menu_panel", menu_page_colour, false);
    GameObject& levels = kit::page("level_selection_panel", canvas, "menu_panel", menu_page_colour, false);
    GameObject& settings = kit::page("setting_menu_panel", canvas, "menu_panel", menu_page_colour, false);
    GameObject& languages = kit::page("languages_panel", canvas, "menu_panel", menu_page_colour, false);
    GameObject& armory = kit::page("Weapon_Selection", canvas, "armory_panel", menu_page_colour, false);
    GameObject& upgrade = kit::page("Weapon_Upgrade_panel", canvas, "armory_panel", menu_page_colour, false);
    GameObject& store = kit::page("store_panel", canvas, "store_panel", menu_page_colour, false);
    GameObject& nec = kit::page("nec_panel", canvas, "store_panel", menu_page_colour, false);
    build_menu_prompts(m, canvas, main_panel);
    // Made before the armory and the store, which both take its object as an argument.
    m.loading = &build_loading_panel(canvas);

    build_main_panel(m, main_panel);
    // Added here because build_main_panel is not given the armory page. Its position completes the
    // row begun there, with buttons at x = -340, 0 and 340.
    switch_button("open_armory", main_panel, {340, -20}, {260, 80}, "ARMORY", armory, main_panel);
    build_map_selection(m, maps);
    build_level_selection(m, levels);
    build_settings(m, settings);
    build_languages(m, languages);
    build_armory(armory, t, &nec, &m.loading->game_object(), &main_panel, &upgrade, m.menu->reward_panel.get());
    build_upgrades(upgrade, t, &armory);
    build_store(m, store, nec, &m.loading->game_object());
    build_coin_store(m, nec);
    // The publisher's banners on the menu pages and its interstitial above every panel.
    banner_on(main_panel, BANNERTYPE::MainMenuBanner, {0, -300});
    banner_on(maps, BANNERTYPE::MainMenuBanner);
    banner_on(levels, BANNERTYPE::MainMenuBanner);
    banner_on(settings, BANNERTYPE::DefaultBanner);
    // One more open level for a video, on each map's level page: it opens the next locked level
    // of that map, and a page whose levels are all open shows none.
    for (const auto& page : m.menu->LevelPanels) {
        auto& unlock = video_offer(*page, "free_level", {480, -300}, {240, 70}, "UNLOCK LEVEL");
        unlock.IsUnlockLevels = true;
        unlock.LevelSelection = levels;
        unlock.panel_to_enable_for_reward = m.menu->reward_panel;
    }
    // The reward page was built before these pages were filled and knows none of them, so the ones
    // it can return to are set here. The component is checked for null, but the page itself is
    // not, which relies on build_menu_prompts having run.
    if (auto* rc = m.menu->reward_panel->get<reward_coins>()) {
        rc->main_menu_panel = main_panel;
        rc->setting_menu_panel = settings;
        rc->level_selection_panel = levels;
        rc->character_Selection = armory;
    }
    build_promo_interstitial(engine::make_canvas("PromoCanvas", 15));
    // Along the top edge, above every panel's title.
    SaveNotice::place({0, 343}, 520);

    // The controller was added before any page existed, so these fields are still unset while the
    // builders above run. A builder that needs one of these pages has to receive it as an argument
    // and cannot read it through m.menu.
    main_menu_1& menu = *m.menu;
    menu.main_menu_panel = &main_panel;
    menu.setting_menu_panel = &settings;
    menu.level_selection_panel = &levels;
    menu.Weapon_Selection = &armory;
    menu.Weapon_Upgrade_panel = &upgrade;
    menu.languages_panel = &languages;
    menu.store_panel = &store;
    menu.nec_panel = &nec;
    menu.MapSelection = &maps;
    menu.loading_panel = &m.loading->game_object();
    // Found by path, so it works only after build_level_selection has filled the page, and only
    // while the panel and its row keep these two names.
    menu.MyScroller = levels.transform().find("LevelPanel_0/level_row_0");
}

// Builds the armory, its upgrade page and the coin page without a main menu. No controller is
// created and m.menu and m.menu_object are not assigned here, so the builders called from this
// function must not depend on them.
void build_armory_test_scene() {
    using namespace menu_build;
    content::MenuTables t;
    if (!menu_load_tables(t)) return;
    menu_camera();
    GameObject& canvas = engine::make_canvas("MenuCanvas");
    loading_text& loading = build_loading_panel(canvas);
    GameObject& armory = kit::page("Weapon_Selection", canvas, "armory_panel", menu_page_colour, false);
    GameObject& upgrade = kit::page("Weapon_Upgrade_panel", canvas, "armory_panel", menu_page_colour, false);
    GameObject& nec = kit::page("nec_panel", canvas, "store_panel", menu_page_colour, false);
    Menu m;
    m.t = &t;
    m.loading = &loading;
    // The null stands where the main scene passes its main panel, as there is no menu to go back
    // to, and the reward page is left to the parameter's default.
    build_armory(armory, t, &nec, &loading.game_object(), nullptr, &upgrade);
    build_upgrades(upgrade, t, &armory);
    build_coin_store(m, nec);
    GameObject& screen = engine::create_object("test_weapon_selection");
    // All three pages start hidden; the test component is handed the armory page, the one it is
    // there to work with.
    screen.add<test_weapon_selection>().weapon_sel_menu = &armory;
}

}  // namespace game
