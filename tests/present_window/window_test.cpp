// The window on a virtual display (Xvfb, Mesa's software GL): pictures of small scenes are
// checked against what the test knows of them, the sky and ground where the camera says, the
// bars of a letterboxed window, a button's colour in its rectangle and ink in a text's.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/gui.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/runtime.hpp"
#include "present/presenter.hpp"
#include "present/screenshot.hpp"
#include "tests/present_window/pixels.hpp"
#include "present/window_loop.hpp"

namespace {

using namespace engine;

class GuiPanel : public Component {
public:
    void on_gui(Gui& gui) override {
        gui.button({40, 40, 240, 60}, "PLAY");
        gui.label({40, 200, 400, 40}, "Waves of soldiers");
    }
};

void build_outdoor(float pitch_degrees) {
    GameObject& cam = create_object("Main Camera");
    cam.set_tag("MainCamera");
    cam.add<Camera>();
    cam.transform().set_position({0, 1.6f, -6});
    cam.transform().set_euler_angles({pitch_degrees, 0, 0});
    auto& settings = create_object("sky").add<RenderSettings>();
    settings.sky_top = {0.1f, 0.3f, 0.9f};
    settings.sky_horizon = {0.6f, 0.75f, 0.95f};
    settings.fog = false;
    GameObject& sun = create_object("sun");
    sun.add<Light>();
    sun.transform().set_euler_angles({50, 30, 0});
    auto& ground = create_object("ground").add<MeshRenderer>();
    ground.shape = MeshShape::plane;
    ground.size = {400, 1, 400};
    ground.material.color = {0.2f, 0.6f, 0.2f, 1};
    auto& box = create_object("red_box").add<MeshRenderer>();
    box.shape = MeshShape::box;
    box.size = Vec3(2);
    box.material.color = {0.9f, 0.1f, 0.1f, 1};
    box.transform().set_position({0, 1.6f, 2});
    create_object("hud").add<GuiPanel>();
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        RuntimeConfig cfg;
        cfg.log_echo = false;
        rt_ = std::make_unique<Runtime>(cfg);
    }
    std::unique_ptr<present::Presenter> open(int w = 1280, int h = 720) {
        std::string error;
        auto p = present::Presenter::open(*rt_, {.width = w, .height = h}, error);
        if (!p) ADD_FAILURE() << "no window: " << error;
        return p;
    }
    std::filesystem::path out_dir() {
        auto dir = std::filesystem::path(WS_BINARY_DIR) / "pictures";
        std::filesystem::create_directories(dir);
        return dir;
    }
    std::unique_ptr<Runtime> rt_;
};

TEST_F(WindowTest, OutdoorSceneShowsSkyGroundBoxButtonAndText) {
    rt_->scenes().add("outdoor", [] { build_outdoor(8); });
    rt_->scenes().load("outdoor");
    auto p = open();
    ASSERT_TRUE(p);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(present::step_window_frame(*p, *rt_, 1.0 / 60));
    std::string error;
    ASSERT_TRUE(p->screenshot(out_dir() / "outdoor.png", error)) << error;
    present::Image img;
    ASSERT_TRUE(present::read_picture(out_dir() / "outdoor.png", img, error)) << error;
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);

    // Where the camera says the horizon and the box are (screen y is up; picture rows go down).
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    Vec2 size(1280, 720);
    Vec3 far_ground = cam->world_to_screen_point({0, 0, 2000}, size);
    int horizon_row = 720 - int(far_ground.y);
    ASSERT_GT(horizon_row, 60);
    ASSERT_LT(horizon_row, 700);
    Rgb sky = rgb_at(img, 900, horizon_row - 40);
    EXPECT_GT(sky.b, sky.r + 30) << "sky above the horizon";
    EXPECT_GT(sky.b, sky.g);
    Rgb ground = rgb_at(img, 900, horizon_row + 40);
    EXPECT_GT(ground.g, ground.r + 30) << "ground below the horizon";
    EXPECT_GT(ground.g, ground.b + 30);
    Vec3 box_centre = cam->world_to_screen_point({0, 1.6f, 1}, size);
    Rgb box = rgb_at(img, int(box_centre.x), 720 - int(box_centre.y));
    EXPECT_GT(box.r, box.g + 80) << "the red box where the camera projects it";
    EXPECT_GT(box.r, box.b + 80);

    // The immediate-mode button's face (grey-blue), away from its label and border.
    Rgb face = rgb_at(img, 60, 52);
    EXPECT_NEAR(face.r, 66, 25);
    EXPECT_NEAR(face.b, 82, 25);
    // The label's rectangle has white ink; the same-sized strip beside it has none.
    auto ink = [&](int x0, int y0, int w, int h) {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                Rgb c = rgb_at(img, x, y);
                if (c.r > 200 && c.g > 200 && c.b > 200) ++n;
            }
        return n;
    };
    EXPECT_GT(ink(40, 200, 300, 24), 100);
    EXPECT_EQ(ink(700, 200, 300, 24), 0);
    EXPECT_GT(ink(100, 55, 120, 30), 20) << "the button's text";
}

TEST_F(WindowTest, WindowsWiderThanTheWidestCanvasShapeGetBlackBars) {
    rt_->scenes().add("outdoor", [] { build_outdoor(0); });
    rt_->scenes().load("outdoor");
    // 1600 x 720 is within the shapes the interface lays out for: the picture fills it. 2000 x 720
    // is wider than 21:9: the widest picture, 1707 x 720, sits between bars.
    struct Case {
        int w, h;
        present::Viewport view;
    } cases[] = {{1600, 720, {0, 0, 1600, 720}}, {2000, 720, {146, 0, 1707, 720}}};
    for (const Case& c : cases) {
        auto p = open(c.w, c.h);
        ASSERT_TRUE(p);
        ASSERT_TRUE(present::step_window_frame(*p, *rt_, 1.0 / 60));
        EXPECT_EQ(p->viewport(), c.view) << c.w;
        EXPECT_EQ(rt_->input().screen_size(), Vec2(c.view.w, c.view.h));
        present::Image img = p->capture();
        ASSERT_EQ(img.width, c.w);
        Rgb edge = rgb_at(img, 60, 100), inside = rgb_at(img, c.w / 2, 100);
        if (c.view.x > 0) EXPECT_EQ(edge.r + edge.g + edge.b, 0) << "the bar";
        else EXPECT_GT(edge.b, 100) << "sky to the edge";
        EXPECT_GT(inside.b, 100);
    }
}

TEST_F(WindowTest, MissingPictureDrawsAPlaceholderAndIsLoggedOnce) {
    struct Pictures : Component {
        void on_gui(Gui& gui) override { gui.picture({100, 100, 64, 64}, "no_such_picture"); }
    };
    rt_->scenes().add("pics", [] { create_object("p").add<Pictures>(); });
    rt_->scenes().load("pics");
    auto p = open();
    ASSERT_TRUE(p);
    for (int i = 0; i < 3; ++i) present::step_window_frame(*p, *rt_, 1.0 / 60);
    present::Image img = p->capture();
    // Magenta squares of the checkerboard.
    int magenta = 0;
    for (int y = 100; y < 164; ++y)
        for (int x = 100; x < 164; ++x) {
            Rgb c = rgb_at(img, x, y);
            if (c.r > 200 && c.b > 200 && c.g < 60) ++magenta;
        }
    EXPECT_GT(magenta, 64 * 64 / 3);
    int logged = 0;
    for (auto& line : rt_->log().lines()) logged += line.find("no_such_picture") != std::string::npos;
    EXPECT_EQ(logged, 1);
}

}  // namespace

namespace {

TEST(WindowKeys, F11TogglesFullScreenAndThePictureFollowsTheNewSize) {
    engine::Runtime rt{engine::RuntimeConfig{.log_echo = false}};
    std::string error;
    auto p = present::Presenter::open(rt, {}, error);
    ASSERT_TRUE(p) << error;
    auto press_f11 = [&] {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_F11;
        SDL_PushEvent(&e);
        for (int i = 0; i < 5; ++i) present::step_window_frame(*p, rt, 1.0 / 60);
    };
    press_f11();
    EXPECT_TRUE(p->window().fullscreen());
    EXPECT_TRUE(rt.input().key(engine::Key::f11)) << "the game sees the key too";
    // The virtual display is 1920 x 1080: the picture fills it, still 16:9.
    EXPECT_EQ(p->viewport(), (present::Viewport{0, 0, 1920, 1080}));
    EXPECT_EQ(rt.input().screen_size(), engine::Vec2(1920, 1080));
    press_f11();
    EXPECT_FALSE(p->window().fullscreen());
    // Without a window manager the window may keep the large size; the picture fits whatever it is.
    EXPECT_EQ(p->viewport(), present::letterbox(p->window().width(), p->window().height()));
}

}  // namespace
