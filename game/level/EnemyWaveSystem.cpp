/*
 * A wave starts in CheckDistanceAndSpawnEnemyNew, which gathers candidate points in SlectedPoints,
 * draws FilteredPoints from them and instantiates soldiers there. The death handler attached to a
 * soldier calls EnemyDiedNew, which lowers TotalEnemiesSpawned and, once nobody is left, starts
 * another wave, moves the tutorial on or reports the win to GameManager. WaveSpawned is both the
 * number of waves spawned and the index of the next one, so the wave spawn and the tutorial spawn
 * each advance it once. The tutorial methods place single enemies at fixed positions and swap
 * on-screen controls, and the button handlers do nothing once TutFirstLevel is stored.
 */
#include "game/level/EnemyWaveSystem.hpp"

#include <algorithm>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/buttons.hpp"
#include "fps/damage_receiver.hpp"
#include "fps/enemy_ai.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/game_starter.hpp"

namespace game {

using engine::GameObject;
using engine::Ref;

namespace {
bool tutorial_done() { return engine::prefs().has(keys::TutFirstLevel); }

// Entries of EnemySpawned stay in the list after a death, so the object can be gone or waiting for
// destruction; both cases give nullptr, as does an object without an EnemyAI.
fps::EnemyAI* ai_of(const Ref<GameObject>& enemy) {
    GameObject* o = enemy.get();
    return o && !o->pending_destroy() ? o->get<fps::EnemyAI>() : nullptr;
}

// The result points into the table itself and is null only for an empty table; a level number
// outside the table still gets an entry through table_index.
template <class T>
const T* at_level(const std::vector<T>& table, int level) {
    if (table.empty()) return nullptr;
    return &table[std::size_t(EnemyWaveSystem::table_index(table.size(), level))];
}
}  // namespace

// With 5 entries, level 9 gives index 4 and level -1 gives 0. An empty table also gives 0, which
// is no valid index, so callers must test for emptiness first, as at_level does.
int EnemyWaveSystem::table_index(std::size_t size, int level) {
    if (size == 0) return 0;
    return std::clamp(level, 0, int(size) - 1);
}

// The result is a reference, so the fallback for a missing StarterScript is a static empty list
// that outlives the call.
const std::vector<Ref<GameObject>>& EnemyWaveSystem::spawn_points() const {
    static const std::vector<Ref<GameObject>> none;
    return StarterScript ? StarterScript->SpawningPoints : none;
}

const std::vector<Ref<GameObject>>& EnemyWaveSystem::sniper_points() const {
    static const std::vector<Ref<GameObject>> none;
    return StarterScript ? StarterScript->SniperSpawningPoints : none;
}

// ---------------------------------------------------------------------------------------------
// Waves

void EnemyWaveSystem::select_points_in_band(engine::Vec3 centre, int level) {
    // Both limits come from the same level number, and an empty distance array counts as 0. Points
    // are appended, so CheckDistanceAndSpawnEnemyNew clears SlectedPoints before calling.
    const float* min_p = at_level(MinDistEnemiesFromPlayer, level);
    const float* max_p = at_level(MaxDistEnemiesFromPlayer, level);
    const float min = min_p ? *min_p : 0.0f;
    const float max = max_p ? *max_p : 0.0f;
    for (const auto& p : spawn_points()) {
        GameObject* point = p.get();
        if (!point) continue;
        float d = glm::distance(point->transform().position(), centre);
        // A maximum of 0 means no upper limit: with min 10 and max 0 a point 80 units away is
        // accepted, while with max 50 it is not. Both limits are inclusive.
        bool accepted = max != 0 ? (d >= min && d <= max) : d >= min;
        if (accepted) SlectedPoints.push_back(p);
    }
    if (!SlectedPoints.empty()) return;
    // Nothing in the band: any point off the player's spot, so the wave still comes.
    for (const auto& p : spawn_points())
        if (GameObject* point = p.get(); point && glm::distance(point->transform().position(), centre) > 1.0f)
            SlectedPoints.push_back(p);
    engine::log().warning("EnemyWaveSystem: no spawn point of level " + std::to_string(level) +
                          " in its distance band; the wave uses every spawn point away from the player");
}

void EnemyWaveSystem::draw_points(int count) {
    auto& random = engine::random();
    // This counts list entries, duplicates included; the number of different objects is worked out
    // separately below.
    const int accepted = int(SlectedPoints.size());
    if (accepted == 0) return;
    FilteredPoints.push_back(SlectedPoints[std::size_t(random.range(0, accepted))]);
    // The draw below needs `count` distinct points; a list naming one object twice is refused
    // when the scene is built, and counted here again so a bad list can never hang the level.
    std::vector<GameObject*> distinct;
    for (auto& p : SlectedPoints)
        if (std::find(distinct.begin(), distinct.end(), p.get()) == distinct.end()) distinct.push_back(p.get());
    // With too few points for the request, each one is used once and the wave shrinks: 5 soldiers
    // asked for on 3 points gives 3. The point drawn above is dropped first, or it would appear
    // twice.
    if (accepted < count || int(distinct.size()) < count) {
        FilteredPoints.clear();
        for (GameObject* p : distinct) FilteredPoints.emplace_back(p);
        return;
    }
    // Starts at 1 because one point is already drawn. At each pass fewer than count points are
    // taken and at least count distinct ones exist, so a free one remains and the redrawing can
    // end. This relies on FilteredPoints being empty on entry.
    for (int i = 1; i < count; ++i) {
        for (;;) {
            const Ref<GameObject>& candidate = SlectedPoints[std::size_t(random.range(0, accepted))];
            auto same = [&](const Ref<GameObject>& f) { return f == candidate; };
            if (std::none_of(FilteredPoints.begin(), FilteredPoints.end(), same)) {
                FilteredPoints.push_back(candidate);
                break;
            }
        }
    }
}

void EnemyWaveSystem::CheckDistanceAndSpawnEnemyNew(GameObject* PrPlayerSpawnedPoint) {
    const int L = GameManager::level_no;
    const LEVELS* level = at_level(MyLevels, L);
    Waves W;
    // WaveSpawned still holds the number of earlier waves here, so 0 picks the first entry. Past
    // the end of the list the last entry is used again, and without any entry W keeps its
    // defaults.
    if (level && !level->NumOfWaves.empty())
        W = level->NumOfWaves[std::size_t(std::clamp(WaveSpawned, 0, int(level->NumOfWaves.size()) - 1))];
    const engine::Vec3 centre = PrPlayerSpawnedPoint ? PrPlayerSpawnedPoint->transform().position() : engine::Vec3(0);

    // EnemySpawned is emptied with the point lists because SpawnEnemyAt takes the number of living
    // soldiers from its size; leftovers from the previous wave would be counted as alive.
    SlectedPoints.clear();
    FilteredPoints.clear();
    EnemySpawned.clear();
    select_points_in_band(centre, L);
    draw_points(W.NumOfEnemiesInWave);
    SpawnEnemyAt(FilteredPoints, false);

    // Snipers reuse the two point lists, so these are cleared again, but EnemySpawned is kept so
    // that both groups belong to one wave. Sniper posts are not filtered by distance.
    if (W.NumOfSniperEnemies > 0) {
        SlectedPoints.clear();
        FilteredPoints.clear();
        for (const auto& p : sniper_points())
            if (p) SlectedPoints.push_back(p);
        if (SlectedPoints.empty()) {
            engine::log().warning("EnemyWaveSystem: level " + std::to_string(L) +
                                  " asks for snipers but the environment has no sniper posts; the wave comes without them");
        } else {
            draw_points(W.NumOfSniperEnemies);
            SpawnEnemyAt(FilteredPoints, true);
        }
    }
    // The first wave gets no permission here and waits for a separate call, while soldiers of
    // later waves may attack at once. The test must come before the increment, which would make it
    // true for the first wave too.
    if (WaveSpawned > 0) MakeEneiesAllowAttack();
    WaveSpawned += 1;
}

// Common to waves and tutorial. The handler holds a Ref to this component and tests it at each
// death instead of keeping a bare pointer. A prefab without a DamageReceiver still joins
// EnemySpawned, but no death handler is attached to it.
GameObject& EnemyWaveSystem::spawn_one(const engine::Prefab& prefab, engine::Vec3 position, engine::Quat rotation) {
    GameObject& enemy = engine::instantiate(prefab, position, rotation);
    if (auto* receiver = enemy.get<fps::DamageReceiver>()) {
        Ref<EnemyWaveSystem> self(this);
        receiver->on_died = [self](fps::DamageReceiver&) {
            if (EnemyWaveSystem* ws = self.get()) ws->EnemyDiedNew();
        };
    }
    EnemySpawned.emplace_back(&enemy);
    return enemy;
}

// Each point gets its own random pick from the assault or sniper templates, with a fixed rotation;
// the orientation of the point is used only by the tutorial spawn.
void EnemyWaveSystem::SpawnEnemyAt(const std::vector<Ref<GameObject>>& PrList, bool IsSniper) {
    const auto& templates = IsSniper ? SniperEnemy : EnemyToSpawn;
    if (!templates.empty()) {
        // A copy: spawning may not reallocate the list being walked.
        const std::vector<Ref<GameObject>> points = PrList;
        for (const auto& p : points) {
            GameObject* point = p.get();
            if (!point) continue;
            const auto& prefab = templates[std::size_t(engine::random().range(0, int(templates.size())))];
            spawn_one(prefab, point->transform().position(), engine::Quat(1, 0, 0, 0));
        }
    }
    // Taken from the whole list, not added up: a wave of 4 assault soldiers and 2 snipers sets 4
    // after the first call and 6 after the second.
    TotalEnemiesSpawned = int(EnemySpawned.size());
}

void EnemyWaveSystem::EnemyDiedNew() {
    TotalEnemiesSpawned -= 1;
    GameManager::soldier_killed += 1;
    // Tutorial spawns do not raise TotalEnemiesSpawned, so a kill there can take it from 0 to -1.
    // Testing for more than zero, not for equality, lets that kill move the tutorial on.
    if (TotalEnemiesSpawned > 0) return;
    const LEVELS* level = at_level(MyLevels, GameManager::level_no);
    const int waves = level ? int(level->NumOfWaves.size()) : 0;
    // WaveSpawned was raised when the wave appeared, so with 3 waves it is 3 when the last one
    // falls. A level without wave entries is won as soon as its soldiers are dead.
    if (WaveSpawned >= waves) {
        if (GameManagerScript) GameManagerScript->CallGameWon();
        return;
    }
    if (tutorial_done()) {
        CheckDistanceAndSpawnEnemyNew(Player.get());
    } else if (AssaultEnemySpawned) {
        SpawnSniperEnemy();
        GoForSniperEnemy();
    } else {
        SpawnAssaultEnemy();
        OffAllForAssaultSwitch();
    }
}

void EnemyWaveSystem::CheckDistanceAndSpawnEnemy(GameObject* PrPlayerSpawnedPoint) {
    const int L = GameManager::level_no;
    const int* count = at_level(EnemiesInThisLevel, L);
    const engine::Vec3 centre = PrPlayerSpawnedPoint ? PrPlayerSpawnedPoint->transform().position() : engine::Vec3(0);
    select_points_in_band(centre, L);
    draw_points(count ? *count : 0);
    SpawnEnemyAt(FilteredPoints, false);
}

void EnemyWaveSystem::EnemyDied() {
    TotalEnemiesSpawned -= 1;
    GameManager::soldier_killed += 1;
    if (TotalEnemiesSpawned <= 0 && GameManagerScript) GameManagerScript->CallGameWon();
}

// ---------------------------------------------------------------------------------------------
// Permission to attack

void EnemyWaveSystem::MakeEneiesAllowAttack() {
    // Once TutSecondLevel is stored, permission also sets the soldiers hunting. StartAllEnemies
    // grants permission without that, and StopAllEnemies withdraws permission but leaves hunting
    // as it is.
    const bool hunt = engine::prefs().has(keys::TutSecondLevel);
    for (const auto& e : EnemySpawned)
        if (fps::EnemyAI* ai = ai_of(e)) {
            ai->attack_allowed = true;
            if (hunt) ai->hunting = true;
        }
}

void EnemyWaveSystem::StartAllEnemies() {
    for (const auto& e : EnemySpawned)
        if (fps::EnemyAI* ai = ai_of(e)) ai->attack_allowed = true;
}

void EnemyWaveSystem::StopAllEnemies() {
    for (const auto& e : EnemySpawned)
        if (fps::EnemyAI* ai = ai_of(e)) ai->attack_allowed = false;
}

// Audio sources are disabled one by one before the object is deactivated. MakeAllEnemies(true)
// brings the object back but does not enable those sources again.
void EnemyWaveSystem::StopAllEnemiesRunning() {
    for (const auto& e : EnemySpawned) {
        GameObject* o = e.get();
        if (!o || o->pending_destroy()) continue;
        for (auto* source : o->get_all_in_children<engine::AudioSource>(true)) source->set_enabled(false);
        o->set_active(false);
    }
}

void EnemyWaveSystem::MakeAllEnemies(bool status) {
    for (const auto& e : EnemySpawned)
        if (GameObject* o = e.get(); o && !o->pending_destroy()) o->set_active(status);
}

// Selects by attacking, not by attack_allowed, so GameManager can withdraw permission first and
// then ask who was attacking.
std::vector<Ref<GameObject>> EnemyWaveSystem::GiveAttackingEnemies() const {
    std::vector<Ref<GameObject>> out;
    for (const auto& e : EnemySpawned)
        if (fps::EnemyAI* ai = ai_of(e); ai && ai->attacking) out.push_back(e);
    return out;
}

GameObject* EnemyWaveSystem::GiveEnemy() const { return EnemySpawned.empty() ? nullptr : EnemySpawned.front().get(); }

// ---------------------------------------------------------------------------------------------
// Tutorial

GameObject* EnemyWaveSystem::tutorial_spawn(const std::vector<engine::Prefab>& templates, GameObject* at) {
    // Without a template or a position nothing appears and WaveSpawned keeps its value, so a
    // failed spawn is not counted as a wave.
    if (templates.empty() || !at) return nullptr;
    const auto& prefab = templates[std::size_t(engine::random().range(0, int(templates.size())))];
    GameObject& enemy = spawn_one(prefab, at->transform().position(), at->transform().rotation());
    WaveSpawned += 1;
    return &enemy;
}

void EnemyWaveSystem::SpawnEnemyForFirstLevel() { tutorial_spawn(EnemyToSpawn, FirstLevelPos.get()); }

// The flag is set even if nothing could be spawned; EnemyDiedNew and SwitchButtonPressed read it
// to tell the assault step from the others. StarterScript then receives a null enemy.
void EnemyWaveSystem::SpawnAssaultEnemy() {
    AssaultEnemySpawned = true;
    GameObject* enemy = tutorial_spawn(EnemyToSpawn, FirstLevelAssaultPos.get());
    if (StarterScript) StarterScript->EnemySpawned = enemy;
    MakeEneiesAllowAttack();
}

// Setting this flag is what sends SwitchButtonPressed to its sniper branch from now on.
void EnemyWaveSystem::SpawnSniperEnemy() {
    SniperEnemySpawned = true;
    GameObject* enemy = tutorial_spawn(SniperEnemy, FirstLevelSniperPos.get());
    if (StarterScript) StarterScript->EnemySpawned = enemy;
    MakeEneiesAllowAttack();
}

// Fire button and joystick disappear so that switching weapons is the step left to take.
// AssaultPressed brings the joystick back and ScopePressed the fire button.
void EnemyWaveSystem::OffAllForAssaultSwitch() {
    show(WeaponSwitchButton, true);
    show(FireButton, false);
    show(KillWithKnifeTut, false);
    show(WeaponSwitchAssaultTut, true);
    show(JoyStick, false);
}

void EnemyWaveSystem::GoForSniperEnemy() {
    show(WeaponSwitchButton, true);
    show(FireButton, false);
    show(KillWithKnifeTut, false);
    show(WeaponSwitchAssaultTut, false);
    show(WeaponSwitchSniperTut, true);
    show(JoyStick, false);
}

void EnemyWaveSystem::OffForSniperSwitch() { GoForSniperEnemy(); }

void EnemyWaveSystem::SwitchButtonPressed() {
    if (tutorial_done()) return;
    if (AssaultEnemySpawned && !SniperEnemySpawned) {
        show(WeaponSwitchAssaultTut, false);
        show(WeaponSwitchButton, false);
        show(FireButton, false);
        show(KillWithAssaultTut, true);
        // All weapon buttons are shown first and the unwanted ones hidden afterwards; in the other
        // order the first loop would bring them back. The sniper branch depends on the same order.
        for (auto& b : WeaponButtons) show(b, true);
        for (auto& b : WeaponButtonsToOffAtAssault) show(b, false);
    } else {
        show(WeaponSwitchSniperTut, false);
        show(JoyStick, false);
        for (auto& b : WeaponButtons) show(b, true);
        for (auto& b : WeaponButtonsToOffAtSniper) show(b, false);
        show(KillWithSniperTut, true);
    }
}

void EnemyWaveSystem::AssaultPressed() {
    if (tutorial_done()) return;
    show(WeaponSwitchPanel, false);
    show(KillWithAssaultTut, false);
    show(JoyStickTut, true);
    show(JoyStick, true);
}

// Unlike AssaultPressed this also hides the switch button, because the sniper branch of
// SwitchButtonPressed leaves it visible while the assault branch has already hidden it.
void EnemyWaveSystem::SniperPressed() {
    if (tutorial_done()) return;
    show(WeaponSwitchPanel, false);
    show(KillWithAssaultTut, false);
    show(JoyStickTut, true);
    show(JoyStick, true);
    show(KillWithSniperTut, false);
    show(WeaponSwitchButton, false);
}

void EnemyWaveSystem::SwitchKeyPressed(int slot) {
    if (tutorial_done()) return;
    auto in_view = [](const Ref<GameObject>& o) { return o && o->active_in_hierarchy(); };
    // A visible switch button takes precedence over the slot, so any switch key, including -1,
    // counts as pressing it.
    if (in_view(WeaponSwitchButton)) {
        SwitchButtonPressed();
        return;
    }
    if (slot < 0) return;
    const engine::Value picked(slot);
    for (const Ref<GameObject>& entry : WeaponButtons) {
        GameObject* o = entry.get();
        engine::Button* b = o && o->active_in_hierarchy() ? o->get<engine::Button>() : nullptr;
        // For slot 2 this finds the visible button whose switch_to binding carries 2. The other
        // bindings of that button then decide which tutorial step runs, and the search ends at
        // this first match.
        if (!b || !engine::is_bound_to(*b, "switch_to", &picked)) continue;
        if (engine::is_bound_to(*b, "AssaultPressed")) AssaultPressed();
        if (engine::is_bound_to(*b, "SniperPressed")) SniperPressed();
        return;
    }
}

void EnemyWaveSystem::ScopePressed() {
    // The scope's hints belong to the tutorial: a later level shows none of them.
    if (tutorial_done()) return;
    if (StarterScript) show(StarterScript->ZoomTut, false);
    show(KillWithKnifeTut, true);
    show(FireButton, true);
}

// The strings are the names under which the methods are looked up. SwitchKeyPressed compares
// button bindings with two of them, so renaming an entry also means changing those bindings and
// literals.
const engine::OpTable& EnemyWaveSystem::operations() const {
    static const engine::OpTable table{
        {"CheckDistanceAndSpawnEnemyNew", &EnemyWaveSystem::CheckDistanceAndSpawnEnemyNew},
        {"EnemyDiedNew", &EnemyWaveSystem::EnemyDiedNew},
        {"CheckDistanceAndSpawnEnemy", &EnemyWaveSystem::CheckDistanceAndSpawnEnemy},
        {"EnemyDied", &EnemyWaveSystem::EnemyDied},
        {"MakeEneiesAllowAttack", &EnemyWaveSystem::MakeEneiesAllowAttack},
        {"StartAllEnemies", &EnemyWaveSystem::StartAllEnemies},
        {"StopAllEnemies", &EnemyWaveSystem::StopAllEnemies},
        {"StopAllEnemiesRunning", &EnemyWaveSystem::StopAllEnemiesRunning},
        {"MakeAllEnemies", &EnemyWaveSystem::MakeAllEnemies},
        {"GiveEnemy", &EnemyWaveSystem::GiveEnemy},
        {"SpawnEnemyForFirstLevel", &EnemyWaveSystem::SpawnEnemyForFirstLevel},
        {"SpawnAssaultEnemy", &EnemyWaveSystem::SpawnAssaultEnemy},
        {"SpawnSniperEnemy", &EnemyWaveSystem::SpawnSniperEnemy},
        {"OffAllForAssaultSwitch", &EnemyWaveSystem::OffAllForAssaultSwitch},
        {"GoForSniperEnemy", &EnemyWaveSystem::GoForSniperEnemy},
        {"OffForSniperSwitch", &EnemyWaveSystem::OffForSniperSwitch},
        {"SwitchButtonPressed", &EnemyWaveSystem::SwitchButtonPressed},
        {"AssaultPressed", &EnemyWaveSystem::AssaultPressed},
        {"SniperPressed", &EnemyWaveSystem::SniperPressed},
        {"ScopePressed", &EnemyWaveSystem::ScopePressed},
        {"SwitchKeyPressed", &EnemyWaveSystem::SwitchKeyPressed},
    };
    return table;
}

}  // namespace game
