/*
 * Drives the player controller's look, walk and fire from code. start collects the level's
 * starter, waves and player; update then waits for the level to run, refreshes the target when
 * due, aims, fires if the last look saw the target, and sets the walking input. target_ and
 * visible_ carry the result of one look over the frames until the next.
 */
#include "game/level/autoplay_bot.hpp"

#include <algorithm>

#include "engine/physics/physics.hpp"
#include "engine/runtime.hpp"
#include "fps/damage_receiver.hpp"
#include "fps/hitbox.hpp"
#include "fps/layers.hpp"
#include "fps/mouse_look.hpp"
#include "fps/player_controller.hpp"
#include "fps/player_walker.hpp"
#include "fps/weapon_set.hpp"
#include "game/level/EnemyWaveSystem.hpp"
#include "game/level/game_starter.hpp"

namespace game {

using engine::GameObject;
using engine::Vec3;

namespace {
// Accepts null, so an expired reference can be passed straight in; an enemy without a damage
// receiver counts as not alive.
bool alive(GameObject* enemy) {
    if (!enemy || enemy->pending_destroy() || !enemy->active_in_hierarchy()) return false;
    auto* r = enemy->get<fps::DamageReceiver>();
    return r && !r->is_dead();
}
}  // namespace

void autoplay_bot::start() {
    starter_ = engine::runtime().find_of_type<game_starter>();
    waves_ = engine::runtime().find_of_type<EnemyWaveSystem>();
    if (starter_) player_ = starter_->player_controller();
    if (!player_) player_ = game_object().get_in_children<fps::PlayerController>(true);
    last_place_ = transform().position();
}

Vec3 autoplay_bot::chest(GameObject& enemy) const { return enemy.transform().position() + Vec3(0, 1.3f, 0); }

bool autoplay_bot::sees(GameObject& enemy) const {
    engine::GameObject* cam = player_ ? player_->camera.get() : nullptr;
    if (!cam) return false;
    auto hit = engine::physics().linecast(cam->transform().position(), chest(enemy), fps::player_shot_mask);
    // Nothing in the way up to the chest point counts as a clear view.
    if (!hit) return true;
    GameObject* o = hit->game_object();
    if (!o) return false;
    if (o == &enemy || o->transform().is_child_of(enemy)) return true;
    // A hit box outside the soldier's own hierarchy is still matched through its owner.
    auto* box = o->get<fps::Hitbox>();
    return box && box->owner && &box->owner->game_object() == &enemy;
}

void autoplay_bot::choose_target() {
    visible_ = false;
    if (!waves_) return;
    const Vec3 me = transform().position();
    // The nearest visible soldier; failing that, the nearest one at all (to walk towards).
    GameObject* nearest = nullptr;
    GameObject* nearest_seen = nullptr;
    float best = 1e30f, best_seen = 1e30f;
    int looks = 0;
    auto& by_distance = by_distance_;
    by_distance.clear();
    for (auto& e : waves_->EnemySpawned)
        if (GameObject* o = e.get(); alive(o)) by_distance.emplace_back(glm::distance(o->transform().position(), me), o);
    std::sort(by_distance.begin(), by_distance.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // Nearest first, so the first soldier seen ends the loop. If the one at 5 units is hidden and
    // the one at 9 is seen, the target is the one at 9; if neither is seen, it is the one at 5 and
    // visible_ stays false.
    for (auto& [d, o] : by_distance) {
        if (d < best) {
            best = d;
            nearest = o;
        }
        // At most four soldiers cost a ray per look.
        if (looks < 4 && d < best_seen) {
            ++looks;
            if (sees(*o)) {
                best_seen = d;
                nearest_seen = o;
            }
        }
        if (nearest_seen) break;
    }
    // The list holds raw pointers, so none are kept beyond this look.
    by_distance.clear();
    target_ = nearest_seen ? nearest_seen : nearest;
    visible_ = nearest_seen != nullptr;
}

void autoplay_bot::update() {
    if (game_starter* s = starter_.get(); s && !s->once_called) {
        if (!presses_start) return;
        s->start_the_game();
    }
    fps::PlayerController* player = player_.get();
    if (!player || player->is_dead() || !player->game_object().active_in_hierarchy()) return;
    // With look_interval 3 a living target is chosen anew every third frame, a dead or missing one
    // at once.
    if (++phase_ >= look_interval || !alive(target_.get())) {
        phase_ = 0;
        choose_target();
    }
    fps::PlayerWalker* walker = player->walker.get();
    GameObject* enemy = target_.get();
    if (!alive(enemy)) {
        if (walker) walker->move_input = {0, 0};
        return;
    }
    if (auto* look = player->mouse_look.get()) look->look_towards(chest(*enemy));
    const float distance = glm::distance(enemy->transform().position(), transform().position());
    if (visible_)
        if (auto* guns = player->weapon_set.get()) guns->fire();
    if (!walker) return;
    // Walk while the target is hidden or far; side-step for a moment when held up by a wall.
    const bool walking = !visible_ || distance > stand_distance;
    // A side-step runs its 45 frames even if the target comes into view; last_place_ keeps the
    // spot from before it meanwhile.
    if (sidestep_frames_ > 0) {
        --sidestep_frames_;
        walker->move_input = {sidestep_dir_, 0.2f};
        return;
    }
    walker->move_input = walking ? engine::Vec2(0, 1) : engine::Vec2(0, 0);
    const Vec3 here = transform().position();
    if (walking && glm::distance(here, last_place_) < 0.02f) {
        // Held up means 21 walking frames in a row with less than 0.02 units of movement each.
        if (++still_frames_ > 20) {
            still_frames_ = 0;
            sidestep_frames_ = 45;
            sidestep_dir_ = engine::random().range(0, 2) == 0 ? -1.0f : 1.0f;
        }
    } else {
        still_frames_ = 0;
    }
    last_place_ = here;
}

}  // namespace game
