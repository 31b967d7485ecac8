#pragma once
// Pieces of the menu scenes that other scenes use too.

#include "engine/game_object.hpp"

namespace game {

class loading_text;

// The loading panel "loading_panel" (inactive) with its bar and percentage, on `canvas`. The
// level scene places one too; every scene change but the start-up scene's goes through it.
loading_text& build_loading_panel(engine::GameObject& canvas);
// The interface sound player on the main camera: an audio source, play_fx with its clips and
// the sound volume follower.
void add_interface_sounds(engine::GameObject& camera);
// The sound settings on the sources of a sound object: its volume follows the sound slider, and
// SOUND OFF silences it (music_sound_on_off).
void follow_sound_settings(engine::GameObject& sounds);
// The scene's music: an object with a looping source, ingame_music and the settings followers.
engine::GameObject& build_music(std::string name, std::string clip1, std::string clip2);
// The consumables store "store_panel" (tag "store") and the coin-pack store "nec_panel" (tag
// "nec") it opens when coins run short, both inactive on `canvas`, with the packs of
// content/menu.json; the store's play button goes through `loading`. Returns the store, or
// nothing (logged) when the content is bad. Built in menu_stores.cpp with the menu's own stores.
engine::GameObject* build_store_panels(engine::GameObject& canvas, engine::GameObject* loading);
// The frame-rate readout of debug builds ("FrameRateCanvas" with "HUDFPS"), in the bottom left
// corner below every panel's controls. It is one object for the whole process: each scene
// builds it, the first one survives the scene loads and later copies remove themselves. In a
// release build its text is switched off.
// With it the player's readout "frame_rate" (top left), shown while the setting is on.
void build_frame_rate_readout();

}  // namespace game
