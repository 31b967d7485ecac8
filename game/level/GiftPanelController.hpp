#pragma once
// The gift crate of the results screen: shown with the panel, it opens `time_` seconds of game
// time later (the panel's animator hands over to the crate's).

#include "engine/component.hpp"

namespace game {

class GiftPanelController : public engine::Component {
public:
    engine::Ref<engine::GameObject> Crate;
    float time_ = 0;

    void OpenCrate();
    void on_enable() override;
    const engine::OpTable& operations() const override;
};

}  // namespace game
