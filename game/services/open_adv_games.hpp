#pragma once
// Buttons that open one given game of the publisher: the store page of a package on Android
// and the Windows player, the app-store page of an app number on iPhone, nothing elsewhere.

#include <string>

#include "engine/component.hpp"

namespace game {

class open_adv_games : public engine::Component {
public:
    void open_link(std::string pkg_id);
    const engine::OpTable& operations() const override;
};

}  // namespace game
