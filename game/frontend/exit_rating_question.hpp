#pragma once
// Leaving the game asks first, once, whether the player likes it: on the exit prompt's object,
// when the prompt is shown while "yes_no_rate_us" is still -1 (never asked), it stands aside
// for `want_to_rate`, whose yes brings the exit prompt back (with its rating button) and whose
// no quits.

#include "engine/component.hpp"

namespace game {

class exit_rating_question : public engine::Component {
public:
    engine::Ref<engine::GameObject> want_to_rate;

    void on_enable() override;
};

}  // namespace game
