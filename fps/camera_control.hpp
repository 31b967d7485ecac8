#pragma once
// Places the main camera (a root object of its own, so it stays when the player's object is
// switched off). First person: at the eye. Third person (the switch on): at the pose of the
// death-replay camera while that object is active (the game flies it), otherwise behind and
// above the player looking at the eye.

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace fps {

class CameraControl : public engine::Component {
public:
    engine::Ref<engine::GameObject> camera;         // the main camera object
    engine::Ref<engine::GameObject> eye;            // first-person pose
    engine::Ref<engine::GameObject> death_camera;   // replay pose, moved by the game
    engine::Vec3 third_person_offset{0, 2.5f, -5};  // in the body's space, from the eye

    void set_third_person(bool on);
    bool third_person() const { return third_person_; }
    // Puts the camera where it belongs now (also called after looking and walking).
    void sync();

    void late_update() override;

private:
    bool third_person_ = false;
};

}  // namespace fps
