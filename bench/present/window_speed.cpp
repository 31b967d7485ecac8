// Speed of windowed play: frames per second, CPU time building the frame's draw data, and draw
// calls, for a level arena with 20 and with 200 soldiers and for a menu screen. Needs a display:
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/present_speed [FRAMES [PICTURE_DIR [ONLY]]]
//
// With PICTURE_DIR (or "-"), a picture of each scene is saved there to look at; ONLY keeps the
// scenes whose name holds it. "cpu" is the processor time of a frame over every thread.

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/gui.hpp"
#include "engine/render/light.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "fps/builders.hpp"
#include "fps/enemy_ai.hpp"
#include "game/register_game.hpp"
#include "engine/render/quality.hpp"
#include "game/scenes/map_set.hpp"
#include "present/presenter.hpp"
#include "present/window_loop.hpp"

namespace {

using namespace engine;

// The arena of plain boxes the renderer was first measured with: a floor, a ring of 24 boxes and
// `enemies` soldiers in front of the player.
void build_boxes(int enemies) {
    prefs().set_int("TutFirstLevel", 1);
    prefs().set_float("PlayerArmour", 1e9f);
    fps::build_player(create_object("Player"), {});
    auto& settings = create_object("sky").add<RenderSettings>();
    settings.fog_start = 40;
    settings.fog_end = 250;
    create_object("sun").add<Light>().transform().set_euler_angles({50, 30, 0});
    fps::build_obstacle({0, -0.5f, 0}, {300, 1, 300}, {0.4f, 0.45f, 0.35f, 1});
    for (int i = 0; i < 24; ++i) {
        float a = float(i) / 24 * 6.2831853f;
        fps::build_obstacle({std::cos(a) * 18, 1.2f, std::sin(a) * 18}, {3, 2.4f, 1}, {0.5f, 0.5f, 0.5f, 1});
    }
    Prefab assault = fps::soldier_prefab({});
    Prefab sniper = fps::soldier_prefab({.kind = fps::SoldierKind::sniper});
    for (int i = 0; i < enemies; ++i) {
        float a = -0.9f + 1.8f * float(i) / float(enemies);
        float r = 22 + float(i % 7) * 5;
        auto& go = instantiate(i % 5 == 4 ? sniper : assault, {std::sin(a) * r, 0, std::cos(a) * r}, {});
        go.get<fps::EnemyAI>()->attack_allowed = false;
    }
}

// A level as the game builds it: a map's set (ground, props, scenery, sun, sky) and the
// player, with `enemies` soldiers in front of him that may not shoot.
void build_arena(int enemies, int map) {
    prefs().set_int("TutFirstLevel", 1);
    prefs().set_float("PlayerArmour", 1e9f);
    auto envs = game::content::load_environments(runtime().content_dir());
    // Without its map a level draws only the sky, and its figures would be far too good.
    if (!envs.value || std::size_t(map) >= envs.value->maps.size()) {
        std::fprintf(stderr, "present_speed: map %d cannot be drawn: %s\n", map + 1,
                     envs.value ? "the content has no such map" : envs.error.c_str());
        std::exit(2);
    }
    game::build_map_set(envs.value->maps[std::size_t(map)], create_object("map"));
    fps::PlayerRig rig = fps::build_player(create_object("Player"), {});
    rig.root->transform().set_position({0, 0, -40});
    Prefab assault = fps::soldier_prefab({});
    Prefab sniper = fps::soldier_prefab({.kind = fps::SoldierKind::sniper});
    for (int i = 0; i < enemies; ++i) {
        // In front of the player (who looks along +Z), so the soldiers are on screen.
        float a = -0.9f + 1.8f * float(i) / float(enemies);
        float r = 14 + float(i % 7) * 5;
        auto& go = instantiate(i % 5 == 4 ? sniper : assault, Vec3(std::sin(a) * r, 0, std::cos(a) * r - 40), {});
        go.get<fps::EnemyAI>()->attack_allowed = false;
    }
}

// A screen as a main menu has it: a backdrop, a title, a column of picture buttons with
// labels, coin and star counters, and a scrolling row of level buttons with stars.
void build_menu() {
    GameObject& canvas = make_canvas("Canvas");
    make_image("bg", canvas, {0, 0}, {1280, 720}, "panel_dark");
    make_text("title", canvas, {0, 300}, {800, 80}, "WAVESHOOTER", 64).color = {1, 1, 1, 1};
    const char* labels[] = {"PLAY", "ARMORY", "STORE", "SETTINGS", "MORE GAMES", "RATE US"};
    for (int i = 0; i < 6; ++i) {
        Button& b = make_button(labels[i], canvas, {-420, 180 - float(i) * 80}, {300, 64}, labels[i]);
        static_cast<Image*>(b.target_graphic.get())->set_picture("button");
    }
    for (int i = 0; i < 2; ++i) {
        make_image("icon", canvas, {380 + float(i) * 200, 300}, {48, 48}, i ? "star" : "coin");
        make_text("count", canvas, {450 + float(i) * 200, 300}, {100, 48}, i ? "42" : "12500", 30).color = {1, 1, 1, 1};
    }
    ScrollRect& row = make_scroll_view("levels", canvas, {200, -100}, {700, 300}, {2000, 300});
    for (int i = 0; i < 15; ++i) {
        Button& b = make_button("level", row.content->game_object(), {80 + float(i) * 130, -150}, {110, 110},
                                std::to_string(i + 1));
        static_cast<Image*>(b.target_graphic.get())->set_picture("button_green");
        for (int k = 0; k < 3; ++k) make_image("star", b.game_object(), {-30 + float(k) * 30, -40}, {26, 26}, "star");
    }
}

// Processor time of the whole process (every thread of the software renderer too): the work a
// frame costs, whatever else the machine is doing.
double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

struct Figures {
    double fps = 0, scene_ms = 0, ui_ms = 0, render_ms = 0, game_ms = 0, present_ms = 0, swap_ms = 0, cpu_ms = 0;
    int calls = 0;
    std::size_t parts = 0;
};

Figures measure(Runtime& rt, present::Presenter& p, int frames) {
    for (int i = 0; i < 30; ++i) present::step_window_frame(p, rt, 1.0 / 60);
    Figures f;
    const double cpu0 = cpu_seconds();
    auto t0 = std::chrono::steady_clock::now();
    double game_ms = 0, present_ms = 0;
    for (int i = 0; i < frames; ++i) {
        auto a = std::chrono::steady_clock::now();
        p.poll();
        rt.frame(1.0 / 60);
        auto b = std::chrono::steady_clock::now();
        p.present();
        auto c = std::chrono::steady_clock::now();
        game_ms += std::chrono::duration<double, std::milli>(b - a).count();
        present_ms += std::chrono::duration<double, std::milli>(c - b).count();
        f.scene_ms += p.stats().scene_build_ms;
        f.ui_ms += p.stats().ui_build_ms;
        f.render_ms += p.stats().render_ms;
        f.swap_ms += p.stats().swap_ms;
        f.calls = std::max(f.calls, p.stats().draw_calls());
        f.parts = p.stats().parts;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    f.fps = frames / seconds;
    f.cpu_ms = (cpu_seconds() - cpu0) * 1000 / frames;
    f.scene_ms /= frames;
    f.ui_ms /= frames;
    f.render_ms /= frames;
    f.swap_ms /= frames;
    f.game_ms = game_ms / frames;
    f.present_ms = present_ms / frames;
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    std::string pictures = argc > 2 && std::string(argv[2]) != "-" ? argv[2] : "";
    std::string only = argc > 3 ? argv[3] : "";
    std::printf("%-22s %7s %11s %10s %10s %11s %10s %10s %10s %6s %6s\n", "scene (1280x720)", "fps", "game frame",
                "3D data", "ui data", "gl calls", "swap", "present", "cpu", "draws", "parts");
    struct Run {
        const char* name;
        int enemies;
        bool menu;
        const char* game_scene;
        Quality quality;
        int map = 0;
        bool boxes = false;
    } runs[] = {{"boxes, 20, low", 20, false, nullptr, Quality::low, 0, true},
                {"boxes, 200, low", 200, false, nullptr, Quality::low, 0, true},
                {"level, 20, low", 20, false, nullptr, Quality::low},
                {"level, 20, high", 20, false, nullptr, Quality::high},
                {"level, 200, low", 200, false, nullptr, Quality::low},
                {"level, 200, high", 200, false, nullptr, Quality::high},
                {"map 2, 20, high", 20, false, nullptr, Quality::high, 1},
                {"map 3, 20, high", 20, false, nullptr, Quality::high, 2},
                {"map 4, 20, high", 20, false, nullptr, Quality::high, 3},
                {"menu-like test screen", 0, true, nullptr, Quality::high},
                {"game: main_menu", 0, false, "main_menu", Quality::high}};
    for (const Run& run : runs) {
        if (!only.empty() && std::string(run.name).find(only) == std::string::npos) continue;
        Runtime rt(RuntimeConfig{.log_echo = false});
        store_quality(rt.prefs(), run.quality);
        if (run.game_scene) {
            game::install_game(rt);
            rt.scenes().load(run.game_scene);
        } else {
            rt.scenes().add("s", [&] {
                if (run.menu) build_menu();
                else if (run.boxes) build_boxes(run.enemies);
                else build_arena(run.enemies, run.map);
            });
            rt.scenes().load("s");
        }
        rt.frame(1.0 / 60);
        std::string error;
        auto p = present::Presenter::open(rt, {}, error);
        if (!p) {
            std::fprintf(stderr, "present_speed: %s\n", error.c_str());
            return 1;
        }
        Figures f = measure(rt, *p, frames);
        if (!pictures.empty()) {
            std::string file = pictures + "/speed_" +
                               (run.game_scene ? std::string(run.game_scene)
                                               : std::to_string(run.enemies) + (run.menu ? "_menu" : "") +
                                                     (run.boxes ? "_boxes" : "_map") +
                                                     std::to_string(run.map + 1) +
                                                     (run.quality == Quality::low ? "_low" : "_high")) +
                               ".png";
            if (!p->screenshot(file, error)) std::fprintf(stderr, "present_speed: %s\n", error.c_str());
        }
        std::printf("%-22s %7.1f %8.3f ms %7.3f ms %7.3f ms %8.2f ms %7.2f ms %7.2f ms %7.2f ms %6d %6zu\n", run.name, f.fps,
                    f.game_ms, f.scene_ms, f.ui_ms, f.render_ms, f.swap_ms, f.present_ms, f.cpu_ms, f.calls, f.parts);
    }
    return 0;
}
