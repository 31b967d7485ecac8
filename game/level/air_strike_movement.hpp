#pragma once
// The air-strike jet. When it appears it takes its place 50 units behind the player (along its
// own forward axis), faces the player and holds for 1.5 s; then it flies on at 120 units/s to
// 150 units past the player. On its first frame of flight it starts the killing sequence: every
// damage receiver present at that moment dies by air strike, one per 0.1 s of game time, in
// list order. Soldiers that appear later (the next wave) are not on the list. The jet is
// removed 8 s after it appeared, which also ends a sequence still running.

#include "engine/component.hpp"
#include "engine/routine.hpp"
#include "engine/transform.hpp"

namespace game {

class air_strike_movement : public engine::Component {
public:
    engine::Ref<engine::GameObject> player_trans;  // the object tagged "Player"
    engine::Vec3 start_pos{0}, final_pos{0};
    bool can_move = false;
    bool call_destruction = false;

    void make_runable() { can_move = true; }
    engine::Routine destroy_all_enemies();

    void start() override;
    void update() override;
    const engine::OpTable& operations() const override;

    static constexpr float speed = 120;
    static constexpr float hold_seconds = 1.5f;
    static constexpr float life_seconds = 8;
    static constexpr float kill_interval = 0.1f;
};

}  // namespace game
