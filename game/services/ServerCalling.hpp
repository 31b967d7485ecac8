#pragma once
// Placed in later scenes: restarts whatever download of the service has not yet succeeded.
// Its downloads end with it.

#include "engine/game_object.hpp"
#include "game/services/Get_Data_From_Server.hpp"

namespace game {

class ServerCalling : public engine::Component {
public:
    engine::Ref<Get_Data_From_Server> server_script;

    void awake() override { find_service(); }
    void on_enable() override { find_service(); }
    void start() override;

private:
    void find_service();
};

}  // namespace game
