#pragma once
// Fills the level with enemy soldiers wave by wave, gates their permission to attack, and runs
// the enemy side of the first-level tutorial.
//
// A wave's assault soldiers stand on spawn points inside the level's distance band around the
// centre, each on a different point; its snipers on the sniper posts. When the last soldier of
// a wave dies the next wave comes around the player; after the last wave the level is won.
//
// Data the scene must get right: MyLevels and both distance arrays need an entry at every
// playable level number (the level scene's builder checks the tables). When no spawn point lies
// inside the band, the wave takes every spawn point more than 1 unit from the centre (never on
// top of the player); a wave that asks for snipers on an environment without sniper posts comes
// without them. Both are logged.

#include <vector>

#include "engine/component.hpp"
#include "engine/prefab.hpp"
#include "engine/transform.hpp"
#include "game/level/LEVELS.hpp"

namespace game {

class game_starter;
class GameManager;

class EnemyWaveSystem : public engine::Component {
public:
    std::vector<engine::Prefab> EnemyToSpawn;
    std::vector<engine::Prefab> SniperEnemy;
    int TotalEnemiesSpawned = 0;
    engine::Ref<game_starter> StarterScript;
    engine::Ref<GameManager> GameManagerScript;
    std::vector<int> EnemiesInThisLevel;
    std::vector<engine::Ref<engine::GameObject>> SlectedPoints;
    std::vector<float> MinDistEnemiesFromPlayer;
    std::vector<float> MaxDistEnemiesFromPlayer;
    std::vector<int> RandVals;
    std::vector<engine::Ref<engine::GameObject>> FilteredPoints;
    std::vector<engine::Ref<engine::GameObject>> EnemySpawned;
    engine::Ref<engine::GameObject> FirstLevelPos, FirstLevelAssaultPos, FirstLevelSniperPos;
    bool AssaultEnemySpawned = false;
    bool SniperEnemySpawned = false;
    std::vector<LEVELS> MyLevels;
    int WaveSpawned = 0;
    engine::Ref<engine::GameObject> Player;
    // Tutorial hints and controls.
    engine::Ref<engine::GameObject> KnifeHitTut, WeaponSwitchTut, EquipAssaultTut, EquipSniperTut, KillWithKnifeTut,
        WeaponSwitchAssaultTut, KillWithAssaultTut, WeaponSwitchButton, FireButton, JoyStickTut, JoyStick,
        WeaponSwitchSniperTut, KillWithSniperTut;
    std::vector<engine::Ref<engine::GameObject>> WeaponButtons, WeaponButtonsToOffAtAssault, WeaponButtonsToOffAtSniper;
    engine::Ref<engine::GameObject> WeaponSwitchPanel;

    // --- waves ---
    void CheckDistanceAndSpawnEnemyNew(engine::GameObject* PrPlayerSpawnedPoint);
    void EnemyDiedNew();
    void SpawnEnemyAt(const std::vector<engine::Ref<engine::GameObject>>& PrList, bool IsSniper);
    // Single-wave variants.
    void CheckDistanceAndSpawnEnemy(engine::GameObject* PrPlayerSpawnedPoint);
    void EnemyDied();

    // --- permission to attack ---
    void MakeEneiesAllowAttack();
    void StartAllEnemies();
    void StopAllEnemies();
    void StopAllEnemiesRunning();
    void MakeAllEnemies(bool status);
    std::vector<engine::Ref<engine::GameObject>> GiveAttackingEnemies() const;
    engine::GameObject* GiveEnemy() const;

    // --- tutorial ---
    void SpawnEnemyForFirstLevel();
    void SpawnAssaultEnemy();
    void SpawnSniperEnemy();
    void OffAllForAssaultSwitch();
    void GoForSniperEnemy();
    void OffForSniperSwitch();
    void SwitchButtonPressed();
    void AssaultPressed();
    void SniperPressed();
    void ScopePressed();
    // A switch key of the keyboard (the slot its number picks, -1 for Q), after its switch: in
    // the tutorial it advances the step in view as that step's on-screen button would (SWITCH;
    // or the weapon button that picks the same slot).
    void SwitchKeyPressed(int slot);

    const engine::OpTable& operations() const override;

    // The table entry of a level number; the nearest entry when the number is outside the table.
    static int table_index(std::size_t size, int level);

private:
    // Fills SlectedPoints with the spawn points in the distance band of `level` around `centre`.
    void select_points_in_band(engine::Vec3 centre, int level);
    // Fills FilteredPoints with `count` distinct points drawn from SlectedPoints.
    void draw_points(int count);
    engine::GameObject& spawn_one(const engine::Prefab& prefab, engine::Vec3 position, engine::Quat rotation);
    engine::GameObject* tutorial_spawn(const std::vector<engine::Prefab>& templates, engine::GameObject* at);
    const std::vector<engine::Ref<engine::GameObject>>& spawn_points() const;
    const std::vector<engine::Ref<engine::GameObject>>& sniper_points() const;
};

}  // namespace game
