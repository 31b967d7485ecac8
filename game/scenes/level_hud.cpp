// The in-level interface of the level scene: the InGameGUI on "GameManager" with every panel,
// text and image it names (objects named after its fields, buttons after their operations) on
// the 1280x720 reference canvas, the level clock, the consumables controller with its jet, the
// voice cue player (clips from content/voice_cues.json), the crosshair, the zoom control, the
// magazine-upgrade bullets ("clip_size_manager"), the radar, the shared link holder, the
// publisher's banners and interstitial (PromoCanvas 15), the loading panel, the interface sounds
// and the window's pointer capture (pointer_capture, on "GameManager"); the health display
// follows the player's hit points; the pause and results titles glide in.
//
// Canvases by sort order: GamePlayCanvas 1 (crosshair, auto-shoot), GamePLayUiCanvas 2 (health,
// timer, counters, air strike, medic kit, ingame_penel), PlayerCanvas 3, HudCanvas 4 (radar),
// ResultsCanvas 7 (pause, results, store and prompt panels), LoadingCanvas 20.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "fps/player_controller.hpp"
#include "game/audio/interactive_sound_player.hpp"
#include "game/audio/play_fx.hpp"
#include "game/hud/InGameGUI.hpp"
#include "game/hud/RadarHandler.hpp"
#include "game/hud/level_clock.hpp"
#include "game/hud/pointer_capture.hpp"
#include "game/hud/popup_scaling.hpp"
#include "game/hud/rate_us_check.hpp"
#include "game/hud/rate_us_panel.hpp"
#include "game/hud/scratch_effect.hpp"
#include "game/hud/show_values.hpp"
#include "game/level/MakeCrossHairRed.hpp"
#include "game/level/ObjectiveText.hpp"
#include "game/level/air_strike_movement.hpp"
#include "game/level/clip_size_manager.hpp"
#include "game/level/curveMove.hpp"
#include "game/level/radial_slider_zoom.hpp"
#include "game/level/store_item_controller.hpp"
#include "game/localization/Langauge_Changer_UI_Text.hpp"
#include "game/scenes/level_scene.hpp"
#include "game/frontend/loading_text.hpp"
#include "game/scenes/menu_parts.hpp"
#include "game/scenes/promo_parts.hpp"
#include "game/services/Custom_Interstitial.hpp"
#include "game/services/Level_Fail_Analytics.hpp"
#include "game/services/ServerCalling.hpp"
#include "game/services/can_enable.hpp"
#include "game/services/level_Start_analytics.hpp"
#include "game/services/level_complete_analytics.hpp"
#include "game/services/links.hpp"
#include "game/services/reward_video_interface.hpp"
#include "sdk/localize.hpp"
#include "sdk/radar.hpp"

namespace game {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec4;

namespace {

constexpr Vec4 panel_color{0.05f, 0.08f, 0.12f, 0.92f};
constexpr Vec4 white{1, 1, 1, 1};

// Texts that carry words are translated; counters and clocks are not.
engine::Text& hud_translated(engine::Text& t) {
    if (std::any_of(t.text.begin(), t.text.end(), [](unsigned char c) { return std::isalpha(c); }))
        t.game_object().add<Langauge_Changer_UI_Text>();
    return t;
}

engine::Text& label(const std::string& name, GameObject& parent, Vec2 at, Vec2 size, const std::string& text,
                    float font = 28, Vec4 color = white) {
    engine::Text& t = engine::make_text(name, parent, at, size, text, font);
    t.color = color;
    t.raycast_target = false;
    return hud_translated(t);
}

// A button named after the operation it is bound to, on `target`.
engine::Button& op_button(GameObject& parent, const Ref<GameObject>& target, const std::string& op, Vec2 at, Vec2 size,
                          const std::string& text, engine::Value arg = {}, Vec4 color = {0.15f, 0.2f, 0.25f, 0.9f},
                          const std::string& name = {}) {
    engine::Button& b = engine::make_button(name.empty() ? op : name, parent, at, size, text);
    if (auto* img = b.game_object().get<engine::Image>()) img->color = color;
    if (auto* t = b.game_object().get_in_children<engine::Text>(true)) hud_translated(*t).color = white;
    b.on_click.add(target, op, std::move(arg));
    return b;
}

GameObject& hidden_panel(const std::string& name, GameObject& parent, Vec2 at, Vec2 size, Vec4 color = panel_color) {
    GameObject& p = engine::make_panel(name, parent, at, size, color);
    p.set_active(false);
    return p;
}

// A popup that grows in over a quarter second, also in a paused game.
void grows_in(GameObject& panel) {
    auto& p = panel.add<popup_scaling>();
    p.curve = engine::AnimationCurve::ease_in_out(0, 0, 1, 1);
    p.speed = 4;
    p.initial_scale_factor = 0.6f;
    p.final_scale_factor = 1;
}

// A title that glides in from the left each time its panel shows, also in a paused game.
void slides_in(engine::Text& title) {
    auto& m = title.game_object().add<curveMove>();
    m.curve = engine::AnimationCurve::ease_in_out(0, 0, 1, 1);
}

// --- voice cues from content/voice_cues.json ---

struct VoiceCues {
    nlohmann::json clips = nlohmann::json::object();
    nlohmann::json lists = nlohmann::json::object();
};

VoiceCues load_voice_cues() {
    VoiceCues cues;
    const auto file = engine::runtime().content_dir() / "voice_cues.json";
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    auto j = text.size() <= (1u << 20) ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
    if (!in || j.is_discarded() || !j.is_object()) {
        engine::log().warning("content/voice_cues.json is missing or not a JSON object: the level has no voice cues");
        return cues;
    }
    if (j.contains("clips") && j["clips"].is_object()) cues.clips = j["clips"];
    if (j.contains("lists") && j["lists"].is_object()) cues.lists = j["lists"];
    return cues;
}

engine::Clip clip_named(const nlohmann::json& name) {
    if (!name.is_string() || name.get<std::string>().empty()) return nullptr;
    return engine::runtime().audio().clip(name.get<std::string>());
}

engine::Clip single(const VoiceCues& c, const char* field) {
    return c.clips.contains(field) ? clip_named(c.clips[field]) : nullptr;
}

std::vector<engine::Clip> list(const VoiceCues& c, const char* field) {
    std::vector<engine::Clip> out;
    if (!c.lists.contains(field) || !c.lists[field].is_array()) return out;
    for (const auto& name : c.lists[field]) out.push_back(clip_named(name));
    return out;
}

void build_voice_cues(const VoiceCues& c) {
    GameObject& o = engine::create_object("interactive_sound");
    o.add<engine::AudioSource>();
    auto& p = o.add<interactive_sound_player>();
    p.head_shot = single(c, "head_shot");
    p.looser = single(c, "looser");
    p.open_fire = single(c, "open_fire");
    p.random_military_sound = single(c, "random_military_sound");
    p.request_air_support = single(c, "request_air_support");
    p.shoot_for_head = single(c, "shoot_for_head");
    p.try_again = single(c, "try_again");
    p.try_some_time = single(c, "try_some_time");
    p.under_heavy_fire = single(c, "under_heavy_fire");
    p.you_are_notgood = single(c, "you_are_notgood");
    p.you_not_forjob = single(c, "you_not_forjob");
    p.spotted_sound = single(c, "spotted_sound");
    p.fire_sound = single(c, "fire_sound");
    p.barrel_blast = single(c, "barrel_blast");
    p.fail_music = single(c, "fail_music");
    p.success_music = single(c, "success_music");
    p.heli_destroy_sound = single(c, "heli_destroy_sound");
    p.mans_left = list(c, "mans_left");
    p.dont_waste_bullet = list(c, "dont_waste_bullet");
    p.golden_bullet = list(c, "golden_bullet");
    p.kill_them_all = list(c, "kill_them_all");
    p.mission_accom = list(c, "mission_accom");
    p.you_are_spotted = list(c, "you_are_spotted");
    p.generic_mission_fail = list(c, "generic_mission_fail");
    p.wave_sounds = list(c, "wave_sounds");
    p.enemy_die_sound = list(c, "enemy_die_sound");
}

// The jet: a fuselage and wings, flown by air_strike_movement.
engine::Prefab jet_prefab() {
    return engine::Prefab("jet", [](GameObject& root) {
        auto& body = root.add<engine::MeshRenderer>();
        body.shape = engine::MeshShape::capsule;
        body.size = {1.2f, 1.2f, 9};
        body.material.color = {0.55f, 0.6f, 0.65f, 1};
        GameObject& wings = engine::create_object("wings", &root);
        auto& w = wings.add<engine::MeshRenderer>();
        w.size = {11, 0.25f, 2.5f};
        w.material.color = {0.45f, 0.5f, 0.55f, 1};
        root.add<air_strike_movement>();
    });
}

}  // namespace

void attach_level_hud(LevelSceneParts& parts) {
    GameObject& gm_object = *parts.game_manager_object;
    const Ref<GameObject> gm_ref(&gm_object);
    gm_object.add<engine::AudioSource>();  // the good-job clips of a won level
    auto& gui = gm_object.add<InGameGUI>();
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
    // The health display follows the player's hit points (the damage is the missing percent).
    if (fps::PlayerController* pc = parts.player.controller.get())
        pc->on_health_changed = [gui_ref](fps::PlayerController& p) {
            if (InGameGUI* g = gui_ref.get()) g->show_health_percent(p.health_percent());
        };

    // The shared links, the first-start report of the level, and the downloads that have not
    // yet succeeded in this run.
    engine::create_object("links").add<links>();
    engine::create_object("level_Start_analytics").add<level_Start_analytics>();
    engine::create_object("ServerCalling").add<ServerCalling>();

    // --- the in-play view: crosshair and auto-shoot switch ---
    GameObject& gameplay = *parts.gameplay_canvas;
    if (GameObject* cross = gameplay.transform().find("crosshair")) {
        if (auto* img = cross->get<engine::Image>()) {
            img->set_picture("crosshair");
            img->color = white;
            img->raycast_target = false;
            auto& aim = parts.player.fps_player->add<MakeCrossHairRed>();
            aim.CrossHairImage = img;
            gui.AutoSHootScript = aim;
        }
    }
    if (GameObject* auto_shoot = parts.auto_shoot_image.get()) {
        if (auto* img = auto_shoot->get<engine::Image>()) {
            img->color = white;
            gui.AutoShootImage = img;
        }
        if (auto* b = auto_shoot->get<engine::Button>()) b->on_click.add(gm_ref, "AutoShootButtonPressed");
    }
    // The level builder's pause button on the controls canvas.
    if (GameObject* pause = parts.player_canvas ? parts.player_canvas->transform().find("PauseButton") : nullptr)
        if (auto* b = pause->get<engine::Button>()) b->on_click.add(gm_ref, "paused_btn_pressed");

    // --- the interface's controls ---
    GameObject& ui = *parts.gameplay_ui_canvas;
    GameObject& health = engine::make_panel("health", ui, {-470, 315}, {300, 56}, {0, 0, 0, 0.45f});
    engine::make_image("health_icon", health, {-125, 0}, {40, 40}, "health_icon").raycast_target = false;
    engine::make_image("health_back", health, {25, 0}, {220, 22}, "bar_back").raycast_target = false;
    engine::Image& bar = engine::make_image("health_image", health, {25, 0}, {220, 22}, "bar_fill");
    bar.type = engine::ImageType::filled;
    bar.fill_method = engine::FillMethod::horizontal;
    bar.raycast_target = false;
    gui.health_image = bar;
    gui.health_value_count = label("health_value_count", health, {25, 0}, {220, 40}, "100", 22);
    GameObject& timer = engine::make_panel("timer", ui, {0, 320}, {200, 56}, {0, 0, 0, 0.45f});
    gui.time_remain_text = label("time_remain_text", timer, {0, 0}, {200, 56}, "00:00", 34);
    GameObject& kills = engine::make_panel("kills", ui, {-470, 250}, {300, 56}, {0, 0, 0, 0.45f});
    label("kills_label", kills, {-70, 0}, {150, 40}, "KILLS", 22);
    gui.enemies_killed_count = label("enemies_killed_count", kills, {-5, 0}, {60, 40}, "0", 26);
    label("head_shots_label", kills, {65, 0}, {90, 40}, "HEAD", 18);
    gui.head_shot_count_text = label("head_shot_count_text", kills, {120, 0}, {40, 40}, "0", 22);
    auto& strike = op_button(ui, gm_ref, "air_strike_pressed", {590, 40}, {90, 90}, "");
    strike.game_object().get<engine::Image>()->set_picture("air_strike");
    gui.air_strike_count = label("air_strike_count", strike.game_object(), {30, -30}, {40, 30}, "0", 22, {1, 0.85f, 0.2f, 1});
    auto& medic = op_button(ui, gm_ref, "medi_kit_pressed", {480, 40}, {90, 90}, "");
    medic.game_object().get<engine::Image>()->set_picture("medic_kit");
    gui.medi_kit_count = label("medi_kit_count", medic.game_object(), {30, -30}, {40, 30}, "0", 22, {1, 0.85f, 0.2f, 1});
    // The in-play panel, left of the pause button: the coin balance and the button that asks for
    // more coins (hidden by pause and the level end; resume leaves it hidden).
    GameObject& ingame = engine::make_panel("ingame_penel", ui, {330, 315}, {300, 56}, {0, 0, 0, 0.45f});
    gui.ingame_penel = ingame;
    engine::make_image("coin", ingame, {-125, 0}, {36, 36}, "coin").raycast_target = false;
    auto& coins = label("coins", ingame, {-50, 0}, {110, 40}, "0", 24, {1, 0.85f, 0.2f, 1});
    coins.game_object().add<show_values>().text = coins;
    op_button(ingame, gm_ref, "coins_add_pressed", {80, 0}, {120, 44}, "+ COINS");
    // The magazine-size upgrade of the gun in hand, one bullet per level (icon 0 is not used;
    // the tracks top out at level 5).
    GameObject& clip = engine::make_panel("clip_size_manager", ui, {-470, 190}, {300, 48}, {0, 0, 0, 0.45f});
    label("clip_label", clip, {-92, 0}, {116, 40}, "CLIP SIZE", 18);
    auto& icons = clip.add<clip_size_manager>();
    GameObject& no_icon = engine::make_rect("bullet_0", clip, {0, 0}, {4, 4});
    no_icon.set_active(false);
    icons.bullets.emplace_back(&no_icon);
    for (int i = 1; i <= 5; ++i) {
        engine::Image& bullet = engine::make_image("bullet_" + std::to_string(i), clip, {-25 + 32 * float(i - 1), 0}, {14, 32}, "bullet");
        bullet.raycast_target = false;
        icons.bullets.emplace_back(&bullet.game_object());
    }
    GameObject& spent = engine::make_image("fired_bullet_anim", clip, {135, 0}, {14, 32}, "bullet").game_object();
    spent.get<engine::Image>()->color = {1, 1, 1, 0.4f};
    spent.get<engine::Image>()->raycast_target = false;
    spent.set_active(false);
    icons.fired_bullet_anim = spent;
    // The scope's radial zoom control.
    GameObject& zoom = engine::make_rect("radial_slider_zoom", ui, {370, 110}, {120, 120});
    engine::Image& ring = engine::make_image("bar", zoom, {0, 0}, {120, 120}, "ring");
    ring.type = engine::ImageType::filled;
    ring.fill_method = engine::FillMethod::radial360;
    ring.fill_origin = 2;
    ring.set_fill_amount(0);
    ring.raycast_target = true;
    engine::Image& knob = engine::make_image("button", zoom, {0, 0}, {36, 36}, "knob");
    knob.raycast_target = false;
    auto& zoom_control = zoom.add<radial_slider_zoom>();
    zoom_control.bar = ring;
    zoom_control.button = knob.game_object().get<engine::RectTransform>();

    // --- the radar ---
    GameObject& hud = engine::make_canvas("HudCanvas", 4);
    hud.set_tag("HudCanvas");
    GameObject& radar = engine::make_image("Radar", hud, {-540, 170}, {140, 140}, "radar").game_object();
    radar.get<engine::Image>()->raycast_target = false;
    radar.add<sdk::Radar>().radius = 64;
    radar.set_active(false);  // the interface shows it when it is created
    hud.add<RadarHandler>().Radar = radar;

    // --- panels over the level ---
    GameObject& panels = engine::make_canvas("ResultsCanvas", 7);
    const Vec2 full{1280, 720};

    GameObject& pause = hidden_panel("pause_panel", panels, {0, 0}, full, {0, 0, 0, 0.7f});
    gui.pause_panel = pause;
    slides_in(label("title", pause, {0, 160}, {600, 80}, "PAUSED", 56));
    engine::Button& resume =
        op_button(pause, gm_ref, "resume_pressed", {0, 40}, {320, 80}, "RESUME", {}, {0.2f, 0.55f, 0.2f, 1});
    op_button(pause, gm_ref, "restart_btn_pressed", {0, -60}, {320, 80}, "RESTART");
    op_button(pause, gm_ref, "home_btn_pressed", {0, -160}, {320, 80}, "MAIN MENU");
    grows_in(pause);

    GameObject& success = hidden_panel("level_success_panel", panels, {0, 0}, full);
    gui.level_success_panel = success;
    slides_in(label("title", success, {0, 230}, {800, 90}, "MISSION ACCOMPLISHED", 56, {1, 0.85f, 0.2f, 1}));
    label("kills_label", success, {-120, 110}, {300, 60}, "ENEMIES KILLED", 28);
    gui.game_end_enimies_killed_count = label("game_end_enimies_killed_count", success, {130, 110}, {150, 60}, "0", 36);
    label("coins_label", success, {-120, 40}, {300, 60}, "COINS EARNED", 28);
    gui.game_end_total_coins = label("game_end_total_coins", success, {130, 40}, {150, 60}, "0", 36, {1, 0.85f, 0.2f, 1});
    op_button(success, gm_ref, "next_button_pressed", {0, -70}, {320, 80}, "NEXT LEVEL", {}, {0.2f, 0.55f, 0.2f, 1});
    video_offer(success, "double_coins_pressed", {400, 40}, {240, 60}, "DOUBLE COINS").is_double_coins = true;
    success.add<level_complete_analytics>();
    op_button(success, gm_ref, "restart_btn_pressed", {-220, -170}, {200, 70}, "RESTART");
    op_button(success, gm_ref, "home_btn_pressed", {0, -170}, {200, 70}, "MENU");
    op_button(success, gm_ref, "simple_share", {220, -170}, {200, 70}, "SHARE");
    op_button(success, gm_ref, "open_more_games", {-220, -260}, {200, 60}, "MORE GAMES");
    op_button(success, gm_ref, "remove_ads", {220, -260}, {200, 60}, "NO ADS").game_object().add<can_enable>().is_remove_button = true;
    {
        // The rating button of the results: store page, or more games after a "no".
        auto& rate = engine::make_button("rate_us_check", success, {0, -260}, {200, 60}, "RATE US");
        if (auto* t = rate.game_object().get_in_children<engine::Text>(true)) hud_translated(*t);
        rate.game_object().get<engine::Image>()->color = {0.15f, 0.2f, 0.25f, 0.9f};
        auto& check = rate.game_object().add<rate_us_check>();
        check.icon = rate.game_object().get<engine::Image>();
        check.more_Games = engine::Sprite("more_games");
    }
    grows_in(success);

    GameObject& fail = hidden_panel("level_fail_panel", panels, {0, 0}, full);
    gui.level_fail_panel = fail;
    fail.add<Level_Fail_Analytics>();
    slides_in(label("title", fail, {0, 200}, {800, 90}, "MISSION FAILED", 56, {1, 0.35f, 0.3f, 1}));
    op_button(fail, gm_ref, "restart_btn_pressed", {0, 40}, {320, 80}, "TRY AGAIN", {}, {0.2f, 0.55f, 0.2f, 1});
    op_button(fail, gm_ref, "home_btn_pressed", {0, -60}, {320, 80}, "MAIN MENU");
    op_button(fail, gm_ref, "buy_button_pressed", {0, -160}, {320, 80}, "STORE");
    grows_in(fail);

    GameObject& reward = hidden_panel("reward_panel", panels, {0, 0}, {640, 360});
    gui.reward_panel = reward;
    label("title", reward, {0, 80}, {600, 70}, "REWARD COLLECTED", 40);
    op_button(reward, gm_ref, "close_reward_panel", {0, -90}, {240, 70}, "OK");

    GameObject& not_enough = hidden_panel("not_enough_panel", panels, {0, 0}, {640, 360});
    gui.not_enough_panel = not_enough;
    label("title", not_enough, {0, 60}, {600, 120}, "NOT ENOUGH COINS", 40);
    {
        auto& close = engine::make_button("close_not_enough", not_enough, {0, -100}, {240, 70}, "OK");
        if (auto* t = close.game_object().get_in_children<engine::Text>(true)) hud_translated(*t);
        close.game_object().get<engine::Image>()->color = {0.15f, 0.2f, 0.25f, 0.9f};
        Ref<GameObject> ref(&not_enough);
        close.add_listener([ref] {
            if (ref) ref->set_active(false);
        });
    }

    GameObject& want = hidden_panel("want_to_rate", panels, {0, -40}, {640, 300});
    gui.want_to_rate = want;
    label("question", want, {0, 70}, {600, 80}, "DO YOU LIKE THE GAME?", 36);
    op_button(want, gm_ref, "yes_or_no", {-130, -70}, {220, 70}, "YES", 1, {0.2f, 0.55f, 0.2f, 1}, "yes_or_no_1");
    op_button(want, gm_ref, "yes_or_no", {130, -70}, {220, 70}, "NO", 0, {0.55f, 0.2f, 0.2f, 1}, "yes_or_no_0");

    GameObject& rate = hidden_panel("rate_us_panel", panels, {0, -40}, {640, 300});
    gui.rate_us_panel = rate;
    const Ref<GameObject> rate_ref(&rate);
    rate.add<rate_us_panel>();
    label("question", rate, {0, 70}, {600, 80}, "PLEASE RATE US", 36);
    op_button(rate, rate_ref, "rate_us_ingame_pressed", {-130, -70}, {220, 70}, "RATE", {}, {0.2f, 0.55f, 0.2f, 1});
    op_button(rate, rate_ref, "close_ingame_pressed", {130, -70}, {220, 70}, "LATER");

    GameObject& share = hidden_panel("share_us_panel", panels, {0, -40}, {640, 300});
    gui.share_us_panel = share;
    label("question", share, {0, 70}, {600, 80}, "SHARE FOR 100 COINS", 36);
    op_button(share, gm_ref, "share_game", {-130, -70}, {220, 70}, "SHARE", {}, {0.2f, 0.55f, 0.2f, 1});
    op_button(share, gm_ref, "share_close_btn", {130, -70}, {220, 70}, "CLOSE");

    GameObject& shared = hidden_panel("share_added_coins", panels, {0, -40}, {640, 300});
    gui.share_added_coins = shared;
    label("title", shared, {0, 60}, {600, 80}, "100 COINS ADDED", 36);
    op_button(shared, gm_ref, "ok_pressed_share_added_coins", {0, -70}, {220, 70}, "OK");

    GameObject& doubled = hidden_panel("doubled_panel", panels, {0, -40}, {640, 300});
    gui.doubled_panel = doubled;
    label("title", doubled, {0, 90}, {600, 60}, "COINS DOUBLED", 36);
    gui.double_coins_text = label("double_coins_text", doubled, {0, 20}, {300, 60}, "0", 40, {1, 0.85f, 0.2f, 1});
    op_button(doubled, gm_ref, "ok_pressed_doubled", {0, -90}, {220, 70}, "OK");

    // The scratch mark that the results clear away.
    GameObject& scratch = engine::make_rect("scrath_panel", panels, {0, 0}, {420, 60});
    engine::Image& mark = engine::make_image("mark", scratch, {0, 0}, {420, 60}, "scratch");
    mark.type = engine::ImageType::filled;
    mark.fill_method = engine::FillMethod::horizontal;
    mark.raycast_target = false;
    scratch.add<scratch_effect>().child_image = mark;
    scratch.set_active(false);
    gui.scrath_panel = scratch;

    // The loading panel every way out of the level goes through.
    GameObject& loading_canvas = engine::make_canvas("LoadingCanvas", 20);
    GameObject& loading = build_loading_panel(loading_canvas).game_object();
    loading.set_name("loading_obj");
    gui.loading_obj = loading;
    // The consumables store, over the results panels, with the coin-pack store it opens.
    GameObject* store = build_store_panels(panels, &loading);
    if (store) gui.store_panel = *store;
    // The publisher's banners on the panels and its interstitial above them. The level has no
    // settings panel; its store panel takes that place among the interstitial's panels.
    if (GameObject* start = parts.start_panel.get()) banner_on(*start, BANNERTYPE::InGameBanner, {0, -325});
    banner_on(pause, BANNERTYPE::InGameBanner);
    banner_on(success, BANNERTYPE::InGameBanner);
    banner_on(fail, BANNERTYPE::InGameBanner);
    if (store) banner_on(*store, BANNERTYPE::InGameBanner);
    banner_handler_on(rate, BANNERTYPE::InGameBanner);  // it shows over the results
    Custom_Interstitial& promo = build_promo_interstitial(engine::make_canvas("PromoCanvas", 15),
                                                         {parts.start_panel, &pause, &success, &fail, store, &rate});
    // Mouse look in the window: the pointer is captured while the level is played with
    // nothing over it.
    {
        auto& capture = gm_object.add<pointer_capture>();
        capture.gui = gui_ref;
        capture.manager = parts.manager;
        capture.starter = parts.starter;
        capture.resume_button = resume;
        if (GameObject* pause_button = parts.player_canvas ? parts.player_canvas->transform().find("PauseButton") : nullptr)
            capture.pause_button = pause_button->get<engine::Button>();
        for (GameObject* panel : panels.transform().children()) capture.panels.emplace_back(panel);
        if (engine::Image* advert = promo.inst_bg.get()) capture.panels.emplace_back(&advert->game_object());
        capture.panels.emplace_back(&loading);
    }
    // The interface sounds (clicks, the air strike's call) on the level's main camera.
    if (GameObject* camera = parts.player.camera.get())
        if (!camera->get<play_fx>()) add_interface_sounds(*camera);
    // The level's music, under the music settings; it plays on through the pause, as every
    // source does in real time.
    build_music("ingame_music", "clip1", "clip2");

    // --- the consumables, the air strike's jet and the medic kit's message ---
    GameObject& store_items = engine::create_object("store_item_controller");
    store_items.set_tag("store_item_controller");
    auto& items = store_items.add<store_item_controller>();
    items.player = parts.player.fps_player;
    items.gui_script = gui_ref;
    items.jet = jet_prefab();
    GameObject& medic_message = hidden_panel("MedicMessagePanel", ui, {0, 160}, {620, 70}, {0.05f, 0.08f, 0.12f, 0.8f});
    label("Text", medic_message, {0, 0}, {600, 60}, "YOUR HEALTH IS GOOD ENOUGH", 28, {1, 0.92f, 0.4f, 1});
    items.MedicMessagePanel = medic_message;

    // --- the objective line of the start panel ---
    if (GameObject* start = parts.start_panel.get()) {
        auto& line = label("ObjectiveText", *start, {0, -25}, {600, 36}, "", 22, {0.75f, 0.85f, 1, 1});
        line.game_object().add<sdk::Localize>();
        auto& objective = line.game_object().add<ObjectiveText>();
        objective.TextField = line;
        // By level number; levels past the list draw from all of it, so every entry suits any
        // later level (they all have snipers), and the snipers' line comes first at level 7.
        objective.ObjectivesText = {"Objective/Clear",   "Objective/Hold", "Objective/Clear", "Objective/Survive",
                                    "Objective/Hold",    "Objective/Fast", "Objective/Survive", "Objective/Snipers"};
    }

    const VoiceCues cues = load_voice_cues();
    build_voice_cues(cues);
    gui.GoodJobVocals = list(cues, "GoodJobVocals");
}

}  // namespace game
