// The desktop drag aid: Alt + right button over a physics object carries it with the pointer at
// its distance from the camera; letting go gives it back to gravity.

#include <gtest/gtest.h>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime.hpp"
#include "game/frontend/Nl_DragObject.hpp"

namespace {

using namespace engine;

TEST(DragObject, AltAndRightButtonCarryTheObjectAndReleaseDropsIt) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject& cam = create_object("Main Camera");
    cam.set_tag("MainCamera");
    game::Nl_DragObject::Cam = &cam.add<Camera>();
    GameObject& crate = create_object("crate");
    crate.transform().set_position({0, 0, 10});
    crate.add<BoxCollider>(Vec3{2, 2, 2});
    auto& body = crate.add<Rigidbody>();
    auto& drag = crate.add<game::Nl_DragObject>();
    rt.frame(1.0 / 60);

    const Vec2 centre{640, 360};
    rt.input().move_mouse(centre);
    rt.input().press_mouse(1, centre);  // no Alt: nothing
    rt.frame(1.0 / 60);
    EXPECT_FALSE(drag.isTaken);
    rt.input().release_mouse(1, centre);
    rt.frame(1.0 / 60);

    crate.transform().set_position({0, 0, 10});
    body.set_velocity(Vec3(0));
    rt.input().set_key(Key::left_alt, true);
    rt.input().press_mouse(1, centre);
    rt.frame(1.0 / 60);
    ASSERT_TRUE(drag.isTaken);
    EXPECT_FALSE(body.use_gravity());
    EXPECT_NEAR(drag.distanceZ, glm::distance(Vec3(0), crate.transform().position()), 0.5f);
    rt.input().set_key(Key::left_alt, false);
    rt.input().move_mouse({840, 360});  // to the right
    for (int i = 0; i < 5; ++i) rt.frame(1.0 / 60);
    EXPECT_GT(crate.transform().position().x, 1.0f);
    rt.input().release_mouse(1, {840, 360});
    rt.frame(1.0 / 60);
    EXPECT_FALSE(drag.isTaken);
    EXPECT_TRUE(body.use_gravity());
}

}  // namespace
