#pragma once
// Per-kind advert counters, reported under the publisher account's code: "unity" (a network
// interstitial shown), "reward" (a network rewarded video shown), "admob", "home".

#include <string>

#include "engine/game_object.hpp"

namespace game {

class Get_Data_From_Server;

class Ads_Count_Analytics : public engine::Component {
public:
    engine::Ref<Get_Data_From_Server> server_script;

    void start() override;
    void Push_Ad_Data(std::string kind);

    const engine::OpTable& operations() const override;
};

}  // namespace game
