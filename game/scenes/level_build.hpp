#pragma once
// The pieces the level scene "1" is built from, one function per panel or group of objects.
// build_level_scene() (level_scene.cpp) and attach_level_hud() (level_hud.cpp) call them in
// the order listed, which is the order of the scene's objects (and so of their start-up).
//
//   level_scene.cpp        the controllers, the environments and the player
//   level_controls.cpp     the in-play view, the on-screen controls, the start panel, the tutorial hints
//   level_hud.cpp          the interface on "GameManager": its controls, the radar, the level's
//                          services, adverts, sounds, consumables and objective line
//   level_hud_panels.cpp   the panels over the level: pause, results, prompts, scratch mark
//   level_voice_cues.cpp   the voice cue player and its clips (content/voice_cues.json)

#include <map>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "game/scenes/level_scene.hpp"

namespace engine {
class Button;
}

namespace game {

class InGameGUI;

namespace level_build {

// --- level_controls.cpp, while the level scene is built ---

// "GamePlayCanvas" (the crosshair and the auto-shoot switch "AutoShootImage") and the empty
// "GamePLayUiCanvas" the interface fills.
void build_gameplay_view(LevelSceneParts& parts);
// "PlayerCanvas" with the on-screen controls and the weapon switch panel, bound to the guns,
// the player and the wave system, and handed to the level starter and the wave system.
void build_player_controls(LevelSceneParts& parts);
// "StartCanvas" with "start_panel": the level's title and objective, the start button and the
// window's keys line (hidden: the level starter shows it).
void build_start_panel(LevelSceneParts& parts, int level);
// "TutorialCanvas" with "TutorialMian" and the hints the level starter and the wave system switch.
void build_tutorial_hints(LevelSceneParts& parts);

// --- level_hud_panels.cpp, while the interface is attached ---

// What the panels over the level are built into: the canvas, the interface they report to and
// the object whose operations their buttons run.
struct PanelCanvas {
    engine::GameObject& canvas;  // "ResultsCanvas"
    InGameGUI& gui;
    engine::Ref<engine::GameObject> gm;  // "GameManager"
};

struct PausePanel {
    engine::GameObject& panel;
    engine::Button& resume;
};
PausePanel build_pause_panel(const PanelCanvas& c);
engine::GameObject& build_success_panel(const PanelCanvas& c);
engine::GameObject& build_fail_panel(const PanelCanvas& c);
// The reward and not-enough-coins notices, the rating question and prompt, the share prompt,
// the shared-coins and doubled-coins notices; returns the rating prompt "rate_us_panel".
engine::GameObject& build_prompts(const PanelCanvas& c);
// The scratch mark "scrath_panel" that the results clear away.
void build_scratch_mark(const PanelCanvas& c);

// --- level_voice_cues.cpp ---

// The voice cue player "interactive_sound" with the clips of content/voice_cues.json, and the
// interface's good-job clips.
void build_voice_cues(InGameGUI& gui);
// The clip names of content/voice_cues.json, checked (plain names of clips only); empty, with
// a line in the log naming the field, when the file is refused.
struct VoiceCueNames {
    std::map<std::string, std::string, std::less<>> clips;
    std::map<std::string, std::vector<std::string>, std::less<>> lists;
};
VoiceCueNames load_voice_cues();

}  // namespace level_build
}  // namespace game
