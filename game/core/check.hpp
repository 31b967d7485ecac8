#pragma once
// Keeps the start-up scene's animation running: whenever its animator is found switched off
// while no cross-promotion interstitial is on screen, it is switched on again.

#include <functional>

#include "engine/component.hpp"

namespace engine {
class Animator;
}

namespace game {

class check : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;

    // The cross-promotion interstitial's `custom_ins_started`; that service sets the source.
    // Without one, no interstitial is ever on screen.
    static std::function<bool()> custom_ins_started;

    void awake() override;
    void update() override;
};

}  // namespace game
