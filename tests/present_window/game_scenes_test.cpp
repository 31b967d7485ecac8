// The game's own scenes in the window, as a scenario reaches them: each picture is not blank,
// shows a button's colour inside its rectangle and a label's ink, and in the level the sky and
// the ground lie where the main camera puts the horizon.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/registrations.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/register_game.hpp"
#include "present/presenter.hpp"
#include "present/screenshot.hpp"
#include "present/window_scenario.hpp"
#include "tests/present_window/game_window.hpp"

namespace {

using namespace engine;
namespace sc = engine::scenario;
namespace fs = std::filesystem;

struct Shot {
    present::Image img;
    std::vector<std::pair<Rect, Vec4>> buttons;  // canvas rectangle, colour shown
    std::vector<std::pair<Rect, Vec4>> texts;
};

// Canvas pixel (origin bottom left) of a 1280 x 720 window.
const std::uint8_t* at(const present::Image& img, Vec2 canvas) {
    int x = std::clamp(int(canvas.x), 0, img.width - 1), y = std::clamp(int(720 - canvas.y), 0, img.height - 1);
    return img.pixel(x, y);
}
bool near(const std::uint8_t* p, Vec4 c, int tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(p[i]) - int(c[i] * 255)) > tolerance) return false;
    return true;
}

class GameScenesTest : public GameWindow {
protected:
    GameScenesTest() : GameWindow("game_scenes") {}

    // Runs `script` in the window and takes a picture at its end, noting what it shows.
    Shot run_and_shoot(const std::string& script, const char* picture) {
        std::vector<std::string> errors;
        fs::path file = fs::path(WS_BINARY_DIR) / "pictures" / picture;
        sc::Program p = sc::compile(script + "\nscreenshot \"" + file.string() + "\"\n", parts.commands(), errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        sc::Result r = present::run_scenario_in_window(*presenter, *rt, p);
        EXPECT_TRUE(r.ok()) << r.message;
        Shot shot;
        std::string error;
        EXPECT_TRUE(present::read_picture(file, shot.img, error)) << error;
        for (Button* b : rt->find_all_of_type<Button>())
            if (auto* g = b->target_graphic.get(); g && g->display_color().w > 0.99f)
                if (auto* r2 = b->game_object().get<RectTransform>()) shot.buttons.push_back({r2->canvas_rect(), g->display_color()});
        for (Text* t : rt->find_all_of_type<Text>())
            if (!t->text.empty() && t->is_active_and_enabled() && t->display_color().w > 0.99f)
                if (auto* r2 = t->game_object().get<RectTransform>()) shot.texts.push_back({r2->canvas_rect(), t->display_color()});
        return shot;
    }
    static int distinct(const present::Image& img) {
        std::set<std::uint32_t> seen;
        for (std::size_t i = 0; i < img.rgba.size(); i += 4 * 101)
            seen.insert(std::uint32_t(img.rgba[i]) << 16 | std::uint32_t(img.rgba[i + 1]) << 8 | img.rgba[i + 2]);
        return int(seen.size());
    }
    // Some button shows its colour just inside a corner of its rectangle (away from its label),
    // and some label has ink of its colour inside its rectangle.
    static void expect_widgets_shown(const Shot& s) {
        ASSERT_FALSE(s.buttons.empty());
        bool face = false;
        for (auto& [r, c] : s.buttons) face = face || near(at(s.img, r.min + Vec2(5, 5)), c, 30);
        EXPECT_TRUE(face) << "no button shows its colour";
        bool inked = false;
        for (auto& [r, c] : s.texts) {
            int n = 0;
            for (float y = r.min.y; y < r.max.y; y += 1)
                for (float x = r.min.x; x < r.max.x; x += 1) n += near(at(s.img, {x, y}), c, 40);
            inked = inked || n > 30;
        }
        EXPECT_TRUE(inked) << "no label shows ink of its colour";
    }
};

TEST_F(GameScenesTest, StartUpAndLevelScenesInTheWindow) {
    Shot startup = run_and_shoot("start\nframes 8", "game_startup.png");
    EXPECT_GT(distinct(startup.img), 8);
    expect_widgets_shown(startup);

    Shot level = run_and_shoot("scene 1\nuntil-scene 1 5\nframes 15", "game_level.png");
    EXPECT_GT(distinct(level.img), 20);
    expect_widgets_shown(level);
    Camera* cam = Camera::main();
    auto* sky = rt->find_of_type<RenderSettings>();
    ASSERT_TRUE(cam && sky);
    // The horizon: where a far point straight ahead at eye height lands.
    Vec3 eye = cam->transform().position();
    Vec3 ahead = cam->transform().forward();
    ahead.y = 0;
    ASSERT_GT(glm::length(ahead), 0.1f);
    Vec3 far_point = eye + glm::normalize(ahead) * std::min(cam->far_clip * 0.9f, 5000.0f);
    float horizon = cam->world_to_screen_point(far_point, {1280, 720}).y;
    ASSERT_GT(horizon, 150);
    ASSERT_LT(horizon, 700);
    // Sky: a colour between the horizon's and the zenith's; ground below is not.
    auto sky_like = [&](const std::uint8_t* p) {
        for (int i = 0; i < 3; ++i) {
            float lo = std::min(sky->sky_top[i], sky->sky_horizon[i]) * 255 - 25;
            float hi = std::max(sky->sky_top[i], sky->sky_horizon[i]) * 255 + 25;
            if (p[i] < lo || p[i] > hi) return false;
        }
        return true;
    };
    // Interface panels cover parts of the picture; along a row the rest is sky above the
    // horizon and never sky below it.
    auto sky_share = [&](float row) {
        int n = 0, total = 0;
        for (float x = 0; x < 1280; x += 10, ++total) n += sky_like(at(level.img, {x, row}));
        return float(n) / float(total);
    };
    EXPECT_GT(sky_share(std::min(710.0f, horizon + 120)), 0.3f) << "horizon at canvas row " << horizon;
    EXPECT_LT(sky_share(std::max(5.0f, horizon - 200)), 0.05f);
}

}  // namespace
