// Scene construction: whatever order a builder creates, parents and hides objects in, the objects
// come out active exactly when their whole chain of ancestors is.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.hpp"

namespace {

using namespace engine;

class Woken : public Component {
public:
    bool awoken = false, enabled = false;
    void awake() override { awoken = true; }
    void on_enable() override { enabled = true; }
};

// Built bottom-up: a row, then the panel it goes in, then the canvas the panel goes in, and the
// canvas hidden last.
TEST(SceneBuild, ObjectsPlacedBottomUpUnderAHiddenAncestorStayHidden) {
    Runtime rt(RuntimeConfig{.log_echo = false});
    GameObject *row, *panel, *canvas;
    {
        Runtime::Construction scope(rt);
        row = &create_object("row");
        row->add<Woken>();
        panel = &create_object("panel");
        row->transform().set_parent(panel);
        canvas = &create_object("canvas");
        panel->transform().set_parent(canvas);
        canvas->set_active(false);
    }
    for (GameObject* o : {row, panel, canvas}) EXPECT_FALSE(o->active_in_hierarchy()) << o->name();
    EXPECT_FALSE(row->get<Woken>()->awoken);
    EXPECT_EQ(rt.find_active("row"), nullptr);

    canvas->set_active(true);
    EXPECT_TRUE(row->active_in_hierarchy());
    EXPECT_TRUE(row->get<Woken>()->awoken);
    EXPECT_TRUE(row->get<Woken>()->enabled);
}

}  // namespace
