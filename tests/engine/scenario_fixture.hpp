#pragma once
// Two small scenes and a runner for the scenario tests.
//   "menu" (first): Canvas > panel (inactive) > ok_btn; Menu with MenuLogic, which draws the
//                   immediate-mode buttons "Play" (loads "level") and "Rate" (opens a link).
//   "level":        player; hud (inactive), shown by LevelLogic two seconds after it starts.

#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "engine/gui.hpp"
#include "engine/runtime.hpp"
#include "engine/scenario/runner.hpp"

namespace scenario_fixture {

using namespace engine;

class MenuLogic : public Component {
public:
    void show_panel() { runtime().find_path("Canvas/panel")->set_active(true); }
    void set_coins(int coins) { prefs().set_int("coins", coins); }
    void boom() { throw std::runtime_error("boom"); }
    void on_gui(Gui& gui) override {
        if (gui.button({10, 10, 100, 40}, "Play")) {
            log().write("play pressed");
            scenes().load("level");
        }
        if (gui.button({10, 60, 100, 40}, "Rate")) app().open_url("https://example.com/rate?id=1");
    }
    const OpTable& operations() const override {
        static const OpTable table{
            {"show_panel", &MenuLogic::show_panel},
            {"set_coins", &MenuLogic::set_coins},
            {"boom", &MenuLogic::boom},
        };
        return table;
    }
};

class LevelLogic : public Component {
public:
    static inline std::uint64_t shown_at = 0;
    void start() override { start_routine(show_hud()); }
    Routine show_hud() {
        co_await wait_seconds(2);
        runtime().find_path("hud")->set_active(true);
        shown_at = time().frame_count();
        log().write("hud shown");
    }
};

inline void add_scenes(Runtime& rt) {
    rt.scenes().add("menu", [] {
        GameObject& canvas = create_object("Canvas");
        GameObject& panel = create_object("panel", &canvas);
        create_object("ok_btn", &panel);
        panel.set_active(false);
        create_object("Menu").add<MenuLogic>();
    });
    rt.scenes().add("level", [] {
        create_object("player");
        create_object("hud").set_active(false);
        create_object("Level").add<LevelLogic>();
    });
}

struct ScenarioTest : ::testing::Test {
    std::optional<Runtime> runtime_;
    std::ostringstream out, notes;
    ScenarioTest() { restart(); }
    Runtime& rt() { return *runtime_; }
    // A fresh runtime with the two scenes, as a new process would start.
    void restart() {
        runtime_.reset();
        runtime_.emplace(RuntimeConfig{.log_echo = false});
        add_scenes(*runtime_);
    }

    scenario::Result run(std::string_view script, const scenario::Registry& commands = scenario::Registry::engine()) {
        scenario::Runner runner(rt(), commands);
        runner.set_output(out);
        runner.set_notes(notes);
        return runner.run(script);
    }
};

}  // namespace scenario_fixture
