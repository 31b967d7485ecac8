#pragma once
// The more-games button: opens a random promoted game of the download service, or the
// publisher's games page when nothing was downloaded. Hidden without internet.

#include "engine/component.hpp"

namespace game {

class Get_Data_From_Server;

class Top_new_games : public engine::Component {
public:
    engine::Ref<Get_Data_From_Server> server;

    void start() override;
    void open_top_new_game();
    const engine::OpTable& operations() const override;
};

}  // namespace game
