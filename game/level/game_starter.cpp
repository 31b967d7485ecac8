/*
 * Sets a level up, releases it on start and leads the player through two tutorials. The stored
 * keys TutFirstLevel and TutSecondLevel choose the path: they are read here by presence and not
 * written. OnEnv fills the spawn points that SpawnPlayer and RespawPlayer draw from, so it has to
 * run before them. After start_the_game, update watches EnemySpawned to move the first tutorial on
 * from walking, and WeaponSitched ends the second one by giving the controls back.
 */
#include "game/level/game_starter.hpp"

#include "engine/render/camera.hpp"
#include "engine/runtime.hpp"
#include "fps/enemy_ai.hpp"
#include "fps/mouse_look.hpp"
#include "fps/player_controller.hpp"
#include "fps/weapon.hpp"
#include "fps/weapon_set.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/Tags.hpp"
#include "game/level/EnemyWaveSystem.hpp"
#include "game/level/GameManager.hpp"

namespace game {

using engine::GameObject;
using engine::Ref;

namespace {
bool has_key(std::string_view key) { return engine::prefs().has(key); }

// Gives null for an index outside the list, so callers can test it instead of checking ranges. The
// pointer leads into the list itself and holds until the list changes.
template <class T>
const T* entry(const std::vector<T>& list, int index) {
    if (index < 0 || std::size_t(index) >= list.size()) return nullptr;
    return &list[std::size_t(index)];
}
}  // namespace

fps::PlayerController* game_starter::player_controller() const {
    GameObject* fps_player = FpsPlayer.get();
    return fps_player ? fps_player->get<fps::PlayerController>() : nullptr;
}

void game_starter::awake() {
    // The reference already set is kept when no tagged object is found.
    if (GameObject* ads = engine::find_with_tag(tags::ads_obj)) ads_obj = ads;
    show(GamePlayCanvas, false);
    if (start_panel && !start_panel->active_self()) start_panel->set_active(true);
}

void game_starter::on_enable() {
    // The order matters: SpawnPlayer picks from the points OnEnv has just copied. The time scale
    // goes to 0 after the spawn, and stays there until start_the_game sets it to 1.
    OnEnv();
    SpawnPlayer();
    engine::time().set_time_scale(0);
    MakeGunsEquipped();
}

void game_starter::start() {
    cam = engine::Camera::main();
    planes.clear();
    if (GameManager::level_no > 1) show_ad_without_date_checker(INTERSTITIALTYPE::LevelStartInterstitial);
    // A start pressed in the very frame the scene appeared (input runs before start) has
    // already switched the player on; it stays on.
    if (!once_called) show(FpsPlayer, false);
}

void game_starter::OnEnv() {
    // A map number outside the scene's arrays plays map 0 rather than nothing.
    const int map = has_key(keys::TutFirstLevel) ? GameManager::MapSelected : 0;
    // With 3 environments, map 2 is kept and map 5 becomes 0. The same index then serves the spawn
    // points, so that scenery and points belong to one map.
    const int chosen = entry(Environments, map) ? map : 0;
    if (const auto* env = entry(Environments, chosen)) show(*env, true);
    if (const Env* points = entry(EnvironmentsSPawningpoints, chosen)) {
        SpawningPoints = points->SpawiningPoints;
        // In the first tutorial the sniper points keep what they held before, as that level places
        // the player at FirstLevelPos.
        if (has_key(keys::TutFirstLevel)) SniperSpawningPoints = points->SniperSpawningPoints;
    }
}

// Two ways to begin: with TutFirstLevel stored, a random spawn point and a normal wave; without
// it, the fixed first position and the scripted enemy.
void game_starter::SpawnPlayer() {
    GameObject* player = Player.get();
    if (has_key(keys::TutFirstLevel)) {
        // With no spawn points nothing more happens: the player is not switched on and no wave is
        // requested.
        if (SpawningPoints.empty()) return;
        const int a = engine::random().range(0, int(SpawningPoints.size()));
        GameObject* point = SpawningPoints[std::size_t(a)].get();
        if (player && point) {
            player->transform().set_position(point->transform().position());
            player->transform().set_rotation(point->transform().rotation());
        }
        PlayerSpawnedPoint = a;
        show(Player, true);
        // Called once the player stands on its point. The point is passed on even when its slot is
        // empty, as null.
        if (WaveSystem) WaveSystem->CheckDistanceAndSpawnEnemyNew(point);
    } else {
        if (player && FirstLevelPos) {
            player->transform().set_position(FirstLevelPos->transform().position());
            player->transform().set_rotation(FirstLevelPos->transform().rotation());
        }
        show(AutoShootImage, false);
        show(Player, true);
        if (WaveSystem) WaveSystem->SpawnEnemyForFirstLevel();
    }
}

void game_starter::MakeGunsEquipped() {
    // Counts from 1, so gun 0 keeps its own setting. Guns without a key are not touched either:
    // this marks guns as carried but does not take the mark away.
    for (int n = 1; n < int(WeaponsAvailable.size()); ++n)
        if (has_key(keys::gift_weapon(n)))
            if (fps::Weapon* w = WeaponsAvailable[std::size_t(n)].get()) w->carried = true;
}

void game_starter::start_the_game() {
    // A second press changes nothing. The flag also tells start() not to switch the player off
    // again when the press came first.
    if (once_called) return;
    show(GamePlayCanvas, true);
    once_called = true;
    engine::time().set_time_scale(1);
    show(start_panel, false);
    if (!StartreClip.empty()) {
        const auto& clip = StartreClip[std::size_t(engine::random().range(0, int(StartreClip.size())))];
        if (auto* source = game_object().get<engine::AudioSource>()) {
            source->clip = clip;
            source->play();
        }
    }
    show(FpsPlayer, true);
    // Neither key stored runs the first tutorial, the first key alone runs the second, and both
    // leave the controls as they are.
    if (!has_key(keys::TutFirstLevel))
        StartFirstLevelTut();
    else if (!has_key(keys::TutSecondLevel))
        StartSeconLevelTut();
    if (WaveSystem) WaveSystem->MakeEneiesAllowAttack();
}

void game_starter::hide_all_controls() {
    for (auto* o : {&FireButton, &JoyStick, &WeaponSwitchButton, &PauseButton, &ZoomButton, &JumpButton, &CrouchButton,
                    &TutorialMian, &TutFirstLevel, &TutSecondLevel})
        show(*o, false);
}

void game_starter::StartFirstLevelTut() {
    hide_all_controls();
    show(TutorialMian, true);
    show(TutFirstLevel, true);
    show(JoyStickPanel, false);
    show(FirePanel, false);
    show(JoyStickPanel, true);
    show(JoyStick, true);
    // Hands update the enemy to watch. Without a wave system it is null and the tutorial stays at
    // the joystick step.
    EnemySpawned = WaveSystem ? WaveSystem->GiveEnemy() : nullptr;
}

// Leaves the weapon switch as the one control of the list on show, so the player has to use it;
// WeaponSitched then brings the others back.
void game_starter::StartSeconLevelTut() {
    hide_all_controls();
    show(TutorialMian, true);
    show(TutSecondLevel, true);
    show(WeaponSwitchButton, true);
}

// Works while EnemySpawned is set, that is during the first tutorial. Each branch clears it after
// showing its step, so a step is shown once.
void game_starter::update() {
    GameObject* enemy = EnemySpawned.get();
    if (!enemy) return;
    const bool sniper_spawned = WaveSystem && WaveSystem->SniperEnemySpawned;
    auto* ai = enemy->get<fps::EnemyAI>();
    const bool found = ai && ai->enemy_found;
    if (!sniper_spawned) {
        GameObject* me = FpsPlayer.get();
        // Without a player object the distance counts as 1e9, so just the enemy having found the
        // player can move the tutorial on. At 7.5 units the fire step comes; at exactly 8 it still
        // waits.
        const float d = me ? glm::distance(me->transform().position(), enemy->transform().position()) : 1e9f;
        if (d < 8 || found) {
            show(JoyStickPanel, false);
            show(FirePanel, true);
            show(FireButton, true);
            EnemySpawned.reset();
        }
    }
    // For a sniper distance does not count: the zoom step waits until the enemy has found the
    // player.
    if (EnemySpawned && found && sniper_spawned) {
        show(JoyStickPanel, false);
        show(FirePanel, false);
        show(ZoomTut, true);
        show(ZoomButton, true);
        EnemySpawned.reset();
    }
}

void game_starter::WeaponSitched() {
    // Before the first tutorial is done a weapon switch must not bring back the controls it has
    // hidden.
    if (!has_key(keys::TutFirstLevel)) return;
    for (auto* o : {&FireButton, &JoyStick, &WeaponSwitchButton, &PauseButton, &ZoomButton, &JumpButton, &CrouchButton})
        show(*o, true);
    show(TutorialMian, false);
}

// Brings the player back 2 seconds after the call. The position is set first, then the controller
// is reinitialised, look and weapons are started, and enemies may attack again last, when the
// player is ready.
engine::Routine game_starter::RespawPlayer() {
    co_await engine::wait_seconds(2);
    // With no spawn points the player comes back to life where it is.
    if (!SpawningPoints.empty()) {
        const int a = engine::random().range(0, int(SpawningPoints.size()));
        if (GameObject* point = SpawningPoints[std::size_t(a)].get(); point && Player)
            Player->transform().set_position(point->transform().position());
        // Moving Player alone would keep whatever offset FpsPlayer has gathered in play, so its
        // local position is put back too.
        if (FpsPlayer) FpsPlayer->transform().set_local_position({0, 1.355f, 0});
        PlayerSpawnedPoint = a;
    }
    if (fps::PlayerController* pc = player_controller()) {
        pc->reinitialise();
        if (pc->mouse_look) pc->mouse_look->set_enabled(true);
        if (pc->weapon_set) pc->weapon_set->start_weapons();
    }
    if (GameManagerScript) show(GameManagerScript->PlayerCanvas, true);
    if (WaveSystem) WaveSystem->MakeEneiesAllowAttack();
}

void game_starter::show_interstitial(INTERSTITIALTYPE type, bool date_check) {
    request_interstitial(ads_obj.get(), type, date_check);
}

void game_starter::show_ad_without_date_checker(INTERSTITIALTYPE type) { show_interstitial(type, false); }
void game_starter::show_ad_with_date_checker(INTERSTITIALTYPE type) { show_interstitial(type, true); }

// The names under which these methods can be called as messages; renaming an entry breaks callers
// that use the old name.
const engine::OpTable& game_starter::operations() const {
    static const engine::OpTable table{
        {"start_the_game", &game_starter::start_the_game},
        {"WeaponSitched", &game_starter::WeaponSitched},
        {"RespawPlayer", &game_starter::RespawPlayer},
        {"SpawnPlayer", &game_starter::SpawnPlayer},
        {"OnEnv", &game_starter::OnEnv},
        {"MakeGunsEquipped", &game_starter::MakeGunsEquipped},
        {"StartFirstLevelTut", &game_starter::StartFirstLevelTut},
        {"StartSeconLevelTut", &game_starter::StartSeconLevelTut},
        {"show_ad_without_date_checker", &game_starter::show_ad_without_date_checker},
        {"show_ad_with_date_checker", &game_starter::show_ad_with_date_checker},
    };
    return table;
}

}  // namespace game
