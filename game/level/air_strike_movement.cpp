/*
 * Runs the jet in stages: start places it and schedules make_runable, whose flag lets update fly
 * it, and the first flying frame launches the routine that kills the receivers. Without a player
 * it logs a line and stays put until its removal.
 */
#include "game/level/air_strike_movement.hpp"

#include <vector>

#include "engine/runtime.hpp"
#include "fps/damage_receiver.hpp"
#include "game/core/Tags.hpp"

namespace game {

void air_strike_movement::start() {
    if (engine::GameObject* player = engine::find_with_tag(tags::Player)) {
        player_trans = player;
        const engine::Vec3 p = player->transform().position();
        const engine::Vec3 f = transform().inverse_transform_direction({0, 0, 1});
        start_pos = p - 50.0f * f;
        // The whole path is 200 units, about 1.7 s of flight at 120 units/s.
        final_pos = p + 150.0f * f;
        transform().set_position(start_pos);
        transform().look_at(p);
        invoke("make_runable", hold_seconds);
    } else {
        engine::log().write("Player not found");
    }
    engine::destroy(game_object(), life_seconds);
}

void air_strike_movement::update() {
    if (!can_move || !player_trans) return;
    transform().set_position(engine::move_towards(transform().position(), final_pos, speed * engine::time().delta_time()));
    if (!call_destruction) {
        call_destruction = true;
        start_routine(destroy_all_enemies());
    }
}

engine::Routine air_strike_movement::destroy_all_enemies() {
    // References rather than raw pointers, because a receiver may be gone when its turn comes
    // after the waits.
    std::vector<engine::Ref<fps::DamageReceiver>> receivers;
    for (fps::DamageReceiver* r : engine::runtime().find_all_of_type<fps::DamageReceiver>()) receivers.emplace_back(r);
    for (auto& receiver : receivers) {
        if (fps::DamageReceiver* r = receiver.get()) {
            engine::log().write("  ----------- " + r->game_object().name());
            r->die_by_air_strike();
        }
        // A receiver that has gone still takes its 0.1 s; the 6.5 s left after the hold allow
        // about 65 turns.
        co_await engine::wait_seconds(kill_interval);
    }
}

const engine::OpTable& air_strike_movement::operations() const {
    static const engine::OpTable table{
        {"make_runable", &air_strike_movement::make_runable},
        {"destroy_all_enemies", &air_strike_movement::destroy_all_enemies},
    };
    return table;
}

}  // namespace game
