// The zoom control, the crosshair, the health bar, the bullet icons and the objective line.

#include <gtest/gtest.h>

#include <set>

#include "engine/physics/box_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "fps/builders.hpp"
#include "fps/player_controller.hpp"
#include "fps/weapon.hpp"
#include "fps/weapon_set.hpp"
#include "game/core/game_data.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/MakeCrossHairRed.hpp"
#include "game/level/ObjectiveText.hpp"
#include "game/level/clip_size_manager.hpp"
#include "game/level/health_bar_controller.hpp"
#include "game/level/radial_slider_zoom.hpp"
#include "sdk/localize.hpp"

namespace {

using namespace engine;

// Drives the in-level controls and displays by touches, messages and frames, and checks what they
// show and what they tell other objects. The zoom tests feed touches to a ring and knob and record
// the messages that reach the player and the gun. The crosshair tests put a box in the camera's
// line of sight and watch the colour and the rounds left. The health bar, bullet icons and
// objective line each get a small scene of their own. Components are given their references and
// data before the first frame or activation, when they start to use them.
struct Zoom : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    game::radial_slider_zoom* zoom = nullptr;
    Image* ring = nullptr;
    GameObject* knob = nullptr;
    std::vector<std::string> heard;

    // Stands on both the player and the gun and writes each message it receives into one shared
    // list, so the tests can check the order across the two objects. The names in the operation
    // table must match the messages sent, since they are how a message finds its method.
    struct Ears : Component {
        std::vector<std::string>* out = nullptr;
        void do_not_move(int finger) { out->push_back("do_not_move " + std::to_string(finger)); }
        void now_move() { out->push_back("now_move"); }
        // Rounded to a whole number, so that 25 reads "fov 25" whatever the last decimals are.
        void fov_radial_slider_value(float v) { out->push_back("fov " + std::to_string(int(std::lround(v)))); }
        const OpTable& operations() const override {
            static const OpTable t{{"do_not_move", &Ears::do_not_move},
                                   {"now_move", &Ears::now_move},
                                   {"fov_radial_slider_value", &Ears::fov_radial_slider_value}};
            return t;
        }
    };

    void SetUp() override {
        GameObject& player = create_object("Player");
        player.set_tag("Player");
        player.add<Ears>().out = &heard;
        GameObject& gun = create_object("gun");
        gun.set_tag("gun");
        gun.add<Ears>().out = &heard;
        GameObject& control = make_rect("radial_slider_zoom", make_canvas("c"), {0, 0}, {100, 100});
        ring = &make_image("bar", control, {0, 0}, {100, 100});
        knob = &make_rect("button", control, {0, 0}, {20, 20});
        zoom = &control.add<game::radial_slider_zoom>();
        zoom->bar = ring;
        zoom->button = knob->get<RectTransform>();
        // A first frame without touches, so the control has started before a test presses it.
        frame({});
    }
    void frame(std::vector<Touch> touches) {
        rt.input().set_touches(std::move(touches));
        rt.frame(1.0 / 60);
    }
    static Touch touch(TouchPhase phase, float y, int finger = 0) { return Touch{finger, phase, {600, y}, {}}; }
    // Brings the angle from 0..360 into -180..180, so a clockwise turn reads as negative: 321.25
    // becomes -38.75.
    float knob_angle() const {
        float z = knob->transform().local_euler_angles().z;
        return z > 180 ? z - 360 : z;
    }
};

TEST_F(Zoom, DraggingDownFromTheFirstStartTurnsTheKnobAndFillsTheRing) {
    // Takes the place of the press on the knob; the drag is followed while this is set.
    zoom->can_save_value = true;  // pressed
    frame({touch(TouchPhase::began, 800)});
    frame({touch(TouchPhase::moved, 600)});
    // The value is the way down as a percentage of the starting height: (800 - 600) / 800 = 25 %.
    // The ring covers the same angle as the knob's turn, 38.75 / 360 = 0.1076.
    EXPECT_FLOAT_EQ(zoom->value, 25);
    EXPECT_NEAR(ring->fill_amount(), 0.1076f, 1e-4);
    EXPECT_NEAR(knob_angle(), -38.75f, 1e-3);
    // Above the start (negative) or 100 % and more: ring and knob stay.
    for (float y : {900.0f, 0.0f, -10.0f}) {
        frame({touch(TouchPhase::moved, y)});
        EXPECT_NEAR(ring->fill_amount(), 0.1076f, 1e-4) << y;
        EXPECT_NEAR(knob_angle(), -38.75f, 1e-3) << y;
    }
    frame({touch(TouchPhase::ended, 600)});
    EXPECT_FALSE(zoom->can_save_value);
    EXPECT_EQ(zoom->slider_finger_id, -1);
    EXPECT_EQ(heard.front(), "do_not_move 0");
    EXPECT_EQ(heard.back(), "now_move");
    // One message for 25 in the whole drag: lifting the finger at 600 does not send it a second
    // time.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "fov 25"), 1);

    // A second drag that begins at 400 is still measured from 800.
    zoom->can_save_value = true;
    frame({touch(TouchPhase::began, 400, 3)});
    EXPECT_EQ(zoom->slider_finger_id, 3);
    frame({touch(TouchPhase::moved, 380, 3)});
    // (800 - 380) / 800 = 52.5 %. Measured from its own start at 400, the drag would give only 5
    // %.
    EXPECT_FLOAT_EQ(zoom->value, 52.5f);
}

TEST_F(Zoom, NoTouchReleasesAndOtherFingersAreIgnored) {
    zoom->can_save_value = true;
    // Both fingers land in the same frame, and the first one in the list becomes the slider's
    // finger.
    frame({touch(TouchPhase::began, 500, 1), touch(TouchPhase::began, 300, 2)});
    EXPECT_EQ(zoom->slider_finger_id, 1);
    frame({touch(TouchPhase::stationary, 500, 1), touch(TouchPhase::moved, 100, 2)});
    // Finger 1 has not moved, so the value is 0; following finger 2 down to 100 would have changed
    // it.
    EXPECT_FLOAT_EQ(zoom->value, 0);
    // The touch vanishes without an ended phase. The control must still let go, or the player
    // would not be told to move again.
    frame({});
    EXPECT_FALSE(zoom->can_save_value);
    EXPECT_EQ(heard.back(), "now_move");
}

struct Crosshair : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    fps::PlayerRig rig;
    game::MakeCrossHairRed* aim = nullptr;
    Image* cross = nullptr;
    GameObject* target = nullptr;

    void SetUp() override {
        rig = fps::build_player(create_object("Player"));
        rig.root->transform().set_position({0, 0, 0});
        cross = &make_image("crosshair", make_canvas("c"), {0, 0}, {20, 20});
        aim = &rig.fps_player->add<game::MakeCrossHairRed>();
        aim->CrossHairImage = cross;
        target = &create_object("box");
        target->add<BoxCollider>(Vec3{4, 4, 1});
        frames(3);
    }
    // Puts the box 10 units along the ray through the middle of the screen and turns it towards
    // the ray's origin, so its 4 x 4 face lies across the crosshair wherever the camera looks.
    void place_target(const char* tag) {
        target->set_tag(tag);
        const Ray r = Camera::main()->viewport_point_to_ray({0.5f, 0.5f});
        target->transform().set_position(r.point_at(10));
        target->transform().look_at(r.origin);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
    }
    int rounds() const { return rig.weapon_set->current_weapon()->rounds; }
};

// The colour follows the target's tag alone. Firing needs the Flesh tag, a saved TutFirstLevel and
// IsAutoShootAllowed together; each row after the first takes one of them away.
TEST_F(Crosshair, RedOverFleshAndFiresOnlyWithAutoShootAfterTheTutorial) {
    struct Case {
        const char* tag;
        bool tutorial_done, allowed;
        Vec4 colour;
        bool fires;
    } cases[] = {
        {"Flesh", true, true, {1, 0, 0, 1}, true},
        {"Flesh", false, true, {1, 0, 0, 1}, false},  // in the tutorial: red, no automatic fire
        {"Flesh", true, false, {1, 0, 0, 1}, false},
        {"Untagged", true, true, {1, 1, 1, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        if (c.tutorial_done) rt.prefs().set_int("TutFirstLevel", 1);
        else rt.prefs().delete_key("TutFirstLevel");
        aim->IsAutoShootAllowed = c.allowed;
        // Blue is neither of the expected colours, so red or white afterwards proves that the
        // crosshair was written in this case.
        cross->color = {0, 0, 1, 1};
        rig.weapon_set->current_weapon()->reset();
        place_target(c.tag);
        // Read after the reset, so the comparison covers just the two frames below.
        const int before = rounds();
        frames(2);
        EXPECT_EQ(cross->color, c.colour);
        EXPECT_EQ(rounds() < before, c.fires);
    }
    // Nothing under the crosshair: the colour stays.
    target->set_active(false);
    cross->color = {0, 0, 1, 1};
    frames(2);
    EXPECT_EQ(cross->color, Vec4(0, 0, 1, 1));
}

// Health is held to 0..100 and becomes the scale, while x moves by -1.5 x (1 - scale): 40 gives
// 0.4 and -0.9. For a foreground 3 units wide this keeps the left edge in place. The last case
// returns from empty to full, so the position is worked out afresh and not added up.
TEST(HealthBar, ForegroundShrinksTowardsTheLeft) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject& o = create_object("bar");
    GameObject& fg = create_object("fg", &o);
    auto& bar = o.add<game::health_bar_controller>();
    bar.fg_object = fg;
    struct Case {
        int health;
        float scale, x;
    } cases[] = {{130, 1, 0}, {40, 0.4f, -0.9f}, {-5, 0, -1.5f}, {100, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.health);
        EXPECT_TRUE(rt.send_message(o, "change_health", c.health));
        EXPECT_NEAR(fg.transform().local_scale().x, c.scale, 1e-6);
        EXPECT_NEAR(fg.transform().local_position().x, c.x, 1e-6);
    }
}

TEST(BulletIcons, ShowTheMagazineSizeAndPlayTheSpentAnimationWhenItDrops) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    // Set before the first frame, in which the icons take up the magazine size.
    game::game_data::Instance()->ist_clip_size = 3;
    GameObject& o = create_object("bullets");
    auto& icons = o.add<game::clip_size_manager>();
    for (int i = 0; i < 6; ++i) icons.bullets.emplace_back(&create_object("icon_" + std::to_string(i), &o));
    GameObject& spent = create_object("spent");
    spent.set_active(false);
    icons.fired_bullet_anim = spent;
    rt.frame(1.0 / 60);
    std::string seen;
    for (auto& b : icons.bullets) seen += b->active_self() ? '1' : '0';
    // Icons are counted from 1: a size of 3 lights icons 1 to 3 and turns off 4 and 5. Icon 0 is
    // on because it was created so.
    EXPECT_EQ(seen, "111100");  // icon 0 untouched
    EXPECT_FALSE(spent.active_self());
    // Going from 3 to 2 turns off icon 3 and shows the spent bullet; the first display of the size
    // does not count as a drop.
    icons.set_bullet_active(2);
    EXPECT_TRUE(spent.active_self());
    EXPECT_FALSE(icons.bullets[3]->active_self());
}

TEST(Objective, TheLevelsTextOrARandomOneBecomesTheTerm) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    sdk::Terms::instance().add("English", "Objective/2", "Clear the harbour");
    GameObject& line = make_text("ObjectiveText", make_canvas("c"), {0, 0}, {300, 40}, "").game_object();
    // Kept inactive until the list and the level are set, because the term is chosen when the line
    // is activated.
    line.set_active(false);
    line.add<sdk::Localize>();
    auto& objective = line.add<game::ObjectiveText>();
    for (int i = 0; i < 10; ++i) objective.ObjectivesText.push_back("Objective/" + std::to_string(i));
    game::GameManager::level_no = 2;
    line.set_active(true);
    EXPECT_EQ(line.get<sdk::Localize>()->term, "Objective/2");
    EXPECT_EQ(line.get<Text>()->text, "Clear the harbour");
    // Beyond the ten entries of the list, so each activation draws one at random.
    game::GameManager::level_no = 12;
    std::set<std::string> picked;
    for (int i = 0; i < 60; ++i) {
        line.set_active(false);
        line.set_active(true);
        picked.insert(line.get<sdk::Localize>()->term);
    }
    // Sixty draws from ten entries leave five or fewer distinct terms only by a negligible chance,
    // so the check does not depend on a seed.
    EXPECT_GT(picked.size(), 5u);
    for (const auto& t : picked) EXPECT_EQ(t.rfind("Objective/", 0), 0u);
    // An untranslated term shows as itself.
    const std::string& last = line.get<sdk::Localize>()->term;
    // The last draw may happen to be the one translated term, hence the two expected texts.
    EXPECT_EQ(line.get<Text>()->text, last == "Objective/2" ? "Clear the harbour" : last);
}

}  // namespace
