// Throwaway: close-ups for tuning the look.
#include <gtest/gtest.h>
#include <filesystem>
#include <cstdlib>
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/model_renderer.hpp"
#include "engine/render/quality.hpp"
#include "engine/runtime.hpp"
#include "fps/builders.hpp"
#include "fps/damage_receiver.hpp"
#include "fps/props.hpp"
#include "fps/gun_model.hpp"
#include "fps/jet_model.hpp"
#include "fps/soldier_animator.hpp"
#include "present/presenter.hpp"
#include "present/screenshot.hpp"
#include "present/window_loop.hpp"
using namespace engine;
namespace fs = std::filesystem;
// Photographs one subject, picked by the LOOK environment variable, and checks nothing about the
// picture beyond the window opening. Without LOOK the test skips itself. A value that matches no
// branch below still gives a picture of bare ground and sky.
TEST(ZZLook, CloseUps) {
    fs::create_directories("/tmp/art_look");
    const char* which = std::getenv("LOOK");
    if (!which) GTEST_SKIP();
    std::string w = which;
    Runtime rt(RuntimeConfig{.log_echo = false});
    // The builder holds w by reference; w is declared before rt, so it outlives the runtime that
    // keeps the builder.
    rt.scenes().add("s", [&] {
        GameObject& cam = create_object("MainCamera");
        cam.set_tag("MainCamera");
        cam.add<Camera>().field_of_view = 40;
        // Only an unset variable takes the default: atof turns text that is not a number into 0.
        float d = std::getenv("DIST") ? std::atof(std::getenv("DIST")) : 4.0f;
        float yaw = std::getenv("YAW") ? std::atof(std::getenv("YAW")) : 20.0f;
        float h = std::getenv("H") ? std::atof(std::getenv("H")) : 1.1f;
        Vec3 target(0, h, 0);
        // The eye circles the target at distance d, raised by 0.4. Yaw 0 puts it straight out on
        // the negative z side; the defaults (4, 20 degrees, 1.1) give about (1.37, 1.5, -3.76).
        Vec3 eye = target + Vec3(std::sin(glm::radians(yaw)) * d, 0.4f, -std::cos(glm::radians(yaw)) * d);
        cam.transform().set_position(eye);
        cam.transform().look_at(target);
        auto& sky = create_object("sky").add<RenderSettings>();
        sky.fog = false;
        GameObject& sun = create_object("sun");
        sun.add<Light>();
        sun.transform().set_euler_angles({50, 30, 0});
        GameObject& ground = create_object("ground");
        ground.transform().set_position({0, -0.5f, 0});
        fps::add_ground(ground, Surface::grass, {60, 1, 60}, {0.45f, 0.6f, 0.35f, 1});
        if (w == "soldier" || w == "sniper" || w == "walk" || w == "run" || w == "aim" || w == "dead") {
            auto def = fps::SoldierDef{};
            if (w == "sniper") def.kind = fps::SoldierKind::sniper;
            GameObject& s = instantiate(fps::soldier_prefab(def), {0, 0, 0}, euler(0, 180, 0));
            // With its AI disabled, the soldier is driven by the frame loop below, which finds it
            // by the name set here.
            s.get<fps::EnemyAI>()->set_enabled(false);
            s.set_name("soldier");
        } else if (w.rfind("prop:", 0) == 0) {
            // Drops the five characters of "prop:" and parses the rest as the style.
            fps::PropStyle st; fps::parse_prop_style(w.substr(5), st);
            float sx = std::getenv("SX") ? std::atof(std::getenv("SX")) : 2.5f;
            float sy = std::getenv("SY") ? std::atof(std::getenv("SY")) : 2.5f;
            float sz = std::getenv("SZ") ? std::atof(std::getenv("SZ")) : 2.5f;
            fps::build_prop(st, {0, sy / 2, 0}, {sx, sy, sz}, {0.55f, 0.45f, 0.35f, 1}, false);
        } else if (w.rfind("gun", 0) == 0) {
            // Every name starting with "gun" other than "gunsniper" shows the assault look.
            fps::GunLook g = w == "gunsniper" ? fps::GunLook::sniper() : fps::GunLook::assault();
            auto& m = create_object("gun").add<ModelRenderer>();
            m.model = fps::gun_model(g);
            m.transform().set_position({0, 1.1f, 0});
            m.transform().set_euler_angles({0, 90, 0});
        } else if (w == "jet") {
            auto& m = create_object("jet").add<ModelRenderer>();
            m.model = fps::jet_model();
            m.transform().set_position({0, 1.1f, 0});
            m.transform().set_euler_angles({0, 120, 0});
        }
    });
    rt.scenes().load("s");
    rt.frame(1.0 / 60);
    std::string error;
    auto p = present::Presenter::open(rt, {}, error);
    ASSERT_TRUE(p) << error;
    // Null for props, guns and the jet, hence the check on s in each step below.
    GameObject* s = rt.find_active("soldier");
    for (int i = 0; i < 40; ++i) {
        // Over 40 frames a walk covers 1 unit and a run about 2.3, while the camera stays where it
        // was.
        if (s && (w == "walk" || w == "run")) s->transform().translate({0, 0, (w == "run" ? 3.5f : 1.5f) / 60});
        if (s && w == "aim" && i == 0) { s->get<fps::EnemyAI>()->attacking = true; }
        // Killed on the first frame, so the picture shows the body 40 steps, two thirds of a
        // second, later.
        if (s && w == "dead" && i == 0) s->get<fps::DamageReceiver>()->die();
        present::step_window_frame(*p, rt, 1.0 / 60);
        // Set again after each step, so the next frame starts with the flag true even if this one
        // cleared it.
        if (s && w == "aim") s->get<fps::EnemyAI>()->attacking = true;
    }
    present::Image img = p->capture();
    present::write_png(img, std::string("/tmp/art_look/") + w + ".png", error);
}
