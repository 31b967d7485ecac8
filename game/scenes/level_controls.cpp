// The level scene's view and controls: the in-play view, the on-screen controls, the start
// panel and the tutorial's hints.

#include <string>

#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "fps/controls.hpp"
#include "game/core/ObjectNames.hpp"
#include "game/hud/MakeScaleUp.hpp"
#include "game/hud/keys_help.hpp"
#include "game/hud/tutorial_hints.hpp"
#include "game/level/EnemyWaveSystem.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/game_starter.hpp"
#include "game/localization/TextKeys.hpp"
#include "game/scenes/level_build.hpp"
#include "game/scenes/ui_kit.hpp"

namespace game::level_build {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;

namespace {

// The on-screen controls: captions translated, unless a symbol.
constexpr kit::Look level_controls_look{.color = {0.15f, 0.2f, 0.25f, 0.85f}, .caption = kit::white, .translated = true};
constexpr kit::Look level_controls_fire_look{.color = {0.7f, 0.15f, 0.1f, 0.85f}, .caption = kit::white, .translated = true};
constexpr kit::Look level_controls_symbol_look{.color = {0.15f, 0.2f, 0.25f, 0.85f}, .caption = kit::white};
constexpr kit::Look level_controls_start_look{.color = kit::go_green, .caption = kit::white, .translated = true};

// How much a control grows while the tutorial's hint for it shows.
constexpr float level_controls_taught_scale = 1.15f;

// A hint: a dark box with a line of text, hidden until a step shows it.
GameObject& level_controls_hint(const std::string& name, GameObject& parent, Vec2 at, Vec2 size, const std::string& text) {
    GameObject& box = kit::panel(name, parent, at, size, kit::night(0.75f));
    kit::label("Text", box, {0, 0}, size, text, 26, kit::hint_yellow);
    return kit::hidden(box);
}

}  // namespace

void build_gameplay_view(LevelSceneParts& parts) {
    GameObject& gameplay = engine::make_canvas("GamePlayCanvas", 1);
    engine::make_image(std::string(names::crosshair), gameplay, {0, 0}, {24, 24}).color = {1, 1, 1, 0.85f};
    GameObject& auto_shoot =
        kit::anchor(kit::button("AutoShootImage", gameplay, {540, 165}, {90, 90}, "", level_controls_look).game_object(),
                    kit::right);
    // The caption sits above the switch's picture, not over it, on a chip of its own: the view
    // behind may be sky, sand or snow.
    GameObject& chip = kit::panel("caption_chip", auto_shoot, {0, 57}, {96, 24}, kit::night(0.8f));
    chip.get<engine::Image>()->raycast_target = false;  // a press there is the switch's
    kit::label("caption", chip, {0, 0}, {92, 22}, "AUTO", 16, kit::white);
    GameObject& gameplay_ui = engine::make_canvas("GamePLayUiCanvas", 2);
    parts.gameplay_canvas = gameplay;
    parts.gameplay_ui_canvas = gameplay_ui;
    parts.auto_shoot_image = auto_shoot;
    parts.starter->GamePlayCanvas = gameplay;
    parts.starter->AutoShootImage = auto_shoot;
}

void build_player_controls(LevelSceneParts& parts) {
    game_starter& gs = *parts.starter;
    EnemyWaveSystem& ws = *parts.waves;
    const Ref<GameObject> waves(ws.game_object());
    GameObject& controls = engine::make_canvas("PlayerCanvas", 3);
    parts.player_canvas = controls;
    parts.manager->PlayerCanvas = controls;
    const Ref<GameObject> guns = parts.player.guns;
    // The stick in the lower left corner; FIRE in the lower right with SCOPE, JUMP, CROUCH and
    // SWITCH round it, clear of the banner band along the bottom edge.
    auto corner = [](engine::Button& b, engine::Vec2 to) -> engine::Button& {
        kit::anchor(b.game_object(), to);
        return b;
    };
    corner(kit::button("FireButton", controls, {525, -240}, {150, 150}, "FIRE", level_controls_fire_look, guns, "fire"),
           kit::bottom_right);
    GameObject& stick = kit::anchor(kit::panel("JoyStick", controls, {-490, -200}, {220, 220}, {1, 1, 1, 0.2f}), kit::bottom_left);
    engine::make_image("knob", stick, {0, 0}, {90, 90}).color = {1, 1, 1, 0.45f};
    corner(kit::button("WeaponSwitchButton", controls, {525, -30}, {130, 70}, "SWITCH", level_controls_look, guns, "next_weapon"),
           kit::bottom_right)
        .on_click.add(waves, "SwitchButtonPressed");
    corner(kit::button(std::string(names::PauseButton), controls, {590, 310}, {80, 80}, "II", level_controls_symbol_look),
           kit::top_right);
    corner(kit::button("ZoomButton", controls, {375, -260}, {110, 110}, "SCOPE", level_controls_look, guns, "toggle_scope"),
           kit::bottom_right);
    corner(kit::button("JumpButton", controls, {375, -140}, {110, 70}, "JUMP", level_controls_look, parts.player.root, "jump"),
           kit::bottom_right);
    corner(kit::button("CrouchButton", controls, {525, -115}, {130, 70}, "CROUCH", level_controls_look, parts.player.root,
                       "toggle_crouch"),
           kit::bottom_right);
    // The choice of gun, under the crosshair and above the banner band.
    GameObject& switch_panel = kit::panel("WeaponSwitchPanel", controls, {0, -95}, {460, 50}, kit::night(0.6f));
    kit::label("Text", switch_panel, {0, 0}, {450, 46}, "PICK A WEAPON", 24, kit::white);
    auto& assault = kit::button("AssaultWeaponButton", controls, {-105, -175}, {190, 80}, "ASSAULT", level_controls_look, guns,
                                "switch_to", 0);
    assault.on_click.add(waves, "AssaultPressed");
    auto& sniper =
        kit::button("SniperWeaponButton", controls, {105, -175}, {190, 80}, "SNIPER", level_controls_look, guns, "switch_to", 1);
    sniper.on_click.add(waves, "SniperPressed");
    kit::hidden(assault.game_object());
    kit::hidden(sniper.game_object());
    ws.WeaponButtons = {assault.game_object(), sniper.game_object()};
    ws.WeaponButtonsToOffAtAssault = {sniper.game_object()};
    ws.WeaponButtonsToOffAtSniper = {assault.game_object()};
    ws.WeaponSwitchPanel = switch_panel;
    kit::hidden(switch_panel);
    auto find = [&](std::string_view name) { return Ref<GameObject>(controls.transform().find(name)); };
    gs.FireButton = ws.FireButton = find("FireButton");
    gs.JoyStick = ws.JoyStick = find("JoyStick");
    gs.WeaponSwitchButton = ws.WeaponSwitchButton = find("WeaponSwitchButton");
    gs.PauseButton = find(names::PauseButton);
    gs.ZoomButton = find("ZoomButton");
    gs.JumpButton = find("JumpButton");
    gs.CrouchButton = find("CrouchButton");
    gs.WeaponSwitchPanel = switch_panel;
    // The touch-only controls are canvases of their own, which the interface switches off while
    // the mouse and keys or a controller play (touch_controls).
    for (std::string_view name : {"JoyStick", "FireButton", "WeaponSwitchButton", "ZoomButton", "JumpButton", "CrouchButton"})
        if (GameObject* control = controls.transform().find(name)) {
            auto& canvas = control->add<engine::Canvas>();
            canvas.sort_order = 3;
            parts.touch_only.emplace_back(&canvas);
        }
}

void build_start_panel(LevelSceneParts& parts, int level) {
    GameObject& start_canvas = engine::make_canvas("StartCanvas", 5);
    // In the middle of the view, clear of the controls on either side: the title, the
    // objective, START and the keys of play.
    GameObject& start_panel = kit::panel("start_panel", start_canvas, {0, 20}, {600, 400}, kit::night(0.85f));
    // In the language of the moment, the level's numbers put into their translated lines.
    kit::composed("title", start_panel, {0, 150}, {560, 60}, parts.tutorial ? text_keys::training : text_keys::level_number,
                  std::to_string(level), 44, kit::white);
    const std::size_t waves = parts.level.waves.NumOfWaves.size();
    const std::string_view waves_line = waves == 1 ? text_keys::one_wave_of_enemies : text_keys::waves_of_enemies;
    kit::composed("objective", start_panel, {0, 98}, {560, 40}, parts.tutorial ? text_keys::training_objective : waves_line,
                  std::to_string(waves), 26, {0.85f, 0.9f, 1, 1})
        .min_font_size = 19;
    kit::button("start_the_game", start_panel, {0, -10}, {260, 80}, "START", level_controls_start_look,
                parts.starter->game_object(), "start_the_game")
        .default_focus = true;
    // The keys of play as the player has them (or the controller's buttons), on a strip inside
    // the panel, under START.
    GameObject& keys_strip = kit::panel("keys_help", start_panel, {0, -135}, {570, 110}, kit::night(0.85f));
    auto& help = start_panel.add<keys_help>();
    help.strip = keys_strip;
    engine::Text& keys = kit::text("Text", keys_strip, {0, 0}, {556, 104}, "", 16, {1, 0.92f, 0.55f, 1});
    keys.min_font_size = 13;
    help.text = keys;
    kit::hidden(start_panel);  // the level starter shows it when it is created
    parts.start_panel = start_panel;
    parts.starter->start_panel = start_panel;
}

void build_tutorial_hints(LevelSceneParts& parts) {
    game_starter& gs = *parts.starter;
    EnemyWaveSystem& ws = *parts.waves;
    GameObject& tutorial = engine::make_canvas("TutorialCanvas", 4);
    // Between the counters on the left and the switches on the right, under the top bar.
    GameObject& main_page = kit::panel("TutorialMian", tutorial, {0, 240}, {600, 90}, kit::night(0.7f));
    level_controls_hint("TutFirstLevel", main_page, {0, 0}, {590, 82}, "BASIC TRAINING: FIND THE ENEMY AND TAKE HIM DOWN");
    level_controls_hint("TutSecondLevel", main_page, {0, 0}, {590, 82}, "SWITCH WEAPONS WITH THE SWITCH BUTTON");
    kit::hidden(main_page);
    gs.TutorialMian = main_page;
    gs.TutFirstLevel = main_page.transform().find("TutFirstLevel");
    gs.TutSecondLevel = main_page.transform().find("TutSecondLevel");
    // The control each of these hints teaches grows while the hint shows; the hints sit above the
    // view with the wave system's steps, clear of the controls.
    GameObject& controls = *parts.player_canvas;
    auto grows = [&](GameObject& hint, std::string_view control) -> GameObject& {
        auto& up = hint.add<MakeScaleUp>();
        up.ButtonToScale = controls.transform().find(control);
        up.NewScale1 = engine::Vec3(level_controls_taught_scale);
        return hint;
    };
    gs.JoyStickPanel =
        grows(level_controls_hint("JoyStickPanel", tutorial, {0, 150}, {600, 60}, "MOVE WITH THE STICK"), "JoyStick");
    gs.FirePanel = grows(level_controls_hint("FirePanel", tutorial, {0, 150}, {600, 60}, "TAP FIRE TO SHOOT"), "FireButton");
    gs.ZoomTut = grows(level_controls_hint("ZoomTut", tutorial, {0, 150}, {600, 60}, "TAP SCOPE TO AIM"), "ZoomButton");
    const struct {
        Ref<GameObject> EnemyWaveSystem::*field;
        const char* name;
        const char* text;
    } steps[] = {
        {&EnemyWaveSystem::KnifeHitTut, "KnifeHitTut", "HIT HIM"},
        {&EnemyWaveSystem::WeaponSwitchTut, "WeaponSwitchTut", "SWITCH YOUR WEAPON"},
        {&EnemyWaveSystem::EquipAssaultTut, "EquipAssaultTut", "TAKE THE ASSAULT GUN"},
        {&EnemyWaveSystem::EquipSniperTut, "EquipSniperTut", "TAKE THE SNIPER RIFLE"},
        {&EnemyWaveSystem::KillWithKnifeTut, "KillWithKnifeTut", "SHOOT HIM NOW"},
        {&EnemyWaveSystem::WeaponSwitchAssaultTut, "WeaponSwitchAssaultTut", "TAP SWITCH TO CHANGE YOUR GUN"},
        {&EnemyWaveSystem::KillWithAssaultTut, "KillWithAssaultTut", "PICK THE ASSAULT GUN AND KILL HIM"},
        {&EnemyWaveSystem::JoyStickTut, "JoyStickTut", "WALK UP TO HIM"},
        {&EnemyWaveSystem::WeaponSwitchSniperTut, "WeaponSwitchSniperTut", "TAP SWITCH FOR THE SNIPER RIFLE"},
        {&EnemyWaveSystem::KillWithSniperTut, "KillWithSniperTut", "PICK THE SNIPER AND TAKE OUT THE TOWER"},
    };
    // The wave system's steps, all in one place above the view.
    for (const auto& s : steps) ws.*s.field = level_controls_hint(s.name, tutorial, {0, 150}, {600, 60}, s.text);

    // The hints for touch-only controls, while keys or a controller play: their keys instead.
    using namespace engine::actions;
    namespace fa = fps::actions;
    auto& keyed = tutorial.add<tutorial_hints>();
    auto hint = [](GameObject* box, std::string_view keys_key, std::vector<std::string_view> actions,
                   std::string_view pad_keys = {}) {
        engine::Text* label = box ? box->transform().find("Text")->get<engine::Text>() : nullptr;
        return tutorial_hints::Hint{label, label ? label->text : std::string(), keys_key, std::move(actions), pad_keys};
    };
    keyed.hints = {
        hint(gs.JoyStickPanel.get(), text_keys::move_with, {move_forward, move_left, move_back, move_right}, "LEFT STICK"),
        hint(gs.FirePanel.get(), text_keys::shoot_with, {fa::fire}),
        hint(gs.ZoomTut.get(), text_keys::aim_with, {fa::scope}),
        hint(ws.WeaponSwitchAssaultTut.get(), text_keys::change_gun_with, {fa::next_gun}),
        hint(ws.WeaponSwitchSniperTut.get(), text_keys::press_for_sniper, {fa::next_gun}),
        hint(gs.TutSecondLevel.get(), text_keys::switch_weapons_with, {fa::next_gun}),
    };
}

}  // namespace game::level_build
