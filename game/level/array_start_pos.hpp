#pragma once
// Mission extras of a level: puts the player on its start place when created, and on an escort
// mission brings in the escorted people, one per frame, after spawn_gentle_man().

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/prefab.hpp"
#include "engine/transform.hpp"

namespace game {

class array_start_pos : public engine::Component {
public:
    bool is_prisonor_level = false;
    bool is_simple_level = false;
    bool multiple_agent = false;
    std::vector<engine::Ref<engine::GameObject>> array_enemy_pos;
    std::vector<int> level_elements;
    engine::Ref<engine::GameObject> player_start_pos;
    engine::Vec3 rot_x_limits{-360, 360, 0};
    engine::Vec3 rot_y_limits{-360, 360, 0};
    bool should_not_fog = false;
    engine::Vec2 speed_of_bird{3.5f, 5};
    float speed_of_chasing = 4;
    std::string mission_text = "Type Your Text here";
    float total_time = 0;
    bool is_escape_mission = false;
    std::vector<engine::Ref<engine::GameObject>> gentle_man_pos_escape_mission;
    engine::Prefab gentle_man;  // the escorted person's template
    int spwan_gentle_man_escape_mission = 0;
    int temp_var = 0;
    bool yes_spawn = false;
    float wait_for_attack = 0;
    int enemy_health_value = 100;
    bool enemy_responed = true;

    // Starts the escort and sets the interface's InGameGUI::agent_arrive_or_not.
    void spawn_gentle_man();

    void awake() override;
    void update() override;
    const engine::OpTable& operations() const override;
};

}  // namespace game
