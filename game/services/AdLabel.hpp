#pragma once
// An advert label that shows only while the remote ad setting is 2 or more.

#include "engine/game_object.hpp"

namespace game {

class AdLabel : public engine::Component {
public:
    void awake() override { check(); }
    void start() override { check(); }
    void on_enable() override { check(); }

private:
    void check();
};

}  // namespace game
