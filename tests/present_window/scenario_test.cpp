// Scenarios in the window: the headless language plus "screenshot FILE", taking a picture of
// each scene the script reaches; the pictures are checked against what the scenes hold.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/gui.hpp"
#include "engine/registrations.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "present/presenter.hpp"
#include "present/screenshot.hpp"
#include "present/window_scenario.hpp"

namespace {

using namespace engine;
namespace sc = engine::scenario;
namespace fs = std::filesystem;

class Menu : public Component {
public:
    void on_gui(Gui& gui) override {
        if (gui.button({540, 330, 200, 60}, "START")) scenes().load("field");
    }
};

void build_menu() { create_object("menu").add<Menu>(); }

void build_field() {
    GameObject& cam = create_object("Main Camera");
    cam.set_tag("MainCamera");
    cam.add<Camera>();
    cam.transform().set_position({0, 2, -10});
    create_object("sky").add<RenderSettings>();
    create_object("sun").add<Light>().transform().set_euler_angles({45, 0, 0});
    auto& ground = create_object("ground").add<MeshRenderer>();
    ground.shape = MeshShape::plane;
    ground.size = {500, 1, 500};
    ground.material.color = {0.45f, 0.4f, 0.3f, 1};
}

// The engine's commands and the window's.
const sc::Registry& window_commands() {
    static const Registrations parts = [] {
        Registrations r;
        present::add_window_commands(r);
        return r;
    }();
    return parts.commands();
}

int distinct_colours(const present::Image& img) {
    std::set<std::uint32_t> seen;
    for (std::size_t i = 0; i < img.rgba.size(); i += 4 * 97)
        seen.insert(std::uint32_t(img.rgba[i]) << 16 | std::uint32_t(img.rgba[i + 1]) << 8 | img.rgba[i + 2]);
    return int(seen.size());
}

TEST(WindowScenario, PicturesOfEachSceneTheScriptReaches) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    rt.scenes().add("menu", build_menu);
    rt.scenes().add("field", build_field);
    std::string error;
    auto presenter = present::Presenter::open(rt, {}, error);
    ASSERT_TRUE(presenter) << error;

    fs::path dir = fs::path(WS_BINARY_DIR) / "pictures";
    std::string menu_png = (dir / "scenario_menu.png").string(), field_png = (dir / "scenario_field.png").string();
    std::string script = "start\nframes 3\nscreenshot \"" + menu_png + "\"\ngui-click START\nuntil-scene field 2\n" +
                         "frames 3\nscreenshot \"" + field_png + "\"\nexpect scene field\n";
    std::vector<std::string> errors;
    sc::Program program = sc::compile(script, window_commands(), errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    sc::Result result = present::run_scenario_in_window(*presenter, rt, program);
    ASSERT_TRUE(result.ok()) << result.message;

    present::Image menu, field;
    ASSERT_TRUE(present::read_picture(menu_png, menu, error)) << error;
    ASSERT_TRUE(present::read_picture(field_png, field, error)) << error;
    // The menu: the button's grey-blue face inside its rectangle (normal or hovered, wherever
    // the display's pointer rests), its label's ink.
    const std::uint8_t* face = menu.pixel(550, 340);
    EXPECT_GT(face[0], 50);
    EXPECT_LT(face[0], 110);
    EXPECT_GT(face[2], face[0] + 5);
    int ink = 0;
    for (int y = 345; y < 375; ++y)
        for (int x = 560; x < 720; ++x) ink += menu.pixel(x, y)[0] > 200;
    EXPECT_GT(ink, 20);
    // The field: not blank, sky above the middle and brown ground below it.
    EXPECT_GT(distinct_colours(field), 20);
    const std::uint8_t* sky = field.pixel(640, 100);
    const std::uint8_t* ground = field.pixel(640, 650);
    EXPECT_GT(sky[2], sky[0] + 40);
    const std::uint8_t* near_horizon = field.pixel(640, 330);
    EXPECT_GT(near_horizon[0], sky[0] + 20) << "the sky pales towards the horizon";
    EXPECT_GT(ground[0], ground[2] + 20);
}

// What the hands press, in order.
class HandsLog : public Component {
public:
    static inline std::vector<std::string> got;
    void bought() { got.push_back("bought"); }
    void covered() { got.push_back("covered"); }
    void moved(float v) { last_value = v; }
    static inline float last_value = -1;
    const OpTable& operations() const override {
        static const OpTable table{{"bought", &HandsLog::bought}, {"covered", &HandsLog::covered}, {"moved", &HandsLog::moved}};
        return table;
    }
};

void build_hands() {
    GameObject& logic = create_object("logic");
    logic.add<HandsLog>();
    GameObject& ui = make_canvas("ui");
    make_button("buy", ui, {-300, 0}, {200, 80}, "BUY").on_click.add(logic, "bought");
    make_button("cover", ui, {-300, 0}, {300, 120}, "COVER").on_click.add(logic, "covered");
    make_button("free", ui, {300, 0}, {200, 80}, "FREE").on_click.add(logic, "bought");
    make_slider("volume", ui, {0, -200}, {400, 30}).on_value_changed.add(&logic, "moved");
    make_text("clock", ui, {0, 250}, {200, 50}, "00:09").color = {1, 0, 0, 1};
}

// The hands reach the game through the window's own frames, in a window whose picture is not
// the canvas's size: points are canvas pixels, mapped as the window maps its pointer.
TEST(WindowScenario, HandsAndSensesWorkInAWindowOfAnySize) {
    HandsLog::got.clear();
    HandsLog::last_value = -1;
    Runtime rt{RuntimeConfig{.log_echo = false}};
    rt.scenes().add("hands", build_hands);
    std::string error;
    auto presenter = present::Presenter::open(rt, {.width = 960, .height = 540}, error);
    ASSERT_TRUE(presenter) << error;
    std::string script =
        "scene hands\nframes 2\n"
        "expect hit ui/buy ui/cover\n"
        "click-at ui/buy\n"   // the cover lies on top
        "click-at 940 360\n"  // FREE, by its canvas point
        "drag ui/volume 830 160 5\n"
        "expect colour ui/clock 1 0 0 1\n"
        "expect text-matches ui/clock \"00:0[0-9]\"\n";
    std::vector<std::string> errors;
    sc::Program program = sc::compile(script, sc::Registry::engine(), errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    sc::Result result = present::run_scenario_in_window(*presenter, rt, program);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(rt.input().screen_size(), Vec2(960, 540));
    EXPECT_EQ(HandsLog::got, (std::vector<std::string>{"covered", "bought"}));
    // The drag ends 10 canvas pixels short of the track's right end (440..840).
    EXPECT_NEAR(HandsLog::last_value, 390.0f / 400.0f, 0.01f);
}

TEST(WindowScenario, ScreenshotIsCheckedWhenTheScriptIsRead) {
    std::vector<std::string> errors;
    sc::compile("screenshot picture.jpg\nscreenshot\n", window_commands(), errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("line 1"), std::string::npos);
    EXPECT_NE(errors[0].find(".png"), std::string::npos);
    EXPECT_NE(errors[1].find("line 2"), std::string::npos);
}

}  // namespace
