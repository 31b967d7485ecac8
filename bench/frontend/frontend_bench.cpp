// The main menu: building the whole scene from its content (the scene switch destroys the
// previous copy and builds a new one), and a language switch: reloading one text table and
// re-translating the labels of the panel in view. Each has a baseline beside it: the same scene
// switch and frame with an empty scene, and parsing the two tables with the XML reader alone.
// A steady frame of the menu with the mouse over its buttons (resting on one, or moving between
// two each frame) shows what the pointer's hit and hover tests cost, beside the same frame of an
// empty scene.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <pugixml.hpp>

#include "bench/paired.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/frontend/main_menu_1.hpp"
#include "game/localization/Language_Changer_Manager.hpp"
#include "game/scenes/main_menu_scene.hpp"

namespace {

void BM_BuildMainMenu(benchmark::State& state) {
    engine::Runtime rt{engine::RuntimeConfig{.log_echo = false}};
    rt.scenes().add("main_menu", game::build_main_menu_scene);
    rt.scenes().load("main_menu");
    rt.frame(1.0 / 60);
    for (auto _ : state) {
        rt.scenes().load("main_menu");
        rt.frame(1.0 / 60);
    }
    state.counters["objects"] = static_cast<double>(rt.objects().size());
}
BENCHMARK(BM_BuildMainMenu)->Unit(benchmark::kMillisecond);

void BM_BaselineEmptyScene(benchmark::State& state) {
    engine::Runtime rt{engine::RuntimeConfig{.log_echo = false}};
    rt.scenes().add("empty", [] {});
    rt.scenes().load("empty");
    rt.frame(1.0 / 60);
    for (auto _ : state) {
        rt.scenes().load("empty");
        rt.frame(1.0 / 60);
    }
}
BENCHMARK(BM_BaselineEmptyScene)->Unit(benchmark::kMicrosecond);

// Screen points over two of the menu's buttons in view, as the pointer finds them.
std::vector<engine::Vec2> frontend_bench_button_points(engine::Runtime& rt) {
    std::vector<engine::Vec2> points;
    const engine::Vec2 screen = rt.input().screen_size();
    const engine::CanvasMapping mapping = engine::canvas_mapping(screen);
    for (engine::Button* b : rt.find_all_of_type<engine::Button>()) {
        auto* r = b->game_object().get<engine::RectTransform>();
        if (!r || !b->is_active_and_enabled()) continue;
        const engine::Vec2 centre = (r->canvas_rect().min + r->canvas_rect().max) * 0.5f;
        for (engine::GameObject* o = rt.ui_events().hit_test(centre); o; o = o->parent())
            if (o == &b->game_object()) {
                points.push_back(mapping.to_screen(centre));
                break;
            }
        if (points.size() == 2) break;
    }
    return points;
}

void BM_MenuFrame(benchmark::State& state) {
    const bool moving = state.range(0) != 0;
    engine::Runtime rt{engine::RuntimeConfig{.log_echo = false}};
    rt.scenes().add("main_menu", game::build_main_menu_scene);
    rt.scenes().load("main_menu");
    for (int i = 0; i < 3; ++i) rt.frame(1.0 / 60);
    const auto points = frontend_bench_button_points(rt);
    if (points.size() < 2) {
        state.SkipWithError("no two buttons of the menu lie under the pointer (is its content beside the program?)");
        return;
    }
    rt.input().move_mouse(points[0]);
    for (int i = 0; i < 30; ++i) rt.frame(1.0 / 60);  // settle: glides and fades end
    std::size_t frame = 0;
    const std::uint64_t allocations_before = bench::allocations();
    for (auto _ : state) {
        if (moving) rt.input().move_mouse(points[++frame % 2]);
        rt.frame(1.0 / 60);
    }
    benchmark::DoNotOptimize(rt.ui_events().hovered());
    state.counters["allocs"] = double(bench::allocations() - allocations_before) / double(std::max<std::int64_t>(1, state.iterations()));
    state.counters["objects"] = static_cast<double>(rt.objects().size());
}
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->ArgName("moving")->Unit(benchmark::kMicrosecond);

void BM_BaselineEmptyFrame(benchmark::State& state) {
    engine::Runtime rt{engine::RuntimeConfig{.log_echo = false}};
    rt.scenes().add("empty", [] {});
    rt.scenes().load("empty");
    rt.frame(1.0 / 60);
    for (auto _ : state) rt.frame(1.0 / 60);
}
BENCHMARK(BM_BaselineEmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_LanguageSwitch(benchmark::State& state) {
    engine::Runtime rt{engine::RuntimeConfig{.log_echo = false}};
    rt.scenes().add("main_menu", game::build_main_menu_scene);
    rt.scenes().load("main_menu");
    rt.frame(1.0 / 60);
    auto* menu = rt.find_of_type<game::main_menu_1>();
    if (!menu) {
        state.SkipWithError("the menu scene was not built (is its content beside the program?)");
        return;
    }
    int language = 1;
    for (auto _ : state) {
        language = language == 1 ? 5 : 1;  // alternate a left-to-right and the right-to-left table
        menu->language_change();
        menu->language_selection_panel(language);
        // A press comes in a frame; the frame's end clears what the switch stopped (the routines
        // of the panels it hid), which would otherwise pile up over the run.
        state.PauseTiming();
        rt.frame(1.0 / 60);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(game::Language_Changer_Manager::Instance()->key_text_dictionary.size());
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMicrosecond);

void BM_BaselineParseTables(benchmark::State& state) {
    engine::Runtime rt{engine::RuntimeConfig{.log_echo = false}};
    rt.scenes().add("main_menu", game::build_main_menu_scene);
    rt.scenes().load("main_menu");
    rt.frame(1.0 / 60);
    const auto& files = game::Language_Changer_Manager::Instance()->languageFiles;
    int language = 1;
    for (auto _ : state) {
        language = language == 1 ? 5 : 1;
        pugi::xml_document doc;
        const auto& text = files[static_cast<std::size_t>(language)].text;
        benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
    }
}
BENCHMARK(BM_BaselineParseTables)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
