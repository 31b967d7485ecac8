#pragma once
// Shares the game through the system share sheet: a fixed subject and title and a message that
// ends with the game's store-page link. The sheet exists on Android only; elsewhere nothing happens.

#include <string>

#include "engine/component.hpp"

namespace game {

class NativeShare : public engine::Component {
public:
    std::string subject = "Waveshooter";
    std::string title = "Share Waveshooter";
    std::string message = "Hold the line against wave after wave of soldiers in Waveshooter: ";
    std::string store_link;

    void share_game();
    const engine::OpTable& operations() const override;
};

}  // namespace game
