/*
 * Builds pieces that several scenes share: a loading panel, interface sounds, a music object and a
 * frame-rate overlay. Each function only assembles objects and components, then hands the
 * components pointers to the widgets or clips they work on; the running behaviour lives in those
 * components. Clips are looked up by name through the runtime's audio, so the runtime has to be up
 * before the sound builders are called. The isMusic flag on the settings followers separates music
 * sources from interface and other sounds.
 */
#include "game/scenes/menu_parts.hpp"

#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/AudioPause.hpp"
#include "game/audio/ingame_music.hpp"
#include "game/audio/music_sound_on_off.hpp"
#include "game/audio/play_fx.hpp"
#include "game/frontend/Rotate.hpp"
#include "game/frontend/loading_text.hpp"
#include "game/level/HUDFPS.hpp"
#include "game/level/infinite_object.hpp"
#include "game/hud/frame_rate_readout.hpp"
#include "game/scenes/ui_kit.hpp"

namespace game {

// The returned loader is a component of the panel, so it belongs to the canvas's object tree and
// the caller must not delete it. The panel is hidden last, once the bar and percentage are wired
// up, and a caller has to activate it to show progress.
loading_text& build_loading_panel(engine::GameObject& canvas) {
    engine::GameObject& panel = kit::page("loading_panel", canvas, "loading_background", {0.05f, 0.07f, 0.1f, 1}, true);
    // Light on the dark page.
    kit::label("loading_title", panel, {0, 80}, {600, 80}, "LOADING", 44, kit::white);
    // A three-quarter ring that spins while the next scene loads.
    engine::Image& spinner = kit::fill_bar("spinner", panel, {-350, 80}, {56, 56}, "ring", engine::FillMethod::radial360);
    // 0.75 of a radial360 fill draws 270 of 360 degrees; the 90 degree gap makes the turning
    // visible.
    spinner.set_fill_amount(0.75f);
    spinner.raycast_target = false;
    spinner.game_object().add<Rotate>();
    engine::make_image("loading_bar_back", panel, {0, -40}, {800, 36}).color = {0.2f, 0.2f, 0.2f, 1};
    // Same position and size as loading_bar_back, so the dark back shows wherever the bar is not
    // yet filled.
    engine::Image& bar = kit::fill_bar("loading_bar", panel, {0, -40}, {800, 36}, "loading_bar", engine::FillMethod::horizontal);
    bar.set_fill_amount(0);
    engine::Text& percent = kit::text("percentage_loaded", panel, {0, -110}, {300, 60}, "0%", 36, kit::white);
    auto& loader = panel.add<loading_text>();
    loader.loading_bar = &bar;
    loader.percentage_loaded = &percent;
    kit::hidden(panel);
    return loader;
}

void add_interface_sounds(engine::GameObject& camera) {
    auto& audio = engine::runtime().audio();
    camera.add<engine::AudioSource>();
    // The sound slider sets the interface sounds' volume (and mutes them at 0).
    camera.add<music_sound_on_off>().isMusic = false;
    auto& fx = camera.add<play_fx>();
    fx.click = audio.clip("click");
    fx.back_btn = audio.clip("back_btn");
    fx.buy_btn = audio.clip("buy_btn");
    fx.upgrade_btn = audio.clip("upgrade_btn");
    fx.weapon_equip_btn = audio.clip("weapon_equip_btn");
    fx.medic_sound = audio.clip("medic_sound");
    fx.request_air_strike = audio.clip("request_air_strike");
    fx.open_fire = audio.clip("open_fire");
    fx.mission_accomplish = audio.clip("mission_accomplish");
    fx.under_heavy_fire = audio.clip("under_heavy_fire");
    fx.play_sound = audio.clip("play_sound");
    fx.Lock = audio.clip("Lock");
    fx.player_killed = {audio.clip("player_killed_1"), audio.clip("player_killed_2"), audio.clip("player_killed_3")};
}

void build_frame_rate_readout() {
    engine::GameObject& canvas = engine::make_canvas("FrameRateCanvas", 30);
    canvas.add<infinite_object>();
    kit::text("HUDFPS", canvas, {-560, -347}, {140, 22}, "", 16, kit::white).game_object().add<HUDFPS>();
    // The player's readout (the setting "show frame rate"), in the top left corner clear of the
    // level's health display.
    engine::GameObject& box = kit::panel("frame_rate", canvas, {-592, 352}, {96, 16}, kit::night(0.6f));
    // Keeps the box from catching taps meant for controls beneath it.
    box.get<engine::Image>()->raycast_target = false;
    box.get<engine::RectTransform>()->set_anchor({0, 1});  // keeps to the corner on any screen
    auto& readout = canvas.add<frame_rate_readout>();
    // The readout sits on the canvas, not on the box it shows and hides, so hiding the box leaves
    // the component itself active.
    readout.shown = box;
    readout.text = kit::text("rate", box, {-16, 0}, {56, 16}, "", 14, kit::hint_yellow);
    kit::label("unit", box, {28, 0}, {40, 16}, "FPS", 12, kit::hint_yellow);
}

void follow_sound_settings(engine::GameObject& sounds) { sounds.add<music_sound_on_off>().isMusic = false; }

engine::GameObject& build_music(std::string name, std::string clip1, std::string clip2) {
    auto& audio = engine::runtime().audio();
    engine::GameObject& o = engine::create_object(std::move(name));
    auto& source = o.add<engine::AudioSource>();
    source.loop = true;
    auto& music = o.add<ingame_music>();
    music.clip1 = audio.clip(clip1);
    music.clip2 = audio.clip(clip2);
    // The source starts out holding clip1; ingame_music keeps both clips, so it can change between
    // them without another lookup.
    source.clip = music.clip1;
    o.add<music_sound_on_off>().isMusic = true;
    o.add<AudioPause>().isMusic = true;
    return o;
}

}  // namespace game
