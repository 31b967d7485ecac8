// Scenario commands on interface widgets: press by bound operation, click by path, text reads.

#include <gtest/gtest.h>

#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "scenario_fixture.hpp"

namespace {

using namespace engine;
namespace sc = engine::scenario;

// Runs short text scripts against a two-scene runtime and checks their result, the log and the
// exact error text. The fixture registers the scene builders, and each run() hands one script to a
// new Runner on the same Runtime, so the active scene, the log and the frame count carry over from
// script to script. Buttons in the shop bind operation names to ShopLogic, whose table turns the
// names into methods. A click shows itself either as a "map" line in the log or as a switch to the
// other scene.
class ShopLogic : public Component {
public:
    void MapSelected(int map) { log().write("map " + std::to_string(map)); }
    void play_btn_presssed() { scenes().load("level"); }
    void buy() {}
    void unlock() {}
    void secret_op() {}
    const OpTable& operations() const override {
        // The keys must equal the operation strings the buttons are bound with below. The table is
        // static because a reference to it is returned and has to outlive the call.
        static const OpTable table{
            {"MapSelected", &ShopLogic::MapSelected}, {"play_btn_presssed", &ShopLogic::play_btn_presssed},
            {"buy", &ShopLogic::buy},                 {"unlock", &ShopLogic::unlock},
            {"secret_op", &ShopLogic::secret_op},
        };
        return table;
    }
};

// "shop": Canvas with play_btn_presssed ("PLAY"), MapSelected_1 and _2, two buy buttons, a
// locked button, a hidden panel holding a button, and coins_text ("250"); "level" is empty.
struct ScenarioUi : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    std::ostringstream out, notes;

    ScenarioUi() {
        // Registered before "level", so a script's start enters this scene.
        rt.scenes().add("shop", [] {
            GameObject& shop = create_object("shop");
            shop.add<ShopLogic>();
            GameObject& canvas = make_canvas("Canvas");
            // An empty arg means no fixed argument. Buttons made here share one position and size,
            // so they overlap; scripts reach them by operation or path, and MapSelected_1 can be
            // clicked although others lie on the same spot.
            auto bind = [&](const char* name, const char* op, Value arg = {}) -> Button& {
                Button& b = make_button(name, canvas, {0, 0}, {100, 40});
                b.on_click.add(shop, op, arg);
                return b;
            };
            make_button("play_btn_presssed", canvas, {0, 100}, {200, 60}, "PLAY").on_click.add(shop, "play_btn_presssed");
            bind("MapSelected_1", "MapSelected", 1);
            bind("MapSelected_2", "MapSelected", 2);
            bind("buy_a", "buy");
            bind("buy_b", "buy");
            // Still bound while not interactable, so a failed press can name it as the near miss.
            bind("locked", "unlock").set_interactable(false);
            GameObject& hidden = make_rect("hidden_panel", canvas, {0, 0}, {10, 10});
            make_button("secret", hidden, {0, 0}, {10, 10}).on_click.add(shop, "secret_op");
            // Only the panel is switched off; the button in it becomes inactive through its
            // parent.
            hidden.set_active(false);
            make_text("coins_text", canvas, {0, -100}, {100, 40}, "250");
        });
        rt.scenes().add("level", [] { create_object("player"); });
    }
    sc::Result run(std::string_view script) {
        sc::Runner runner(rt);
        runner.set_output(out);
        runner.set_notes(notes);
        return runner.run(script);
    }
};

TEST_F(ScenarioUi, PressAndClickRunTheBoundOperationAndTheFrameAfterIt) {
    sc::Result r = run(
        "start\n"
        "press MapSelected 2\n"
        "expect log \"map 2\"\n"
        "click Canvas/MapSelected_1\n"
        "expect log \"map 1\"\n"
        "expect text Canvas/coins_text 250\n"
        "expect text Canvas/play_btn_presssed/Text PLAY\n"
        "click Canvas/play_btn_presssed/Text\n"  // the label's button is its parent's
        "expect scene level\n");
    ASSERT_TRUE(r.ok()) << r.message;
    // One frame each for start, the press and the two clicks: 1 + 1 + 2 = 4. The expect lines
    // advance no frame.
    EXPECT_EQ(rt.time().frame_count(), 4u);
    EXPECT_EQ(rt.log().lines(), (std::vector<std::string>{"map 2", "map 1"}));

    // The runtime is in "level" by now, so start has to bring the shop back before its button can
    // be pressed.
    r = run("start\npress play_btn_presssed\nexpect scene level");
    EXPECT_TRUE(r.ok()) << r.message;
}

TEST_F(ScenarioUi, PressAndClickFailWhenNoOneButtonWouldClick) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"press MapSelected",
         "line 2: expected one clickable button bound to MapSelected, got 2: Canvas/MapSelected_1 Canvas/MapSelected_2"},
        {"press buy", "line 2: expected one clickable button bound to buy, got 2: Canvas/buy_a Canvas/buy_b"},
        {"press MapSelected 3", "line 2: expected one clickable button bound to MapSelected 3, got none"},
        {"press unlock", "line 2: expected one clickable button bound to unlock, got none (Canvas/locked is not interactable)"},
        {"press secret_op",
         "line 2: expected one clickable button bound to secret_op, got none (Canvas/hidden_panel/secret is inactive)"},
        {"click Canvas/locked", "line 2: expected the button at Canvas/locked clickable, got it not interactable"},
        {"click */secret", "line 2: expected the button at */secret clickable, got it inactive"},
        {"click Canvas/coins_text", "line 2: expected a button at Canvas/coins_text, got none"},
        {"expect text Canvas/coins_text 300", "line 2: expected text \"300\" at Canvas/coins_text, got \"250\""},
        {"expect text Canvas/play_btn_presssed PLAY",
         "line 2: expected a text component on Canvas/play_btn_presssed, got none"},
    };
    for (auto& c : cases) {
        sc::Result r = run(std::string("start\n") + c.script);
        EXPECT_EQ(r.exit_code, sc::failed) << c.script;
        EXPECT_EQ(r.message, c.message);
    }
    // A path that names nothing is the script's mistake.
    sc::Result r = run("start\nclick Canvas/nothing");
    EXPECT_EQ(r.exit_code, sc::malformed);
    EXPECT_EQ(r.message, "line 2: no object at Canvas/nothing");
    // All the runs above share this log, so one check at the end shows that no refused press ran
    // MapSelected on either candidate.
    EXPECT_FALSE(rt.log().contains("map "));
}

}  // namespace
