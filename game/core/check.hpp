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

    // Whether the cross-promotion interstitial is on screen (Custom_Interstitial::custom_ins_started);
    // tests may point it elsewhere.
    static std::function<bool()> custom_ins_started;

    void awake() override;
    void update() override;
};

}  // namespace game
