#pragma once
// Plays a named animation whenever its object is shown, and hides the object when the clip
// has played (in game time). It counts the clip down itself, so a showing allocates nothing
// (a spent case shown on every shot).

#include <string>

#include "engine/component.hpp"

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
    void update() override;

private:
    float hide_left_ = -1;  // game seconds until the object hides; below 0: nothing pending
};

}  // namespace game
