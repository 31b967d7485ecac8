#pragma once
// Reports failures of the first five levels: A + "_Level_no_" + L with "_Fail_count_is" = L,
// and counts them in "level_no_" + L + "_fail_count".

#include "engine/game_object.hpp"
#include "game/services/Get_Data_From_Server.hpp"

namespace game {

class Level_Fail_Analytics : public engine::Component {
public:
    engine::Ref<Get_Data_From_Server> server_script;
    void start() override;
};

}  // namespace game
