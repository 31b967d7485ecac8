#pragma once
// The level scene "1", in which every level of every map is played.
//
// Objects (found by these names): "GameManager" (GameManager and the in-level interface),
// "EnemyWaveSystem" (with children "FirstLevelPos", "FirstLevelAssaultPos",
// "FirstLevelSniperPos": the tutorial's enemy places), "game_starter" (with child
// "FirstLevelPos": the player's tutorial place), the four environments named as in
// content/environments.json ("training_ground", ...) each with its "SpawnPoint_N" and
// "SniperPost_N" children (with the level designer's markers), "Player" (root, tag "Player")
// with "FpsPlayer" (its "Weapons" hold the chosen gun, named as in content/guns.json, and the
// standard gun of the other kind), "MainCamera", "DeathCamera", "world_sounds" (the sound
// settings of every sound in space); canvases "PlayerCanvas" (the on-screen controls FireButton, JoyStick,
// WeaponSwitchButton, PauseButton, ZoomButton, JumpButton, CrouchButton and the
// WeaponSwitchPanel with AssaultWeaponButton and SniperWeaponButton; the touch-only ones are
// canvases of their own, hidden while the mouse and keys or a controller play), "GamePlayCanvas" (the
// in-play view, with "AutoShootImage"), "GamePLayUiCanvas" (the interface's buttons),
// "StartCanvas" with "start_panel", its button "start_the_game" and the window's keys line
// "keys_help", and "TutorialCanvas" with "TutorialMian" (pages "TutFirstLevel",
// "TutSecondLevel") and the hint objects the level starter and the wave system switch.
//
// Soldiers carry a "health_bar" over the head, shown once they are hit.
//
// The in-level interface attaches through attach_level_hud(), called once the rest is built,
// with everything it may need. It also puts the interface sounds on the main camera and builds
// the loading panel ("loading_obj" on "LoadingCanvas"), and the level's music ("ingame_music").

#include <vector>

#include "engine/game_object.hpp"
#include "fps/builders.hpp"
#include "game/level/level_content.hpp"

namespace engine {
class AudioSource;
class Canvas;
}

namespace game {

class GameManager;
class game_starter;
class EnemyWaveSystem;

struct LevelSceneParts {
    engine::Ref<engine::GameObject> game_manager_object;  // "GameManager"
    engine::Ref<GameManager> manager;
    engine::Ref<game_starter> starter;
    engine::Ref<EnemyWaveSystem> waves;
    fps::PlayerRig player;
    engine::Ref<engine::GameObject> player_canvas;       // "PlayerCanvas"
    engine::Ref<engine::GameObject> gameplay_canvas;     // "GamePlayCanvas"
    engine::Ref<engine::GameObject> gameplay_ui_canvas;  // "GamePLayUiCanvas"
    engine::Ref<engine::GameObject> auto_shoot_image;    // "AutoShootImage" (on GamePlayCanvas)
    engine::Ref<engine::GameObject> start_panel;
    // The touch-only controls' own canvases (the stick, FIRE, SCOPE, JUMP, CROUCH, SWITCH).
    std::vector<engine::Ref<engine::Canvas>> touch_only;
    // "world_sounds": its source's volume and mute govern the sounds in space.
    engine::Ref<engine::AudioSource> world_sounds;
    // The level being played (its time, waves and band), and whether it is the tutorial.
    content::LevelEntry level;
    bool tutorial = false;
};

// Builds "1" for the level state (GameManager::level_no, MapSelected). Bad content is refused:
// the error is logged and the scene holds only a camera and the message ("content_error").
void build_level_scene();

// Adds the in-level interface to parts.game_manager_object, and the rest of the interface's
// scene content (defined in level_hud.cpp).
void attach_level_hud(LevelSceneParts& parts);

}  // namespace game
