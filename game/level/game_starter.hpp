#pragma once
// Prepares the level scene for the level state: the chosen map's environment, the player on a
// random spawn point, the first wave around it, and the game held at time scale 0 behind the
// start panel until start is pressed. The first level ever played is the scripted tutorial
// instead. Also respawns the player after a death replay and marks the guns carried.
//
// Order: awake (advert object, gameplay canvas hidden, start panel shown) -> on_enable
// (OnEnv, SpawnPlayer, time scale 0, MakeGunsEquipped) -> start (level-start interstitial above
// level 1, the player controller object off) -> start_the_game.

#include <vector>

#include "engine/audio.hpp"
#include "engine/component.hpp"
#include "engine/routine.hpp"
#include "game/core/INTERSTITIALTYPE.hpp"
#include "game/level/Env.hpp"

namespace fps {
class Weapon;
class PlayerController;
class CameraControl;
}  // namespace fps

namespace engine {
class Camera;
}

namespace game {

class EnemyWaveSystem;
class GameManager;

class game_starter : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> SpawningPoints;
    std::vector<engine::Ref<engine::GameObject>> SniperSpawningPoints;
    int PlayerSpawnedPoint = 0;
    engine::Ref<EnemyWaveSystem> WaveSystem;
    bool once_called = false;
    engine::Ref<engine::GameObject> ads_obj;
    engine::Ref<engine::GameObject> start_panel;
    engine::Ref<engine::GameObject> Player;
    std::vector<engine::Ref<fps::Weapon>> WeaponsAvailable;  // index = gun number
    engine::Ref<engine::GameObject> FirstLevelPos;
    // The in-level interface, and the two of its objects this component switches.
    engine::Ref<engine::Component> ingameguiScript;
    engine::Ref<engine::GameObject> GamePlayCanvas;
    engine::Ref<engine::GameObject> AutoShootImage;
    engine::Ref<engine::Camera> cam;
    std::vector<engine::Vec4> planes;
    engine::Ref<engine::GameObject> ZoomTut;
    bool Once = false;
    std::vector<engine::Clip> StartreClip;
    engine::Ref<engine::GameObject> FireButton, JoyStick, WeaponSwitchButton, PauseButton, ZoomButton, JumpButton,
        CrouchButton;
    engine::Ref<engine::GameObject> TutorialMian, TutFirstLevel, TutSecondLevel;
    engine::Ref<engine::GameObject> JoyStickPanel, FirePanel;
    engine::Ref<engine::GameObject> FpsPlayer;
    engine::Ref<engine::GameObject> WeaponSwitchPanel;
    engine::Ref<engine::GameObject> EnemySpawned;
    std::vector<engine::Ref<engine::GameObject>> Environments;  // index = map
    std::vector<Env> EnvironmentsSPawningpoints;                // index = map
    // The level controller whose PlayerCanvas the respawn shows again.
    engine::Ref<GameManager> GameManagerScript;

    void start_the_game();
    void WeaponSitched();
    engine::Routine RespawPlayer();
    void SpawnPlayer();
    void OnEnv();
    void MakeGunsEquipped();
    void StartFirstLevelTut();
    void StartSeconLevelTut();
    void show_ad_without_date_checker(INTERSTITIALTYPE type);
    void show_ad_with_date_checker(INTERSTITIALTYPE type);

    void awake() override;
    void on_enable() override;
    void start() override;
    void update() override;
    const engine::OpTable& operations() const override;

    fps::PlayerController* player_controller() const;

private:
    void show_interstitial(INTERSTITIALTYPE type, bool date_check);
    void hide_all_controls();
};

}  // namespace game
