#pragma once
// The info button of the publisher's interstitial: brings the privacy button into view (its
// animator's "move_back") and takes it out again ("move_out"), press by press.

#include "engine/component.hpp"

namespace game {

class i_button_listner_script : public engine::Component {
public:
    engine::Ref<engine::GameObject> privacy_policy_button;  // carries an animator
    bool alter = false;

    void i_button_listner();
    const engine::OpTable& operations() const override;
};

}  // namespace game
