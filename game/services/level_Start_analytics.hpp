#pragma once
// Reports the first start of each level, in order: A + "_Level_Start" with "level_number".

#include "engine/game_object.hpp"
#include "game/services/Get_Data_From_Server.hpp"

namespace game {

class level_Start_analytics : public engine::Component {
public:
    engine::Ref<Get_Data_From_Server> server_script;
    void start() override;
};

}  // namespace game
