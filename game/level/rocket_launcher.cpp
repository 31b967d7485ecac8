/*
 * A countdown in wait_ decides when to fire, and launch() does the firing. wait_ is negative while
 * the soldier may not attack, positive while loading, and exactly 0 when loaded and held for a
 * clear shot. launch() neither reads nor changes wait_, so running it as an operation leaves the
 * countdown as it was.
 */
#include "game/level/rocket_launcher.hpp"

#include <algorithm>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "fps/enemy_ai.hpp"
#include "fps/explosive.hpp"
#include "fps/player_controller.hpp"
#include "game/core/Tags.hpp"
#include "game/hud/InGameGUI.hpp"
#include "game/level/RocketMovementController.hpp"

namespace game {

using engine::GameObject;

void rocket_launcher::start() { player_ = engine::find_with_tag(tags::Player); }

void rocket_launcher::update() {
    fps::EnemyAI* a = ai.get();
    if (!a || !a->is_active_and_enabled() || !a->attack_allowed) {
        // Losing permission to attack throws away any loading progress, so the full first_delay
        // runs again afterwards.
        wait_ = -1;
        return;
    }
    // Loaded `first_delay` after he may attack and `interval` after each rocket; a loaded
    // launcher waits for a clear sight of the player within range.
    if (wait_ < 0) wait_ = first_delay;
    // The clamp matters: with 0.01 s left and a 0.016 s frame the result would be -0.006, which
    // the next update would take for "not aiming" and restart first_delay.
    if (wait_ > 0) wait_ = std::max(0.0f, wait_ - engine::time().delta_time());
    if (wait_ > 0 || !a->sees_player()) return;
    GameObject* p = player_.get();
    GameObject* from = tip ? tip.get() : &game_object();
    if (!p || glm::distance(from->transform().position(), p->transform().position()) > range) return;
    wait_ = interval;
    launch();
}

void rocket_launcher::launch() {
    if (!player_) player_ = engine::find_with_tag(tags::Player);
    GameObject* p = player_.get();
    if (!p || !rocket) return;
    GameObject& from = tip ? *tip : game_object();
    GameObject& r = engine::instantiate(rocket, from.transform().position(), from.transform().rotation(), &from);
    auto* flight = r.get<RocketMovementController>();
    auto* blast = r.get<fps::Explosive>();
    if (!flight || !blast) return;
    flight->target = p->transform().position();
    // The ground of the map in play: a rocket bursts on arrival at dirt.
    flight->target_object = engine::find_with_tag(tags::Dirt);
    engine::AudioSource* v = voice.get();
    if (v && launch_sound) v->play_one_shot_at(launch_sound, from.transform().position());
    // The callback captures copies of the voice reference and the sound, not the launcher itself,
    // so it does not depend on the launcher still existing when the rocket bursts.
    blast->on_exploded = [voice = voice, sound = blast_sound](fps::Explosive& e) {
        const engine::Vec3 at = e.transform().position();
        if (engine::AudioSource* s = voice.get(); s && sound) s->play_one_shot_at(sound, at);
        auto* pc = engine::runtime().find_of_type<fps::PlayerController>();
        if (!pc || glm::distance(pc->transform().position(), at) >= e.radius) return;
        if (auto* gui = engine::runtime().find_of_type<InGameGUI>())
            if (GameObject* mark = gui->scrath_panel.get()) mark->set_active(true);
    };
}

const engine::OpTable& rocket_launcher::operations() const {
    static const engine::OpTable table{{"launch", &rocket_launcher::launch}};
    return table;
}

}  // namespace game
