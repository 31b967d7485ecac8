// The main menu: building the whole scene from its content (the scene switch destroys the
// previous copy and builds a new one), and a language switch: reloading one text table and
// re-translating the labels of the panel in view. Each has a baseline beside it: the same scene
// switch and frame with an empty scene, and parsing the two tables with the XML reader alone.

#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include "engine/runtime.hpp"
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
