// The in-level interface of the level scene: the InGameGUI on "GameManager" with every panel,
// text and image it names (objects named after its fields, buttons after their operations) on
// the 1280x720 reference canvas, the level clock, the consumables controller with its jet, the
// voice cue player (clips from content/voice_cues.json), the crosshair, the zoom control, the
// magazine-upgrade bullets ("clip_size_manager"), the radar, the shared link holder, the
// publisher's banners and interstitial (PromoCanvas 15), the loading panel, the interface sounds,
// the window's pointer capture (pointer_capture, on "GameManager") and desktop play (the
// touch-only controls' switch touch_controls, the keys of the buttons hud_keys); the health
// display follows the player's hit points; the pause and results titles glide in; a tip shows as
// play starts and the air strike's notice as its jet comes.
//
// Canvases by sort order: GamePlayCanvas 1 (crosshair, auto-shoot), GamePLayUiCanvas 2 (health,
// timer, counters, air strike, medic kit, ingame_penel), PlayerCanvas 3, HudCanvas 4 (radar),
// ResultsCanvas 7 (pause, results, store and prompt panels, in level_hud_panels.cpp),
// LoadingCanvas 20.


#include "engine/anim/animation.hpp"
#include "engine/audio.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "fps/player_controller.hpp"
#include "fps/weapon.hpp"
#include "game/armory/store.hpp"
#include "game/armory/store1.hpp"
#include "game/audio/play_fx.hpp"
#include "game/core/ObjectNames.hpp"
#include "game/core/Tags.hpp"
#include "game/frontend/loading_text.hpp"
#include "game/hud/InGameGUI.hpp"
#include "game/hud/ObjectsEnablingOrDisabling.hpp"
#include "game/hud/fade.hpp"
#include "game/hud/on_enable_anim.hpp"
#include "game/hud/RadarHandler.hpp"
#include "game/hud/level_clock.hpp"
#include "game/core/GameActions.hpp"
#include "game/hud/hud_keys.hpp"
#include "game/hud/pointer_capture.hpp"
#include "game/hud/touch_controls.hpp"
#include "game/hud/show_values.hpp"
#include "game/level/DisableAfterTime.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/MakeCrossHairRed.hpp"
#include "game/level/ObjectiveText.hpp"
#include "engine/render/effects.hpp"
#include "engine/render/model_renderer.hpp"
#include "fps/jet_model.hpp"
#include "game/level/air_strike_movement.hpp"
#include "game/level/clip_size_manager.hpp"
#include "game/level/diable_after.hpp"
#include "game/level/level_sounds.hpp"
#include "game/level/radial_slider_zoom.hpp"
#include "game/level/store_item_controller.hpp"
#include "game/scenes/level_build.hpp"
#include "game/scenes/menu_content.hpp"
#include "game/scenes/menu_parts.hpp"
#include "game/scenes/promo_parts.hpp"
#include "game/scenes/ui_kit.hpp"
#include "game/services/Custom_Interstitial.hpp"
#include "game/services/ServerCalling.hpp"
#include "game/services/level_Start_analytics.hpp"
#include "game/services/links.hpp"
#include "sdk/localize.hpp"
#include "sdk/radar.hpp"

namespace game {

using engine::GameObject;
using engine::Ref;

namespace {

constexpr kit::Look hud_look{.color = kit::control_grey, .caption = kit::white, .translated = true};
// Dark enough that white and gold read over sky, sand or snow.
constexpr engine::Vec4 hud_counter_back{0, 0, 0, 0.7f};

// The interface on "GameManager" (beside the level controller), with the level clock; the
// health display follows the player's hit points.
InGameGUI& hud_controller(LevelSceneParts& parts) {
    GameObject& gm_object = *parts.game_manager_object;
    gm_object.add<engine::AudioSource>();  // the good-job clips of a won level
    follow_sound_settings(gm_object);
    auto& gui = gm_object.add<InGameGUI>();
    // The immediate-mode stores the results offer (DEALS): their PLAY and purchases reach the
    // interface beside them.
    gm_object.add<store>();
    gm_object.add<store1>();
    const Ref<InGameGUI> gui_ref(&gui);
    gui.time_remain = parts.level.time;
    gui.StarterScript = parts.starter;
    gui.WaveSystem = parts.waves;
    gui.Weapons = parts.player.guns;
    gui.GamePlayCanvas = parts.gameplay_canvas;
    gui.GamePLayUiCanvas = parts.gameplay_ui_canvas;
    gui.OnAutoShootSprite = engine::Sprite("auto_shoot_on");
    gui.OffAutoShootSprite = engine::Sprite("auto_shoot_off");
    gm_object.add<level_clock>().gui = gui_ref;
    if (fps::PlayerController* pc = parts.player.controller.get())
        pc->on_health_changed = [gui_ref](fps::PlayerController& p) {
            if (InGameGUI* g = gui_ref.get()) g->show_health_percent(p.health_percent());
        };
    return gui;
}

// The shared links, the first-start report of the level, and the downloads that have not yet
// succeeded in this run.
void hud_services() {
    engine::create_object("links").add<links>();
    engine::create_object("level_Start_analytics").add<level_Start_analytics>();
    engine::create_object("ServerCalling").add<ServerCalling>();
}

GameObject* hud_pause_button(const LevelSceneParts& parts) {
    return parts.player_canvas ? parts.player_canvas->transform().find(names::PauseButton) : nullptr;
}

// The in-play view: the crosshair that turns red over an enemy, the auto-shoot switch, and the
// pause button of the on-screen controls.
void hud_in_play_view(LevelSceneParts& parts, InGameGUI& gui) {
    const Ref<GameObject> gm = parts.game_manager_object;
    if (GameObject* cross = parts.gameplay_canvas->transform().find(names::crosshair)) {
        // It fades in when play starts and resumes (START and RESUME call its fade_in).
        auto& fades = cross->add<engine::Animation>();
        fades.add_clip("crosshair_in", 0.3f, false, "fade_in");
        fades.play_automatically = false;
        cross->add<fade>().anim_name = "crosshair_in";
        if (GameObject* start = parts.start_panel ? parts.start_panel->transform().find("start_the_game") : nullptr)
            if (auto* b = start->get<engine::Button>()) b->on_click.add(cross, "fade_in");
        if (auto* img = cross->get<engine::Image>()) {
            img->set_picture("crosshair");
            img->color = kit::white;
            img->raycast_target = false;
            auto& aim = parts.player.fps_player->add<MakeCrossHairRed>();
            aim.CrossHairImage = img;
            gui.AutoSHootScript = aim;
        }
    }
    if (GameObject* auto_shoot = parts.auto_shoot_image.get()) {
        if (auto* img = auto_shoot->get<engine::Image>()) {
            img->color = kit::white;
            gui.AutoShootImage = img;
        }
        if (auto* b = auto_shoot->get<engine::Button>()) b->on_click.add(gm, "AutoShootButtonPressed");
    }
    if (GameObject* pause = hud_pause_button(parts))
        if (auto* b = pause->get<engine::Button>()) b->on_click.add(gm, "paused_btn_pressed");
}

// The health: the heart, the bar, and the number beside the bar (over it, it would be white on
// the bar's green or on its dark back).
void hud_health_bar(GameObject& ui, InGameGUI& gui) {
    GameObject& health = kit::anchor(kit::panel("health", ui, {-470, 315}, {300, 56}, hud_counter_back), kit::top_left);
    kit::icon("health_icon", health, {-125, 0}, {40, 40}, "health_icon");
    kit::icon("health_back", health, {-10, 0}, {170, 22}, "bar_back");
    engine::Image& bar = kit::fill_bar("health_image", health, {-10, 0}, {170, 22}, "bar_fill", engine::FillMethod::horizontal);
    bar.raycast_target = false;
    gui.health_image = bar;
    gui.health_value_count = kit::text("health_value_count", health, {110, 0}, {64, 40}, "100", 22, kit::white);
}

// The level clock and the kill and head-shot counters.
void hud_counters(GameObject& ui, InGameGUI& gui) {
    GameObject& timer = kit::anchor(kit::panel("timer", ui, {0, 320}, {200, 56}, hud_counter_back), kit::top);
    gui.time_remain_text = kit::text("time_remain_text", timer, {0, 0}, {200, 56}, "00:00", 34, kit::white);
    GameObject& kills = kit::anchor(kit::panel("kills", ui, {-470, 250}, {300, 56}, hud_counter_back), kit::top_left);
    kit::label("kills_label", kills, {-70, 0}, {150, 40}, "KILLS", 22, kit::white);
    gui.enemies_killed_count = kit::text("enemies_killed_count", kills, {-5, 0}, {60, 40}, "0", 26, kit::white);
    kit::label("head_shots_label", kills, {65, 0}, {90, 40}, "HEAD", 18, kit::white);
    gui.head_shot_count_text = kit::text("head_shot_count_text", kills, {120, 0}, {40, 40}, "0", 22, kit::white);
}

// The count on a button, on a dark badge in its lower right corner (clear of the picture).
engine::Text& hud_count_badge(const char* name, GameObject& button) {
    GameObject& badge = kit::panel(std::string(name) + "_badge", button, {30, -30}, {34, 28}, kit::night(0.9f));
    badge.get<engine::Image>()->raycast_target = false;  // a press there is the button's
    return kit::text(name, badge, {0, 0}, {34, 28}, "0", 20, kit::coin_gold);
}

// The air strike and medic kit buttons, each with the count left in stock, right of the middle.
void hud_aid_buttons(GameObject& ui, InGameGUI& gui, const Ref<GameObject>& gm) {
    constexpr kit::Look strike_look{.color = kit::control_grey, .picture = "air_strike"};
    constexpr kit::Look medic_look{.color = kit::control_grey, .picture = "medic_kit"};
    auto& strike = kit::button("air_strike_pressed", ui, {588, 70}, {90, 90}, "", strike_look, gm, "air_strike_pressed");
    kit::anchor(strike.game_object(), kit::right);
    gui.air_strike_count = hud_count_badge("air_strike_count", strike.game_object());
    auto& medic = kit::button("medi_kit_pressed", ui, {485, 70}, {90, 90}, "", medic_look, gm, "medi_kit_pressed");
    kit::anchor(medic.game_object(), kit::right);
    gui.medi_kit_count = hud_count_badge("medi_kit_count", medic.game_object());
}

// The in-play panel, left of the pause button: the coin balance and the button that asks for
// more coins (hidden by pause and the level end; resume brings it back).
void hud_ingame_panel(GameObject& ui, InGameGUI& gui, const Ref<GameObject>& gm) {
    GameObject& ingame = kit::anchor(kit::panel("ingame_penel", ui, {330, 315}, {300, 56}, hud_counter_back), kit::top_right);
    gui.ingame_penel = ingame;
    kit::icon("coin", ingame, {-125, 0}, {36, 36}, "coin");
    auto& coins = kit::text("coins", ingame, {-50, 0}, {110, 40}, "0", 24, kit::coin_gold);
    coins.game_object().add<show_values>().text = coins;
    kit::button("coins_add_pressed", ingame, {75, 0}, {140, 44}, "+ COINS", hud_look, gm, "coins_add_pressed");
}

// The magazine-size upgrade of the gun in hand, one bullet per level (icon 0 is not used; the
// tracks top out at level 5), and the spent case that flies from it on each of the player's
// shots.
void hud_clip_size_row(GameObject& ui, const LevelSceneParts& parts) {
    GameObject& clip = kit::anchor(kit::panel("clip_size_manager", ui, {-470, 190}, {300, 48}, hud_counter_back), kit::top_left);
    kit::label("clip_label", clip, {-92, 0}, {116, 40}, "CLIP SIZE", 18, kit::white);
    auto& icons = clip.add<clip_size_manager>();
    GameObject& no_icon = kit::hidden(engine::make_rect("bullet_0", clip, {0, 0}, {4, 4}));
    icons.bullets.emplace_back(&no_icon);
    for (int i = 1; i <= 5; ++i) {
        engine::Image& bullet = kit::icon("bullet_" + std::to_string(i), clip, {-25 + 32 * float(i - 1), 0}, {14, 32}, "bullet");
        icons.bullets.emplace_back(&bullet.game_object());
    }
    engine::Image& spent = kit::icon("fired_bullet_anim", clip, {135, 0}, {14, 32}, "bullet");
    spent.color = {1, 1, 1, 0.4f};
    auto& eject = spent.game_object().add<engine::Animation>();
    eject.add_clip("fired_anim_1", 0.3f, false, "eject");
    eject.play_automatically = false;
    spent.game_object().add<on_enable_anim>();
    icons.fired_bullet_anim = kit::hidden(spent.game_object());
    const Ref<GameObject> spent_ref(&spent.game_object());
    for (const Ref<fps::Weapon>& w : parts.player.weapons)
        if (fps::Weapon* weapon = w.get())
            weapon->on_fired = [spent_ref](fps::Weapon&, fps::Damageable*) {
                if (GameObject* s = spent_ref.get()) s->set_active(true);
            };
}

// The scope's radial zoom control.
void hud_zoom_ring(GameObject& ui) {
    // Beside SCOPE, above JUMP.
    GameObject& zoom = kit::anchor(engine::make_rect("radial_slider_zoom", ui, {375, -30}, {120, 120}), kit::bottom_right);
    // The ring's whole track, faint, so the control reads as one before it is turned.
    kit::icon("track", zoom, {0, 0}, {120, 120}, "ring").color = {1, 1, 1, 0.28f};
    engine::Image& ring = kit::fill_bar("bar", zoom, {0, 0}, {120, 120}, "ring", engine::FillMethod::radial360);
    ring.fill_origin = 2;
    ring.set_fill_amount(0);
    ring.raycast_target = true;
    engine::Image& knob = kit::icon("button", zoom, {0, 0}, {44, 44}, "zoom_knob");
    auto& zoom_control = zoom.add<radial_slider_zoom>();
    zoom_control.bar = ring;
    zoom_control.button = knob.game_object().get<engine::RectTransform>();
}

void hud_radar() {
    GameObject& hud = engine::make_canvas("HudCanvas", 4);
    hud.set_tag(std::string(tags::HudCanvas));
    // On the left, under the counters.
    GameObject& radar = kit::anchor(kit::icon("Radar", hud, {-540, 90}, {140, 140}, "radar").game_object(), kit::left);
    radar.add<sdk::Radar>().radius = 64;
    kit::hidden(radar);  // the interface shows it when it is created
    hud.add<RadarHandler>().Radar = radar;
}

struct HudWaysOut {
    GameObject& loading;
    GameObject* store;
};

// The loading panel every way out of the level goes through, and the consumables store over
// the results panels, with the coin-pack store it opens.
HudWaysOut hud_ways_out(GameObject& panels, InGameGUI& gui) {
    GameObject& loading_canvas = engine::make_canvas("LoadingCanvas", 20);
    GameObject& loading = build_loading_panel(loading_canvas).game_object();
    loading.set_name("loading_obj");
    gui.loading_obj = loading;
    GameObject* store = build_store_panels(panels, &loading);
    if (store) gui.store_panel = *store;
    return {loading, store};
}

// The publisher's banners on the panels and its interstitial above them. The level has no
// settings panel; its store panel takes that place among the interstitial's panels.
Custom_Interstitial& hud_adverts(const LevelSceneParts& parts, GameObject& pause, GameObject& success, GameObject& fail,
                                 GameObject* store, GameObject& rate) {
    // The start panel stands 20 above the middle: its strip 345 below it is at the bottom edge.
    if (GameObject* start = parts.start_panel.get()) banner_on(*start, BANNERTYPE::InGameBanner, {0, -345});
    banner_on(pause, BANNERTYPE::InGameBanner);
    banner_on(success, BANNERTYPE::InGameBanner);
    banner_on(fail, BANNERTYPE::InGameBanner);
    if (store) banner_on(*store, BANNERTYPE::InGameBanner);
    banner_handler_on(rate, BANNERTYPE::InGameBanner);  // it shows over the results
    return build_promo_interstitial(engine::make_canvas("PromoCanvas", 15),
                                    {parts.start_panel, &pause, &success, &fail, store, &rate});
}

// Mouse look in the window: the pointer is captured while the level is played with nothing
// over it.
pointer_capture& hud_pointer_capture(const LevelSceneParts& parts, InGameGUI& gui, engine::Button& resume, GameObject& panels,
                                     Custom_Interstitial& promo, GameObject& loading) {
    auto& capture = parts.game_manager_object->add<pointer_capture>();
    capture.gui = gui;
    capture.manager = parts.manager;
    capture.starter = parts.starter;
    capture.resume_button = resume;
    if (GameObject* pause_button = hud_pause_button(parts)) capture.pause_button = pause_button->get<engine::Button>();
    for (GameObject* panel : panels.transform().children()) capture.panels.emplace_back(panel);
    if (engine::Image* advert = promo.inst_bg.get()) capture.panels.emplace_back(&advert->game_object());
    capture.panels.emplace_back(&loading);
    return capture;
}

// Desktop play: the touch-only controls hide while the mouse and keys or a controller play,
// and the buttons they do not cover take keys, each showing its key in a corner.
void hud_desktop_controls(const LevelSceneParts& parts, pointer_capture& capture) {
    GameObject& gm = *parts.game_manager_object;
    gm.add<touch_controls>().controls = parts.touch_only;
    auto& keys = gm.add<hud_keys>();
    keys.capture = capture;
    keys.sights = parts.player.sights;
    GameObject& ui = *parts.gameplay_ui_canvas;
    if (GameObject* ring = ui.transform().find("radial_slider_zoom")) keys.zoom = ring->get<radial_slider_zoom>();
    // The key in the button's upper left corner, clear of its count; under a flat captioned
    // button, left-aligned, as inside it would cover the caption.
    auto shortcut = [&keys](std::string_view action, GameObject* button_object, bool presses, bool below = false) {
        if (!button_object) return;
        auto* b = button_object->get<engine::Button>();
        auto* r = button_object->get<engine::RectTransform>();
        if (!b || !r) return;
        // Wide enough for a controller's "START".
        const engine::Vec2 corner{-r->size.x / 2 + 26, below ? -r->size.y / 2 - 14 : r->size.y / 2 - 12};
        GameObject& chip = kit::panel("key_hint", *button_object, corner, {52, 24}, kit::night(0.85f));
        chip.get<engine::Image>()->raycast_target = false;  // a press there is the button's
        engine::Text& hint = kit::text("Text", chip, {0, 0}, {52, 24}, "", 15, kit::hint_yellow);
        keys.shortcuts.push_back({action, presses ? engine::Ref<engine::Button>(b) : engine::Ref<engine::Button>(), hint, chip});
    };
    shortcut(actions::medic_kit, ui.transform().find("medi_kit_pressed"), true);
    shortcut(actions::air_strike, ui.transform().find("air_strike_pressed"), true);
    shortcut(actions::auto_shoot, parts.auto_shoot_image.get(), true);
    shortcut(actions::more_coins, ui.transform().find("coins_add_pressed"), true, true);
    // The pause button is pressed by the pointer capture (Esc too); it only shows the key.
    shortcut(actions::pause, hud_pause_button(parts), false);
}

// The interface sounds (clicks, the air strike's call) on the level's main camera, and the
// level's music under the music settings; it plays on through the pause, as every source does
// in real time.
void hud_sounds(const LevelSceneParts& parts) {
    if (GameObject* camera = parts.player.camera.get())
        if (!camera->get<play_fx>()) add_interface_sounds(*camera);
    build_music("ingame_music", "clip1", "clip2");
}

// The jet: its model, flown by air_strike_movement, its engines roaring from it and trailing
// smoke behind. Its coming shows `notice` on the interface.
engine::Prefab hud_jet_prefab(Ref<engine::AudioSource> group, Ref<GameObject> notice) {
    return engine::Prefab("jet", [group, notice](GameObject& root) {
        root.add<ObjectsEnablingOrDisabling>().EnableWithThis = notice;
        auto& roar = root.add<engine::AudioSource>();
        roar.clip = engine::runtime().audio().clip(level_sounds::jet_pass);
        roar.loop = true;
        roar.play_on_awake = true;
        roar.spatial_blend = 1;
        roar.min_distance = 25;
        roar.max_distance = 1000;
        roar.group = group;
        root.add<engine::ModelRenderer>().model = fps::jet_model();
        auto& trail = root.add<engine::TrailEmitter>();
        trail.offset = fps::jet_nozzle();
        trail.rate = 45;
        trail.size = 1.1f;
        root.add<air_strike_movement>();
    });
}

// The consumables, the air strike's jet and the medic kit's message.
void hud_consumables(const LevelSceneParts& parts, InGameGUI& gui) {
    GameObject& store_items = engine::create_object("store_item_controller");
    store_items.set_tag(std::string(tags::store_item_controller));
    auto& items = store_items.add<store_item_controller>();
    items.player = parts.player.fps_player;
    items.gui_script = gui;
    // Shown by the jet as it comes, gone 1.5 s (game time) later.
    GameObject& notice = kit::hidden_panel("air_strike_notice", *parts.gameplay_ui_canvas, {0, 90}, {520, 50}, kit::night(0.8f));
    kit::label("Text", notice, {0, 0}, {500, 44}, "AIR STRIKE INBOUND", 28, kit::hint_yellow);
    notice.add<diable_after>();
    items.jet = hud_jet_prefab(parts.world_sounds, notice);
    GameObject& medic_message =
        kit::hidden_panel("MedicMessagePanel", *parts.gameplay_ui_canvas, {0, -60}, {620, 70}, kit::night(0.8f));
    kit::label("Text", medic_message, {0, 0}, {600, 60}, "YOUR HEALTH IS GOOD ENOUGH", 28, kit::hint_yellow);
    items.MedicMessagePanel = medic_message;
}

// The objective line of the start panel, translated by the localisation package.
void hud_objective_line(const LevelSceneParts& parts) {
    GameObject* start = parts.start_panel.get();
    if (!start) return;
    auto& line = kit::text("ObjectiveText", *start, {0, 58}, {560, 34}, "", 20, {0.75f, 0.85f, 1, 1});
    line.min_font_size = 15;
    line.game_object().add<sdk::Localize>();
    auto& objective = line.game_object().add<ObjectiveText>();
    objective.TextField = line;
    // By level number; levels past the list draw from all of it, so every entry suits any later
    // level (they all have snipers), and the snipers' line comes first at level 7.
    objective.ObjectivesText = {"Objective/Clear", "Objective/Hold", "Objective/Clear",   "Objective/Survive",
                                "Objective/Hold",  "Objective/Fast", "Objective/Survive", "Objective/Snipers"};
}

// A tip at the bottom of the view when play starts (one of the menu's tips, by level): in later
// levels it goes 3 s after it shows, also while paused; in the tutorial it stays with the
// training's hints.
void hud_start_tip(const LevelSceneParts& parts, int level) {
    auto menu = content::load_menu(engine::runtime().content_dir());
    if (!menu.value || menu.value->tips.empty()) return;
    const auto& tips = menu.value->tips;
    const std::string& tip = tips[static_cast<std::size_t>(std::max(level, 0)) % tips.size()];
    // On a strip of its own, the view behind may be sky, sand or snow.
    GameObject& strip = kit::panel("start_tip", *parts.gameplay_canvas, {0, -320}, {640, 40}, kit::night(0.75f));
    strip.get<engine::Image>()->raycast_target = false;
    kit::anchor(strip, kit::bottom);
    kit::label("Text", strip, {0, 0}, {628, 36}, tip, 20, kit::hint_yellow);
    strip.add<DisableAfterTime>();
}

}  // namespace

void attach_level_hud(LevelSceneParts& parts) {
    InGameGUI& gui = hud_controller(parts);
    const Ref<GameObject> gm = parts.game_manager_object;
    hud_services();
    hud_in_play_view(parts, gui);

    GameObject& ui = *parts.gameplay_ui_canvas;
    hud_health_bar(ui, gui);
    hud_counters(ui, gui);
    hud_aid_buttons(ui, gui, gm);
    hud_ingame_panel(ui, gui, gm);
    hud_clip_size_row(ui, parts);
    hud_zoom_ring(ui);
    hud_radar();

    GameObject& panels = engine::make_canvas("ResultsCanvas", 7);
    const level_build::PanelCanvas canvas{panels, gui, gm};
    const level_build::PausePanel pause = level_build::build_pause_panel(canvas);
    if (GameObject* cross = parts.gameplay_canvas->transform().find(names::crosshair))
        pause.resume.on_click.add(cross, "fade_in");
    GameObject& success = level_build::build_success_panel(canvas);
    GameObject& fail = level_build::build_fail_panel(canvas);
    GameObject& rate = level_build::build_prompts(canvas);
    level_build::build_scratch_mark(canvas);

    const HudWaysOut out = hud_ways_out(panels, gui);
    Custom_Interstitial& promo = hud_adverts(parts, pause.panel, success, fail, out.store, rate);
    pointer_capture& capture = hud_pointer_capture(parts, gui, pause.resume, panels, promo, out.loading);
    hud_desktop_controls(parts, capture);
    hud_sounds(parts);
    hud_consumables(parts, gui);
    hud_objective_line(parts);
    hud_start_tip(parts, GameManager::level_no);
    level_build::build_voice_cues(gui);
}

}  // namespace game
