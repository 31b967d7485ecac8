// What the 3D pictures must hold, checked without golden images: a soldier's figure covers the
// screen area its size says and throws a shadow on the ground beside it (at high quality only),
// a shot's muzzle flash brightens the gun's corner of the frame it is fired in, the gun in hand
// stays in front of a wall it is pushed against, the sky's colour follows each pixel's direction
// with the sun's disc where the sun is, and the four maps look different from each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/quality.hpp"
#include "engine/runtime.hpp"
#include "fps/builders.hpp"
#include "fps/damage_receiver.hpp"
#include "fps/iron_sights.hpp"
#include "fps/player_controller.hpp"
#include "fps/props.hpp"
#include "fps/weapon_set.hpp"
#include "game/level/level_content.hpp"
#include "game/scenes/map_set.hpp"
#include "present/presenter.hpp"
#include "present/scene_draw.hpp"
#include "present/screenshot.hpp"
#include "present/window_loop.hpp"
#include "tests/present_window/pixels.hpp"

namespace {

using namespace engine;
namespace fs = std::filesystem;

int brightness(const Rgb& c) { return c.r + c.g + c.b; }

class RenderTest : public ::testing::Test {
protected:
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<present::Presenter> presenter;

    void start(Quality quality, std::function<void()> build) {
        presenter.reset();
        rt.reset();
        rt = std::make_unique<Runtime>(RuntimeConfig{.log_echo = false});
        store_quality(rt->prefs(), quality);
        rt->scenes().add("s", std::move(build));
        rt->scenes().load("s");
        rt->frame(1.0 / 60);
        std::string error;
        presenter = present::Presenter::open(*rt, {}, error);
        ASSERT_TRUE(presenter) << error;
        for (int i = 0; i < 3; ++i) present::step_window_frame(*presenter, *rt, 1.0 / 60);
    }
    present::Image shoot(const char* name) {
        present::Image img = presenter->capture();
        fs::path dir = fs::path(WS_BINARY_DIR) / "pictures";
        fs::create_directories(dir);
        std::string error;
        present::write_png(img, dir / name, error);
        return img;
    }
    // The pixel of a world point in a 1280 x 720 picture (rows from the top).
    static engine::Vec2 pixel_of(Vec3 world) {
        Vec3 s = Camera::main()->world_to_screen_point(world, {1280, 720});
        return {s.x, 720 - s.y};
    }
};

// A sunlit patch of grass seen from 5 m, the sun low from the left so shadows fall to the right.
void build_yard(bool with_soldier) {
    GameObject& cam = create_object("MainCamera");
    cam.set_tag("MainCamera");
    cam.add<Camera>();
    cam.transform().set_position({0, 1.3f, -5});
    cam.transform().set_euler_angles({6, 0, 0});
    auto& sky = create_object("sky").add<RenderSettings>();
    sky.fog = false;
    GameObject& sun = create_object("sun");
    sun.add<Light>();
    sun.transform().set_euler_angles({40, 90, 0});
    GameObject& ground = create_object("ground");
    ground.transform().set_position({0, -0.5f, 0});
    fps::add_ground(ground, Surface::grass, {60, 1, 60}, {0.45f, 0.6f, 0.35f, 1});
    if (with_soldier) {
        GameObject& s = instantiate(fps::soldier_prefab({}), {0, 0, 0}, euler(0, 180, 0));
        s.get<fps::EnemyAI>()->set_enabled(false);
    }
}

// The player on an open field of grass in `ground` colour under a sun of `sun` strength, no fog.
fps::PlayerRig build_open_field(Vec4 ground, float sun = 1) {
    auto& sky = create_object("sky").add<RenderSettings>();
    sky.fog = false;
    create_object("sun").add<Light>().intensity = sun;
    GameObject& field = create_object("ground");
    field.transform().set_position({0, -0.5f, 0});
    fps::add_ground(field, Surface::grass, {200, 1, 200}, ground);
    return fps::build_player(create_object("Player"), {});
}

struct Difference {
    int inside = 0, inside_changed = 0, shadow = 0, shadow_darker = 0, far_changed = 0, far = 0;
};

Difference compare(const present::Image& with, const present::Image& without, engine::Vec2 lo, engine::Vec2 hi,
                   engine::Vec2 shadow_lo, engine::Vec2 shadow_hi) {
    Difference d;
    for (int y = 0; y < 720; y += 2)
        for (int x = 0; x < 1280; x += 2) {
            Rgb a = rgb_at(with, x, y), b = rgb_at(without, x, y);
            int change = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            bool in_figure = x >= lo.x && x <= hi.x && y >= lo.y && y <= hi.y;
            bool in_shadow = x >= shadow_lo.x && x <= shadow_hi.x && y >= shadow_lo.y && y <= shadow_hi.y;
            if (in_figure) {
                ++d.inside;
                d.inside_changed += change > 40;
            } else if (in_shadow) {
                ++d.shadow;
                d.shadow_darker += brightness(a) < brightness(b) - 25;
            } else if (x < lo.x - 80 || x > shadow_hi.x + 80 || y < lo.y - 60) {
                ++d.far;
                d.far_changed += change > 40;
            }
        }
    return d;
}

TEST_F(RenderTest, SoldierCoversItsScreenAreaAndCastsAShadowBesideItAtHighQuality) {
    for (Quality q : {Quality::high, Quality::low}) {
        SCOPED_TRACE(q == Quality::high ? "high" : "low");
        start(q, [] { build_yard(false); });
        present::Image empty = shoot(q == Quality::high ? "yard_high.png" : "yard_low.png");
        start(q, [] { build_yard(true); });
        present::Image soldier = shoot(q == Quality::high ? "soldier_high.png" : "soldier_low.png");

        // The figure's box: 0.6 m wide, 1.85 m tall, on the ground at the origin.
        engine::Vec2 top_left = pixel_of({-0.32f, 1.85f, 0}), bottom_right = pixel_of({0.32f, 0, 0});
        // The sun shines from the left (along +X): the body's shadow lies to its right.
        engine::Vec2 s0 = pixel_of({0.5f, 0, -0.2f}), s1 = pixel_of({1.4f, 0, 0.2f});
        engine::Vec2 shadow_lo(s0.x, std::min(s0.y, s1.y) - 4), shadow_hi(s1.x, std::max(s0.y, s1.y) + 4);
        Difference d = compare(soldier, empty, top_left, bottom_right, shadow_lo, shadow_hi);
        ASSERT_GT(d.inside, 100);
        const double covered = double(d.inside_changed) / d.inside;
        // A figure, not a block: head, arms and legs leave gaps in its box, but most is body.
        EXPECT_GT(covered, 0.4);
        EXPECT_LT(covered, 0.97);
        EXPECT_LT(double(d.far_changed) / d.far, 0.005) << "nothing changes far from the soldier";
        ASSERT_GT(d.shadow, 20);
        const double shaded = double(d.shadow_darker) / d.shadow;
        if (q == Quality::high) EXPECT_GT(shaded, 0.3) << "the ground beside him lies in his shadow";
        else EXPECT_LT(shaded, 0.02) << "no shadows at low quality";
    }
}

TEST_F(RenderTest, MuzzleFlashBrightensTheGunsCornerInTheFrameOfTheShot) {
    for (Quality q : {Quality::high, Quality::low}) {
        SCOPED_TRACE(q == Quality::high ? "high" : "low");
        fps::PlayerRig rig;
        start(q, [&] {
            // Dusk: a dim sun, so a flash shows.
            rig = build_open_field({0.3f, 0.35f, 0.25f, 1}, 0.35f);
        });
        present::Image before = shoot("gun_before.png");
        ASSERT_TRUE(rig.weapon_set->current_weapon());
        rig.weapon_set->fire();
        present::Image shot = shoot(q == Quality::high ? "gun_fired_high.png" : "gun_fired_low.png");
        // The gun sits right of centre and below: the corner from the crosshair down to the right.
        long sum_before = 0, sum_shot = 0, lit = 0;
        for (int y = 300; y < 720; y += 2)
            for (int x = 640; x < 1280; x += 2) {
                int a = brightness(rgb_at(before, x, y)), b = brightness(rgb_at(shot, x, y));
                sum_before += a;
                sum_shot += b;
                lit += b > a + 60;
            }
        EXPECT_GT(sum_shot, sum_before + sum_before / 50) << "the corner is brighter overall";
        EXPECT_GT(lit, 150) << "a bright flash, not a shade";
        // The next frames without a shot: the flash is gone.
        for (int i = 0; i < 12; ++i) present::step_window_frame(*presenter, *rt, 1.0 / 60);
        present::Image after = presenter->capture();
        long still_lit = 0;
        for (int y = 300; y < 720; y += 2)
            for (int x = 640; x < 1280; x += 2) still_lit += brightness(rgb_at(after, x, y)) > brightness(rgb_at(before, x, y)) + 60;
        EXPECT_LT(still_lit, lit / 5);
    }
}

TEST_F(RenderTest, AHitReddensTheScreensEdgesAndAScopeShowsItsCircle) {
    fps::PlayerRig rig;
    start(Quality::low, [&] {
        rig = build_open_field({0.3f, 0.6f, 0.25f, 1});
    });
    present::Image calm = shoot("hit_before.png");
    rig.controller->take_damage(30, {-20, 1, 0});
    present::step_window_frame(*presenter, *rt, 1.0 / 60);
    present::Image hit = shoot("hit_after.png");
    // The corners redden; the middle stays as it was.
    Rgb corner0 = rgb_at(calm, 20, 700), corner1 = rgb_at(hit, 20, 700);
    EXPECT_GT(corner1.r, corner0.r + 40);
    EXPECT_LT(corner1.g, corner0.g);
    Rgb mid0 = rgb_at(calm, 640, 300), mid1 = rgb_at(hit, 640, 300);
    EXPECT_NEAR(mid1.r, mid0.r, 12);
    // The arrow stands on the side the shot came from (the left), not on the other.
    auto red = [&](int x0, int x1) {
        int n = 0;
        for (int y = 300; y < 420; ++y)
            for (int x = x0; x < x1; ++x) {
                Rgb c = rgb_at(hit, x, y);
                n += c.r > 200 && c.g < 80;
            }
        return n;
    };
    EXPECT_GT(red(380, 560), 100);
    EXPECT_LT(red(720, 900), 10);

    // A sniper's scope: black round the circle, the view through it.
    ASSERT_TRUE(rig.weapon_set->switch_to(1));
    rig.sights->scope_in();
    for (int i = 0; i < 90; ++i) present::step_window_frame(*presenter, *rt, 1.0 / 60);
    present::Image scoped = shoot("scope.png");
    Rgb outside = rgb_at(scoped, 100, 360), inside = rgb_at(scoped, 720, 600);
    EXPECT_LT(brightness(outside), 10);
    EXPECT_GT(brightness(inside), 100);
}

TEST_F(RenderTest, TheFourMapsDifferInTheirColours) {
    std::optional<game::content::Environments> envs;
    {
        Runtime probe(RuntimeConfig{.log_echo = false});
        envs = game::content::load_environments(probe.content_dir()).value;
    }
    ASSERT_TRUE(envs);
    std::vector<Vec3> means;
    for (std::size_t m = 0; m < envs->maps.size(); ++m) {
        const auto& e = envs->maps[m];
        start(Quality::high, [&] {
            game::build_map_set(e, create_object(e.name));
            GameObject& cam = create_object("MainCamera");
            cam.set_tag("MainCamera");
            cam.add<Camera>();
            cam.transform().set_position({-30, 8, -70});
            cam.transform().set_euler_angles({10, 25, 0});
        });
        present::Image img = shoot(("map_" + std::to_string(m + 1) + ".png").c_str());
        Vec3 sum(0);
        int n = 0;
        // The lower half: ground and props, where the maps' palettes differ most.
        for (int y = 360; y < 720; y += 3)
            for (int x = 0; x < 1280; x += 3) {
                Rgb c = rgb_at(img, x, y);
                sum += Vec3(c.r, c.g, c.b);
                ++n;
            }
        means.push_back(sum / float(n));
    }
    ASSERT_EQ(means.size(), 4u);
    for (std::size_t a = 0; a < means.size(); ++a)
        for (std::size_t b = a + 1; b < means.size(); ++b)
            EXPECT_GT(glm::distance(means[a], means[b]), 20.0f)
                << "maps " << a + 1 << " and " << b + 1 << ": " << means[a].x << "," << means[a].y << "," << means[a].z
                << " vs " << means[b].x << "," << means[b].y << "," << means[b].z;
}

// A clear sky seen from the ground, looking 20 degrees up so the horizon is in view, the sun
// `behind` the camera or straight ahead.
// A clear sky seen looking 20 degrees up; the sun by the light's angles (the light shines along
// its forward: the sun sits the opposite way), high behind the camera unless given.
void build_sky(Vec3 sun_angles = {40, 0, 0}) {
    GameObject& cam = create_object("MainCamera");
    cam.set_tag("MainCamera");
    cam.add<Camera>();
    cam.transform().set_position({0, 1.5f, 0});
    cam.transform().set_euler_angles({-20, 0, 0});
    auto& sky = create_object("sky").add<RenderSettings>();
    sky.fog = false;
    sky.cloud_cover = 0;
    sky.sky_top = {0.1f, 0.3f, 0.9f};
    sky.sky_horizon = {0.9f, 0.85f, 0.7f};
    GameObject& sun = create_object("sun");
    sun.add<Light>();
    sun.transform().set_euler_angles(sun_angles);
}

TEST_F(RenderTest, TheSkysColourFollowsEachPixelsDirectionAndTheSunsDiscIsWhereTheSunIs) {
    start(Quality::high, [] { build_sky(); });
    present::Image img = shoot("sky_gradient.png");
    const Vec3 top(0.1f, 0.3f, 0.9f), horizon(0.9f, 0.85f, 0.7f);
    int checked = 0, off = 0;
    Vec3 worst(0);
    // Every seventh pixel, so the samples fall all over the sky's grid, and most densely
    // near the horizon, where the gradient turns fastest.
    for (int y = 0; y < 720; y += 7)
        for (int x = 3; x < 1280; x += 29) {
            Ray ray = Camera::main()->screen_point_to_ray({float(x) + 0.5f, 720 - float(y) - 0.5f}, {1280, 720});
            const float up = std::clamp(glm::normalize(ray.direction).y, 0.0f, 1.0f);
            const Vec3 want = glm::mix(horizon, top, std::sqrt(up)) * 255.0f;
            Rgb c = rgb_at(img, x, y);
            const Vec3 miss = glm::abs(Vec3(c.r, c.g, c.b) - want);
            worst = glm::max(worst, miss);
            ++checked;
            off += std::max({miss.x, miss.y, miss.z}) > 4;
        }
    EXPECT_EQ(off, 0) << "of " << checked << " pixels; worst miss " << worst.x << "," << worst.y << "," << worst.z;

    // The disc (white out to about 1.2 degrees from the sun, gone by 1.3; 0.083 degrees a pixel
    // at the picture's middle) where the sun is and round: at the middle, and near a corner,
    // where it stretches on the screen.
    for (Vec3 angles : {Vec3(20, 180, 0), Vec3(30, 224, 0)}) {
        SCOPED_TRACE(angles.y);
        start(Quality::high, [&] { build_sky(angles); });
        present::Image img = shoot(angles.y == 180 ? "sky_sun.png" : "sky_sun_aside.png");
        const Vec3 to_sun = -(euler(angles) * Vec3(0, 0, 1));
        const Vec2 at = pixel_of(Camera::main()->transform().position() + to_sun * 1000.0f);
        ASSERT_TRUE(at.x > 80 && at.x < 1200 && at.y > 80 && at.y < 640) << at.x << "," << at.y;
        int inner = 0, inner_white = 0, outer = 0, outer_white = 0;
        for (int y = int(at.y) - 70; y <= int(at.y) + 70; ++y)
            for (int x = int(at.x) - 70; x <= int(at.x) + 70; ++x) {
                Ray ray = Camera::main()->screen_point_to_ray({float(x) + 0.5f, 720 - float(y) - 0.5f}, {1280, 720});
                const float degrees = glm::degrees(std::acos(std::min(1.0f, glm::dot(glm::normalize(ray.direction), to_sun))));
                Rgb c = rgb_at(img, x, y);
                const bool white = std::min({c.r, c.g, c.b}) >= 250;
                if (degrees < 1.0f) {
                    ++inner;
                    inner_white += white;
                } else if (degrees > 1.45f) {
                    ++outer;
                    outer_white += white;
                }
            }
        EXPECT_GT(inner, 300);
        EXPECT_EQ(inner_white, inner) << "the disc is cut or out of place";
        EXPECT_EQ(outer_white, 0) << "the disc spreads beyond its edge";
    }
}

TEST_F(RenderTest, TheGunInHandStaysInFrontOfAWallItIsPushedAgainst) {
    for (Quality q : {Quality::high, Quality::low}) {
        SCOPED_TRACE(q == Quality::high ? "high" : "low");
        auto dark = [](const present::Image& img) {
            int n = 0;
            for (int y = 300; y < 720; y += 2)
                for (int x = 640; x < 1280; x += 2) n += brightness(rgb_at(img, x, y)) < 200;
            return n;
        };
        auto scene = [](bool wall) {
            build_open_field({0.8f, 0.85f, 0.8f, 1});
            // A pale wall a hand's breadth beyond the grip: most of the gun reaches through it.
            if (wall) fps::build_obstacle({0, 1.5f, 0.55f}, {6, 4, 0.2f}, {0.95f, 0.95f, 0.95f, 1});
        };
        start(q, [&] { scene(false); });
        const int open = dark(shoot("gun_in_the_open.png"));
        start(q, [&] { scene(true); });
        const int against = dark(shoot(q == Quality::high ? "gun_at_a_wall_high.png" : "gun_at_a_wall_low.png"));
        ASSERT_GT(open, 500) << "the gun shows in its corner";
        EXPECT_GT(against, open * 9 / 10) << "the wall hides none of it";
    }
}

}  // namespace
