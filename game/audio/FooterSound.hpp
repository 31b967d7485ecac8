#pragma once
// Restarts this object's source, whatever the sound settings.

#include "engine/component.hpp"

namespace game {

class FooterSound : public engine::Component {
public:
    void PLaySound();
    const engine::OpTable& operations() const override;
};

}  // namespace game
