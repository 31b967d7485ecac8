#pragma once
// Plays a named animation whenever its object is shown, and hides the object when the clip
// has played (in game time).

#include <string>

#include "engine/component.hpp"
#include "engine/routine.hpp"

namespace engine {
class Animation;
}

namespace game {

class on_enable_anim : public engine::Component {
public:
    std::string anim_name = "fired_anim_1";
    engine::Ref<engine::Animation> anim;

    void awake() override;
    void on_enable() override;

private:
    engine::Routine hide_after(float seconds);
};

}  // namespace game
