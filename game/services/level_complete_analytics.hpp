#pragma once
// Reports a level completed for the first time (its win was its map's newest level):
// A + "_Level_Complete".

#include "engine/game_object.hpp"
#include "game/services/Get_Data_From_Server.hpp"

namespace game {

class level_complete_analytics : public engine::Component {
public:
    engine::Ref<Get_Data_From_Server> server_script;
    void start() override;
    void push_level_complete_data(int level_no);
    const engine::OpTable& operations() const override;
};

}  // namespace game
