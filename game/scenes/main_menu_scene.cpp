#include "game/scenes/main_menu_scene.hpp"

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/armory/bar_fill.hpp"
#include "game/armory/clip_size_controller.hpp"
#include "game/armory/guns.hpp"
#include "game/armory/inventory.hpp"
#include "game/armory/nec_selection.hpp"
#include "game/armory/purchase_meta.hpp"
#include "game/armory/store_selection.hpp"
#include "game/armory/test_weapon_selection.hpp"
#include "game/armory/weapon_selection.hpp"
#include "game/armory/weapons_upgrade.hpp"
#include "game/audio/music_value.hpp"
#include "game/audio/sound_value.hpp"
#include "game/core/GameManager1.hpp"
#include "game/frontend/LevelSelectionScroll.hpp"
#include "game/frontend/LevelUnlockedHandler.hpp"
#include "game/frontend/NativeShare.hpp"
#include "game/frontend/PlayerSpeedSlider.hpp"
#include "game/frontend/ScrollRectSnap_CS.hpp"
#include "game/frontend/level_next_controller.hpp"
#include "game/frontend/level_selection_locking.hpp"
#include "game/frontend/loading_text.hpp"
#include "game/frontend/main_menu_1.hpp"
#include "game/frontend/menu_switch.hpp"
#include "game/frontend/mission_sel_locking.hpp"
#include "game/frontend/sensitivity_value.hpp"
#include "game/frontend/show_random_texts.hpp"
#include "game/frontend/sprite_switch.hpp"
#include "game/hud/show_values.hpp"
#include "game/localization/LangHandler.hpp"
#include "game/localization/Langauge_Changer_UI_Text.hpp"
#include "game/localization/Language_Changer_Manager.hpp"
#include "game/scenes/menu_content.hpp"
#include "game/scenes/menu_parts.hpp"
#include "game/scenes/promo_parts.hpp"
#include "game/services/ServerCalling.hpp"
#include "game/services/can_enable.hpp"
#include "game/services/reward_coins.hpp"
#include "game/services/reward_video_interface.hpp"
#include "game/services/links.hpp"
#include "game/services/store_links.hpp"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using Obj = engine::Ref<GameObject>;

const Vec2 full{1280, 720};
const Vec4 panel_colour{0.08f, 0.1f, 0.12f, 0.95f};
// Texts sit mostly on the dark panels; the few on light pictures (the coin packs) take dark.
const Vec4 light_text{0.9f, 0.93f, 0.96f, 1};
const Vec4 dark_text{0.15f, 0.15f, 0.15f, 1};

engine::Text& text_of(engine::Button& b) { return *b.game_object().transform().find("Text")->get<engine::Text>(); }

// A label whose authored text is its translation key.
engine::Text& label(std::string name, GameObject& parent, Vec2 pos, Vec2 size, std::string text, float font = 28) {
    engine::Text& t = engine::make_text(std::move(name), parent, pos, size, std::move(text), font);
    t.raycast_target = false;
    t.color = light_text;
    t.game_object().add<Langauge_Changer_UI_Text>();
    return t;
}
// A label that shows a number or a name: not translated.
engine::Text& plain(std::string name, GameObject& parent, Vec2 pos, Vec2 size, std::string text, float font = 28) {
    engine::Text& t = engine::make_text(std::move(name), parent, pos, size, std::move(text), font);
    t.raycast_target = false;
    t.color = light_text;
    return t;
}
engine::Button& button(std::string name, GameObject& parent, Vec2 pos, Vec2 size, std::string caption, GameObject* target,
                       std::string op, engine::Value arg = {}, bool translate = true) {
    engine::Button& b = engine::make_button(std::move(name), parent, pos, size, std::move(caption));
    b.game_object().get<engine::Image>()->set_picture("button");
    if (translate && b.game_object().transform().find("Text")) text_of(b).game_object().add<Langauge_Changer_UI_Text>();
    if (target) b.on_click.add(target, std::move(op), std::move(arg));
    return b;
}
GameObject& panel(std::string name, GameObject& parent, std::string picture, bool active) {
    GameObject& p = engine::make_panel(name, parent, {0, 0}, full, panel_colour);
    p.get<engine::Image>()->set_picture(std::move(picture));
    p.set_active(active);
    return p;
}
show_values& value_display(std::string name, GameObject& parent, Vec2 pos, value_type type, std::string icon) {
    engine::make_image(name + "_icon", parent, pos - Vec2(70, 0), {48, 48}, std::move(icon)).raycast_target = false;
    engine::Text& t = plain(name, parent, pos + Vec2(20, 0), {140, 48}, "0", 30);
    auto& v = t.game_object().add<show_values>();
    v.type = type;
    v.text = &t;
    return v;
}
void switch_button(std::string name, GameObject& parent, Vec2 pos, Vec2 size, std::string caption, GameObject& show,
                   GameObject& hide) {
    engine::Button& b = button(std::move(name), parent, pos, size, std::move(caption), nullptr, {});
    auto& sw = b.game_object().add<menu_switch>();
    sw.to_show = &show;
    sw.to_hide = &hide;
    b.on_click.add(&b.game_object(), "switch_panels");
}
void pulse(GameObject& o) {
    auto& a = o.add<engine::Animator>();
    a.add_state("pulse", 0.8f, true, "pulse");
}

struct Menu {
    main_menu_1* menu = nullptr;
    GameObject* menu_object = nullptr;
    GameObject* canvas = nullptr;
    loading_text* loading = nullptr;
    const content::MenuTables* t = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Main panel

void build_main_panel(Menu& m, GameObject& p) {
    GameObject* ctl = m.menu_object;
    plain("title", p, {0, 260}, {900, 110}, "WAVESHOOTER", 84).bold = true;
    value_display("coins_value", p, {480, 300}, value_type::coins, "icon_coins");
    value_display("medic_value", p, {480, 240}, value_type::medic, "icon_medic");
    value_display("airstrike_value", p, {480, 180}, value_type::airstrike, "icon_air_strike");
    button("play_btn_presssed", p, {0, 110}, {320, 100}, "PLAY", ctl, "play_btn_presssed");
    button("store_open_0", p, {-340, -20}, {260, 80}, "STORE", ctl, "store_open", 0);
    button("nec_open", p, {0, -20}, {260, 80}, "COINS", ctl, "nec_open");
    button("setting_btn_pressed", p, {-340, -120}, {260, 80}, "SETTINGS", ctl, "setting_btn_pressed");
    button("language_change", p, {0, -120}, {260, 80}, "LANGUAGE", ctl, "language_change");
    button("rate_us_btn_pressed", p, {340, -120}, {260, 80}, "RATE US", ctl, "rate_us_btn_pressed");
    button("more_game_pressed", p, {-480, -230}, {220, 70}, "MORE GAMES", ctl, "more_game_pressed");
    button("open_more_games1", p, {-240, -230}, {220, 70}, "OUR STUDIO", ctl, "open_more_games1");
    button("share_game", p, {0, -230}, {220, 70}, "SHARE", ctl, "share_game");
    button("privacy_btn", p, {240, -230}, {220, 70}, "PRIVACY", ctl, "privacy_btn");
    button("remove_ads", p, {480, -230}, {220, 70}, "NO ADS", ctl, "remove_ads").game_object().add<can_enable>().is_remove_button = true;
    button("exit", p, {560, -320}, {140, 60}, "EXIT", ctl, "exit");
    engine::Text& tip = plain("tip", p, {0, -177}, {800, 30}, "", 18);
    tip.game_object().add<show_random_texts>().texts = m.t->tips;
    tip.game_object().add<Langauge_Changer_UI_Text>();  // after the line is drawn: the line is the key
    engine::Text& tut = label("Maintut", p, {0, 190}, {600, 50}, "TAP PLAY TO START", 26);
    tut.color = {1, 0.85f, 0.2f, 1};
    tut.game_object().set_active(false);
    m.menu->Maintut = &tut.game_object();
    build_icon_ad(p, {-540, 150});
    build_top_new_games(p, {540, 100}, {180, 60});
    auto& coins = video_offer(p, "free_coins", {560, 30}, {160, 50}, "FREE COINS");
    coins.is_any_panel_to_enable = true;
    coins.how_much_coins_to_give = 50;
    if (GameObject* reward = m.menu->reward_panel.get()) {
        coins.panel_to_enable_for_reward = reward;
        coins.coins_text = reward->transform().find("reward_coins_text");
    }
}

// ---------------------------------------------------------------------------------------------
// Maps and levels

void build_map_selection(Menu& m, GameObject& p) {
    GameObject* ctl = m.menu_object;
    label("map_title", p, {0, 280}, {800, 80}, "SELECT MAP", 48);
    auto& locks = p.add<mission_sel_locking>();
    for (int i = 0; i < 4; ++i) {
        const Vec2 pos{-450.0f + 300.0f * static_cast<float>(i), 20};
        const auto& map = m.t->maps[static_cast<std::size_t>(i)];
        engine::Button& open =
            button("MapSelected_" + std::to_string(i), p, pos, {260, 320}, map.name, ctl, "MapSelected", i);
        open.game_object().get<engine::Image>()->set_picture(map.picture);
        engine::Button& shut =
            button("map_locked_" + std::to_string(i), p, pos, {260, 320}, map.name, ctl, "LockButtonPressed");
        shut.game_object().get<engine::Image>()->set_picture(map.picture + "_locked");
        text_of(shut).color = light_text;
        engine::make_image("lock", shut.game_object(), {0, 40}, {80, 80}, "icon_lock").raycast_target = false;
        label("locked_hint", shut.game_object(), {0, -120}, {240, 40}, "LOCKED", 22);
        if (i < 3) {
            locks.mission_unlocked.emplace_back(&open.game_object());
            locks.mission_locked.emplace_back(&shut.game_object());
        } else {
            // The fourth map is still being built: it shows locked.
            open.game_object().set_active(false);
        }
    }
    button("back_of_Map_selection_pressed", p, {-520, -300}, {200, 70}, "BACK", ctl, "back_of_Map_selection_pressed");
    engine::Text& tut = label("Missiontut", p, {0, -240}, {700, 50}, "CHOOSE A MAP", 26);
    tut.game_object().set_active(false);
    m.menu->Missiontut = &tut.game_object();
}

void build_level_selection(Menu& m, GameObject& p) {
    GameObject* ctl = m.menu_object;
    auto& locking = p.add<level_selection_locking>();
    // The pager sits below the screen that holds the rows: its per-map refresh finds them there,
    // while its page refresh (drawn from the global counter, which would overwrite each map's own
    // progress on a long drag across a row) looks on its own object only and finds none.
    auto& pager = engine::make_rect("level_pager", p, {0, 0}, {10, 10}).add<level_next_controller>();
    pager.how_many_level_in_one_panel = m.t->levels_per_page;
    label("level_title", p, {0, 290}, {800, 70}, "SELECT LEVEL", 44);
    const int levels = m.t->levels_per_map;
    const float step = 180;
    for (int map = 0; map < 4; ++map) {
        GameObject& page = engine::make_rect("LevelPanel_" + std::to_string(map), p, {0, 0}, full);
        label("map_name", page, {0, 230}, {800, 50}, m.t->maps[static_cast<std::size_t>(map)].name, 30);
        const Vec2 view{1100, 300};
        engine::ScrollRect& row = engine::make_scroll_view("level_row_" + std::to_string(map), page, {0, 20}, view,
                                                           {step * static_cast<float>(levels) + 920, 300});
        row.vertical = false;
        GameObject& content = row.content->game_object();
        GameObject& holder = engine::make_rect("placeholders", content, {0, 0}, {10, 10});
        holder.set_active(false);
        auto& open_row = locking.unlocked(map);
        auto& shut_row = locking.locked(map);
        for (int k = 0; k <= levels; ++k) {
            GameObject& parent = k == 0 ? holder : content;
            const Vec2 pos{90 + step * static_cast<float>(k - 1), -150};
            engine::Button& open = button("LevelButtonPressed_" + std::to_string(k), parent, pos, {150, 150}, {}, ctl,
                                          "LevelButtonPressed", {}, false);
            GameObject& o = open.game_object();
            o.get<engine::Image>()->set_picture("level_open");
            open.on_click.bindings.back().argument = engine::Value(o);
            // The glow is the first child: the second pulse animation.
            GameObject& glow = engine::make_image("glow", o, {0, 0}, {170, 170}, "level_glow").game_object();
            glow.get<engine::Image>()->raycast_target = false;
            pulse(o);
            pulse(glow);
            auto& handler = o.add<LevelUnlockedHandler>();
            handler.MyLevel = k;
            handler.MyText = &plain("Text", o, {0, 0}, {150, 60}, std::to_string(k), 30);
            engine::Button& shut = button("LockButtonPressed_" + std::to_string(k), parent, pos, {150, 150}, {}, ctl,
                                          "LockButtonPressed", {}, false);
            GameObject& s = shut.game_object();
            s.get<engine::Image>()->set_picture("level_locked");
            engine::make_image("glow", s, {0, 0}, {10, 10}).raycast_target = false;
            plain("Text", s, {0, -40}, {150, 40}, std::to_string(k), 24);
            engine::make_image("lock", s, {0, 20}, {60, 60}, "icon_lock").raycast_target = false;
            open_row.emplace_back(&o);
            shut_row.emplace_back(&s);
        }
        // The reference slot the newest level is brought to: where level 1 sits.
        GameObject& slot = engine::make_rect("Com1", row.viewport->game_object(), {-view.x / 2 + 90, 0}, {10, 10});
        auto& scroller = page.add<LevelSelectionScroll>();
        scroller.MissionNum = map;
        scroller.Com1 = &slot;
        scroller.panel = &content;
        m.menu->LevelPanels.emplace_back(&page);
        if (map == 0) pager.scrollrect = &row;
        page.set_active(false);
    }
    // The pager's pages: entry 0 is a placeholder; page 1 is the frame the page change animates.
    GameObject& page0 = engine::make_rect("page_0", p, {0, 0}, {10, 10});
    page0.set_active(false);
    GameObject& frame = engine::make_rect("page_frame", p, {0, -190}, {400, 40});
    plain("page_label", frame, {0, 0}, {400, 40}, "1 - 15", 22);
    auto& slide = frame.add<engine::Animator>();
    slide.add_state("idle", 1, true);
    slide.add_state("slide_pre", 0.3f, false, "slide_right");
    slide.add_state("slide_next", 0.3f, false, "slide_left");
    slide.add_transition("", "slide_pre").when_trigger("pre");
    slide.add_transition("", "slide_next").when_trigger("next");
    slide.add_transition("slide_pre", "idle").at_end = true;
    slide.add_transition("slide_next", "idle").at_end = true;
    pager.panels = {&page0, &frame};
    button("back_of_level_selection_pressed", p, {-520, -300}, {200, 70}, "BACK", ctl, "back_of_level_selection_pressed");
    engine::Text& tut = label("Leveltut", p, {0, -240}, {700, 50}, "TAP A LEVEL TO PLAY", 26);
    tut.game_object().set_active(false);
    m.menu->Leveltut = &tut.game_object();
}

// ---------------------------------------------------------------------------------------------
// Settings and languages

engine::Slider& slider_row(std::string name, GameObject& p, float y, std::string caption) {
    label(name + "_label", p, {-260, y}, {360, 50}, std::move(caption), 26);
    return engine::make_slider(std::move(name), p, {160, y}, {420, 30});
}

void build_settings(Menu& m, GameObject& p) {
    GameObject* ctl = m.menu_object;
    label("settings_title", p, {0, 290}, {800, 70}, "SETTINGS", 44);
    engine::Button& music = button("music_clicked", p, {-200, 190}, {220, 80}, "MUSIC", ctl, "music_clicked");
    music.on_click.bindings.back().argument = engine::Value(music.game_object());
    auto& ms = music.game_object().add<sprite_switch>();
    ms.image_1 = "music_on";
    ms.image_2 = "music_off";
    engine::Button& sound = button("sound_clicked", p, {200, 190}, {220, 80}, "SOUND", ctl, "sound_clicked");
    sound.on_click.bindings.back().argument = engine::Value(sound.game_object());
    auto& ss = sound.game_object().add<sprite_switch>();
    ss.image_1 = "sound_on";
    ss.image_2 = "sound_off";
    ss.watches_sound = true;

    engine::Slider& mv = slider_row("music_value", p, 90, "MUSIC VOLUME");
    mv.game_object().add<music_value>().sen_slider = &mv;
    mv.on_value_changed.add(&mv.game_object(), "on_slider_change");
    engine::Slider& sv = slider_row("sound_value", p, 10, "SOUND VOLUME");
    sv.game_object().add<sound_value>().sen_slider = &sv;
    sv.on_value_changed.add(&sv.game_object(), "on_slider_change");
    engine::Slider& sens = slider_row("sensitivity_value", p, -70, "LOOK SENSITIVITY");
    sens.game_object().add<sensitivity_value>().sen_slider = &sens;
    sens.on_value_changed.add(&sens.game_object(), "on_slider_change");
    engine::Slider& speed = slider_row("PlayerSpeedSlider", p, -150, "PLAYER SPEED");
    speed.game_object().add<PlayerSpeedSlider>();
    speed.on_value_changed.add(&speed.game_object(), "OnSliderChange");
    button("back_of_setting_pressed", p, {-520, -300}, {200, 70}, "BACK", ctl, "back_of_setting_pressed");
}

void build_languages(Menu& m, GameObject& p) {
    GameObject* ctl = m.menu_object;
    label("language_title", p, {0, 290}, {800, 70}, "SELECT LANGUAGE", 44);
    auto& picker = p.add<LangHandler>();
    GameObject& page0 = engine::make_rect("Langs_0", p, {0, 0}, {10, 10});
    page0.set_active(false);
    picker.Langs.emplace_back(&page0);
    for (std::size_t i = 0; i < m.t->language_pages.size(); ++i) {
        GameObject& page = engine::make_rect("Langs_" + std::to_string(i + 1), p, {0, 0}, {900, 400});
        const auto& ids = m.t->language_pages[i];
        for (std::size_t j = 0; j < ids.size(); ++j) {
            const int id = ids[j];
            const Vec2 pos{0, 150 - 100 * static_cast<float>(j)};
            button("language_selection_panel_" + std::to_string(id), page, pos, {420, 80},
                   m.t->language_names[static_cast<std::size_t>(id)], ctl, "language_selection_panel", id, false);
        }
        picker.Langs.emplace_back(&page);
    }
    GameObject* self = &p;
    button("PreviouszPressed", p, {-520, 0}, {100, 100}, "<", self, "PreviouszPressed", {}, false);
    button("NextPressed", p, {520, 0}, {100, 100}, ">", self, "NextPressed", {}, false);
    button("language_has_been_changed", p, {-520, -300}, {200, 70}, "BACK", ctl, "language_has_been_changed");
}

// ---------------------------------------------------------------------------------------------
// Armory and upgrades

void build_armory(GameObject& p, const content::MenuTables& t, GameObject* nec, GameObject* loading, GameObject* back,
                  GameObject* upgrade, GameObject* reward_panel = nullptr) {
    auto& armory = p.add<weapon_selection>();
    GameObject* self = &p;
    label("armory_title", p, {0, 290}, {800, 70}, "ARMORY", 44);
    value_display("armory_coins", p, {480, 300}, value_type::coins, "icon_coins");
    GameObject& none = engine::make_rect("gun_0", p, {0, 0}, {10, 10});
    none.set_active(false);
    GameObject& no_blip = engine::make_rect("blip_0", p, {0, 0}, {10, 10});
    no_blip.set_active(false);
    armory.guns.emplace_back(&none);
    armory.guns_activated_blip.emplace_back(&no_blip);
    const float strip_left = -static_cast<float>(t.guns.size() - 1) * 65;
    for (const content::Gun& g : t.guns) {
        const std::string n = std::to_string(g.number);
        GameObject& card = engine::make_rect("gun_" + n, p, {0, 40}, {900, 360});
        engine::make_image("picture", card, {-180, 40}, {480, 240}, "gun_" + n).raycast_target = false;
        plain("name", card, {240, 130}, {380, 60}, g.name, 34);
        label("weight_label", card, {180, 60}, {200, 40}, "WEIGHT", 22);
        plain("weight", card, {330, 60}, {100, 40}, std::to_string(static_cast<int>(g.weight)) + "%", 22);
        label("clip_label", card, {180, 10}, {200, 40}, "CLIP SIZE", 22);
        engine::Image& clip_bar = engine::make_image("clip_bar", card, {330, 10}, {160, 20}, "bar_fill");
        clip_bar.type = engine::ImageType::filled;
        clip_bar.fill_method = engine::FillMethod::horizontal;
        auto& bar = card.add<bar_fill>();
        bar.inventory_name = "clipsize";
        bar.weapon_number = g.number;
        bar.initial_value = g.clipsize.initial;
        bar.final_value = g.clipsize.final;
        bar.bar_image = &clip_bar;
        GameObject& locked = engine::make_rect("locked_" + n, card, {240, -90}, {400, 160});
        engine::make_image("lock", locked, {-140, 20}, {60, 60}, "icon_lock").raycast_target = false;
        engine::Text& price = plain("price", locked, {-20, 20}, {160, 50}, std::to_string(g.price), 30);
        engine::Button& buy = button("buy_weapon", locked, {0, -50}, {220, 70}, "BUY", self, "buy_weapon");
        buy.on_click.bindings.back().argument = engine::Value(price.game_object());
        if (reward_panel) {
            // The gun for a video instead of coins.
            auto& offer = video_offer(locked, "free_gun", {140, 20}, {120, 50}, "FREE");
            offer.IsUnlockCarsOrWeapons = true;
            offer.num = g.number;
            offer.panel_to_enable_for_reward = reward_panel;
        }
        GameObject& owned = engine::make_rect("unlocked_" + n, card, {240, -90}, {400, 160});
        label("owned", owned, {0, 30}, {220, 50}, "OWNED", 28);
        button("upgrade_btn_pressed_" + n, owned, {0, -50}, {220, 70}, "UPGRADE", self, "upgrade_btn_pressed", g.number);
        auto& lock_state = card.add<guns>();
        lock_state.this_weapon_no = g.number;
        lock_state.locked_obj = &locked;
        lock_state.unlocked_obj = &owned;
        card.set_active(false);
        armory.guns.emplace_back(&card);
        const Vec2 strip{strip_left + 130 * static_cast<float>(g.number - 1), -200};
        button("next_weapon_btn_click_" + n, p, strip, {110, 60}, n, self, "next_weapon_btn_click", g.number, false);
        GameObject& blip = engine::make_image("blip_" + n, p, strip + Vec2(0, -45), {60, 10}, "blip").game_object();
        blip.set_active(false);
        armory.guns_activated_blip.emplace_back(&blip);
    }
    button("prev_weapon_btn_click", p, {-560, 40}, {90, 120}, "<", self, "prev_weapon_btn_click", {}, false);
    button("next_weapon_btn_click_2", p, {560, 40}, {90, 120}, ">", self, "next_weapon_btn_click_2", {}, false);
    button("next_pressed", p, {480, -300}, {240, 80}, "PLAY", self, "next_pressed");
    button("back_pressed", p, {-520, -300}, {200, 70}, "BACK", self, "back_pressed");
    armory.not_enough_coinobj = nec;
    armory.loading_panel = loading;
    armory.back_panel = back;
    armory.upgrade_panel = upgrade;
}

void upgrade_row(GameObject& gun, const std::string& track_name, const std::string& caption, const content::UpgradeTrack& track,
                 int number, float y, GameObject& notice, bool pips) {
    GameObject& row = engine::make_rect(track_name, gun, {0, y}, {1000, 90});
    label("track", row, {-360, 0}, {260, 50}, caption, 26);
    engine::Image& bar = engine::make_image("bar", row, {-60, 0}, {300, 26}, "bar_fill");
    bar.type = engine::ImageType::filled;
    bar.fill_method = engine::FillMethod::horizontal;
    engine::Text& price = plain("upgrade_price", row, {170, 0}, {160, 50}, "", 26);
    engine::Button& up = button("upgrade_pressed", row, {380, 0}, {200, 70}, "UPGRADE", &row, "upgrade_pressed");
    auto& inv = row.add<inventory>();
    inv.inventory_name = track_name;
    inv.weapon_number = number;
    inv.initial_value = track.initial;
    inv.final_value = track.final;
    inv.upgrade_price_text = &price;
    inv.upgrade_btn = &up.game_object();
    inv.not_enough_coinobj = &notice;
    inv.bar_image = &bar;
    inv.upgrade_prices = track.prices;
    if (!pips) return;
    auto& clip = row.add<clip_size_controller>();
    clip.weapon_number = number;
    clip.initial_value = track.initial;
    clip.final_value = track.final;
    clip.upgrade_price_text = &price;
    clip.upgrade_btn = &up.game_object();
    clip.upgrade_prices = track.prices;
    for (int i = 0; i <= track.final; ++i) {
        GameObject& pip = engine::make_image("pip_" + std::to_string(i), row, {-200 + 56 * static_cast<float>(i), -36}, {40, 10}, "pip")
                              .game_object();
        clip.blips.emplace_back(&pip);
    }
    up.on_click.add(&row, "activate_blips");
}

void build_upgrades(GameObject& p, const content::MenuTables& t, GameObject* armory_panel) {
    auto& upgrades = p.add<weapons_upgrade>();
    label("upgrade_title", p, {0, 290}, {800, 70}, "UPGRADE", 44);
    value_display("upgrade_coins", p, {480, 300}, value_type::coins, "icon_coins");
    GameObject& notice = engine::make_panel("not_enough_coins", p, {0, 0}, {600, 300}, {0, 0, 0, 0.9f});
    label("notice", notice, {0, 50}, {560, 60}, "NOT ENOUGH COINS", 32);
    GameObject& none = engine::make_rect("upgrade_gun_0", p, {0, 0}, {10, 10});
    none.set_active(false);
    upgrades.guns.emplace_back(&none);
    for (const content::Gun& g : t.guns) {
        GameObject& gun = engine::make_rect("upgrade_gun_" + std::to_string(g.number), p, {0, 0}, full);
        plain("name", gun, {0, 200}, {600, 60}, g.name, 36);
        upgrade_row(gun, "clipsize", "CLIP SIZE", g.clipsize, g.number, 90, notice, true);
        upgrade_row(gun, "damage", "DAMAGE", g.damage_track, g.number, -20, notice, false);
        upgrade_row(gun, "zoom", "ZOOM", g.zoom, g.number, -130, notice, false);
        gun.set_active(false);
        upgrades.guns.emplace_back(&gun);
    }
    button("back_pressed", p, {-520, -300}, {200, 70}, "BACK", &p, "back_pressed");
    // The notice sits on top of the rows.
    notice.transform().set_parent(nullptr);
    notice.transform().set_parent(&p, false);
    notice.transform().set_local_position({0, 0, 0});
    switch_button("close_notice", notice, {0, -70}, {200, 70}, "OK", p, notice);
    notice.set_active(false);
    upgrades.weapons_selection_panel = armory_panel;
}

// ---------------------------------------------------------------------------------------------
// Stores

void build_store(Menu& m, GameObject& p, GameObject& nec, GameObject* loading) {
    p.set_tag("store");
    auto& store = p.add<store_selection>();
    GameObject* self = &p;
    label("store_title", p, {0, 290}, {800, 70}, "STORE", 44);
    value_display("store_coins", p, {480, 300}, value_type::coins, "icon_coins");
    value_display("store_medic", p, {480, 240}, value_type::medic, "icon_medic");
    value_display("store_airstrike", p, {480, 180}, value_type::airstrike, "icon_air_strike");
    const float width = 260;
    const auto count = static_cast<float>(m.t->consumables.size());
    engine::ScrollRect& offers = engine::make_scroll_view("MyScrolletc", p, {0, 0}, {1100, 320}, {width * count + 880, 320});
    offers.vertical = false;
    GameObject& content = offers.content->game_object();
    auto& snap = p.add<ScrollRectSnap_CS>();
    snap.panel = offers.content;
    GameObject& centre = engine::make_rect("center", offers.viewport->game_object(), {-420, 0}, {10, 10});
    snap.center = centre.get<engine::RectTransform>();
    for (std::size_t i = 0; i < m.t->consumables.size(); ++i) {
        const content::Pack& pack = m.t->consumables[i];
        const std::string op = pack.kind == "medic" ? "buy_medic_pack" : pack.kind == "air_strike" ? "buy_air_strike_pack" : "buy_armour_pack";
        const std::string name = pack.kind == "armour" ? op : op + "_" + std::to_string(pack.count);
        engine::Button& b = button(name, content, {130 + width * static_cast<float>(i), -160}, {230, 280}, "", self, op, {}, false);
        GameObject& o = b.game_object();
        b.on_click.bindings.back().argument = engine::Value(o);
        o.get<engine::Image>()->set_picture("store_" + pack.kind);
        label("kind", o, {0, 100}, {220, 40}, pack.kind == "medic" ? "MEDIC KIT" : pack.kind == "air_strike" ? "AIR STRIKE" : "ARMOUR", 24);
        plain("count", o, {0, 40}, {220, 50}, "x" + std::to_string(pack.count), 34);
        engine::Text& price = plain("price", o, {0, -100}, {220, 40}, "", 26);
        auto& meta = o.add<purchase_meta>();
        meta.number_of_items = pack.count;
        meta.price = pack.price;
        meta.text_label = &price;
        snap.bttn.emplace_back(&b);
    }
    button("play_btn_pressed", p, {480, -300}, {240, 80}, "PLAY", self, "play_btn_pressed");
    button("back_pressed", p, {-520, -300}, {200, 70}, "BACK", self, "back_pressed");
    free_coins_offer(p, {0, -300}, 100);
    store.MyScrolletc = &offers;
    store.nec_panel = &nec;
    store.loading_panel = loading;
}

void build_coin_store(Menu& m, GameObject& p) {
    p.set_tag("nec");
    auto& nec = p.add<nec_selection>();
    GameObject* self = &p;
    label("nec_title", p, {0, 290}, {800, 70}, "GET COINS", 44);
    static const char* ops[] = {"buy_coins_pack_one", "buy_coins_pack_two", "buy_coins_pack_three", "buy_coins_pack_fourth",
                                "buy_coins_pack_fifth"};
    const float first = -120 * static_cast<float>(m.t->coin_packs.size() - 1);  // the row is centred
    for (std::size_t i = 0; i < m.t->coin_packs.size(); ++i) {
        const Vec2 pos{first + 240 * static_cast<float>(i), 40};
        engine::Button& b = button(ops[i], p, pos, {220, 300}, "", self, ops[i], {}, false);
        b.game_object().get<engine::Image>()->set_picture("coin_pack_" + std::to_string(i + 1));
        engine::Text& coins = plain("coins", b.game_object(), {0, 60}, {200, 50}, "", 32);
        engine::Text& price = plain("price", b.game_object(), {0, -110}, {200, 40}, "", 26);
        coins.color = price.color = dark_text;
        nec.pack_coins_text_fields.emplace_back(&coins);
        nec.pack_price_text_fields.emplace_back(&price);
        nec.coins_count.push_back(m.t->coin_packs[i].coins);
        nec.buy_prices.push_back(m.t->coin_packs[i].price);
    }
    button("remove_ads", p, {0, -200}, {300, 70}, "REMOVE ADS", self, "remove_ads").game_object().add<can_enable>().is_remove_button = true;
    button("ok_pressed", p, {-520, -300}, {200, 70}, "BACK", self, "ok_pressed");
    free_coins_offer(p, {0, -290}, 100);
}

void build_prompts(Menu& m, GameObject& canvas, GameObject& main_panel) {
    GameObject* ctl = m.menu_object;
    GameObject& rate = panel("rate_us_panel", canvas, "prompt_background", false);
    label("quit_question", rate, {0, 120}, {800, 70}, "DO YOU WANT TO QUIT?", 40);
    button("rate_us_btn_pressed", rate, {-260, -40}, {240, 80}, "RATE US", ctl, "rate_us_btn_pressed");
    button("share_close_main_menu_pressed", rate, {0, -40}, {240, 80}, "QUIT", ctl, "share_close_main_menu_pressed");
    switch_button("close_rate_us", rate, {260, -40}, {240, 80}, "STAY", main_panel, rate);
    m.menu->rate_us_panel = &rate;

    GameObject& want = panel("want_to_rate", canvas, "prompt_background", false);
    label("rate_question", want, {0, 120}, {800, 70}, "ENJOYING WAVESHOOTER?", 40);
    button("yes_or_no_1", want, {-160, -40}, {240, 80}, "YES", ctl, "yes_or_no", 1);
    button("yes_or_no_0", want, {160, -40}, {240, 80}, "NO", ctl, "yes_or_no", 0);
    m.menu->want_to_rate = &want;

    GameObject& share = panel("share_panel", canvas, "prompt_background", false);
    label("share_question", share, {0, 120}, {800, 70}, "SHARE WITH FRIENDS", 40);
    button("share_game", share, {0, -40}, {240, 80}, "SHARE", ctl, "share_game");
    switch_button("close_share", share, {0, -160}, {240, 80}, "BACK", main_panel, share);
    m.menu->share_panel = &share;

    GameObject& reward = panel("reward_panel", canvas, "prompt_background", false);
    label("reward_text", reward, {0, 120}, {800, 70}, "REWARD COLLECTED", 40);
    plain("reward_coins_text", reward, {0, 40}, {300, 70}, "", 44);
    button("close_reward_panel", reward, {0, -40}, {240, 80}, "OK", ctl, "close_reward_panel");
    reward.add<reward_coins>();  // stands in for the page that was showing
    m.menu->reward_panel = &reward;
}

engine::GameObject& make_camera() {
    GameObject& cam = engine::create_object("Main Camera");
    cam.set_tag("MainCamera");
    cam.add<engine::Camera>();
    add_interface_sounds(cam);
    return cam;
}

bool load_tables(content::MenuTables& out) {
    auto loaded = content::load_menu(engine::runtime().content_dir());
    if (!loaded.value) {
        engine::log().error(loaded.error);
        make_camera();
        GameObject& canvas = engine::make_canvas("MenuCanvas");
        plain("content_error", canvas, {0, 0}, {1200, 200}, loaded.error, 28);
        return false;
    }
    out = std::move(*loaded.value);
    return true;
}

void add_language_manager(const content::MenuTables& t) {
    if (Language_Changer_Manager::objCreated) return;  // the kept one serves every scene
    GameObject& o = engine::create_object("Language_Changer_Manager");
    auto& manager = o.add<Language_Changer_Manager>();
    manager.languageFiles =
        Language_Changer_Manager::read_tables((engine::runtime().content_dir() / "lang").string(), t.languages);
}

}  // namespace

void build_main_menu_scene() {
    content::MenuTables t;
    if (!load_tables(t)) return;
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
    add_language_manager(t);
    make_camera();
    build_music("menu_music", "menu_music_1", "menu_music_2");

    GameObject& canvas = engine::make_canvas("MenuCanvas");
    m.canvas = &canvas;
    engine::make_image("background", canvas, {0, 0}, full, "menu_background").raycast_target = false;
    GameObject& main_panel = panel("main_menu_panel", canvas, "menu_panel", true);
    GameObject& maps = panel("MapSelection", canvas, "menu_panel", false);
    GameObject& levels = panel("level_selection_panel", canvas, "menu_panel", false);
    GameObject& settings = panel("setting_menu_panel", canvas, "menu_panel", false);
    GameObject& languages = panel("languages_panel", canvas, "menu_panel", false);
    GameObject& armory = panel("Weapon_Selection", canvas, "armory_panel", false);
    GameObject& upgrade = panel("Weapon_Upgrade_panel", canvas, "armory_panel", false);
    GameObject& store = panel("store_panel", canvas, "store_panel", false);
    GameObject& nec = panel("nec_panel", canvas, "store_panel", false);
    build_prompts(m, canvas, main_panel);
    m.loading = &build_loading_panel(canvas);

    build_main_panel(m, main_panel);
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
    // One more open level for a video, from the level selection.
    auto& unlock = video_offer(levels, "free_level", {480, -300}, {240, 70}, "UNLOCK LEVEL");
    unlock.IsUnlockLevels = true;
    unlock.LevelSelection = levels;
    unlock.panel_to_enable_for_reward = m.menu->reward_panel;
    if (auto* rc = m.menu->reward_panel->get<reward_coins>()) {
        rc->main_menu_panel = main_panel;
        rc->setting_menu_panel = settings;
        rc->level_selection_panel = levels;
        rc->character_Selection = armory;
    }
    build_promo_interstitial(engine::make_canvas("PromoCanvas", 15));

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
    menu.MyScroller = levels.transform().find("LevelPanel_0/level_row_0");
}

void build_armory_test_scene() {
    content::MenuTables t;
    if (!load_tables(t)) return;
    make_camera();
    GameObject& canvas = engine::make_canvas("MenuCanvas");
    loading_text& loading = build_loading_panel(canvas);
    GameObject& armory = panel("Weapon_Selection", canvas, "armory_panel", false);
    GameObject& upgrade = panel("Weapon_Upgrade_panel", canvas, "armory_panel", false);
    GameObject& nec = panel("nec_panel", canvas, "store_panel", false);
    Menu m;
    m.t = &t;
    m.loading = &loading;
    build_armory(armory, t, &nec, &loading.game_object(), nullptr, &upgrade);
    build_upgrades(upgrade, t, &armory);
    build_coin_store(m, nec);
    GameObject& screen = engine::create_object("test_weapon_selection");
    screen.add<test_weapon_selection>().weapon_sel_menu = &armory;
}

engine::GameObject* build_store_panels(engine::GameObject& canvas, engine::GameObject* loading) {
    auto loaded = content::load_menu(engine::runtime().content_dir());
    if (!loaded.value) {
        engine::log().error(loaded.error);
        return nullptr;
    }
    Menu m;
    m.t = &*loaded.value;
    GameObject& store = panel("store_panel", canvas, "store_panel", false);
    GameObject& nec = panel("nec_panel", canvas, "store_panel", false);
    build_store(m, store, nec, loading);
    build_coin_store(m, nec);
    return &store;
}

}  // namespace game
