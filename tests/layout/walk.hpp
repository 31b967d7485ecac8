// Walks the game's screens as a player reaches them and checks each with the layout checks
// (engine/ui/layout_check.hpp): from a few starting points made by scenario lines (the menu
// after the start-up scene, a level at its start, in play, won, lost, ...) it presses every
// button it finds that can be pressed, and every new screen that opens, until no press opens
// anything new. A screen is told by the controls a player can press on it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/registrations.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/layout_check.hpp"
#include "present/ui_painter.hpp"

namespace layout_walk {

// A way in: scenario lines run in a fresh game (an empty store kept in memory).
struct Start {
    std::string name;
    std::string script;
};

// A screen as a player reaches it: a start and the presses after it.
struct Screen {
    const Start* start = nullptr;
    std::vector<std::string> presses;  // scenario lines, one per press
    std::string signature;             // the scene and the controls that can be pressed
    bool leaves = false;               // it leaves the scene or quits: nothing is pressed on it
    std::string describe() const;
};

// One configuration a screen is checked in.
struct Shape {
    const char* name;
    engine::Vec2 screen;
};
inline const Shape shapes[] = {
    {"16:9", {1280, 720}},
    {"16:10", {1280, 800}},
    {"4:3", {1280, 960}},
    {"21:9", {2560, 1080}},
};

struct Problem {
    std::string where;  // screen, language, shape
    engine::layout::Finding finding;
};

class Walker {
public:
    Walker();
    ~Walker();

    // Finds every screen reachable from `starts` by pressing (breadth first, up to `limit`) in
    // `language`, and checks each in every shape.
    std::vector<Screen> explore(const std::vector<const Start*>& starts, int language, std::vector<Problem>& problems,
                                std::size_t limit = 200);
    // Opens `screen` afresh in `language`, checks it in every shape; calls `seen` with each report.
    void check(const Screen& screen, int language, std::vector<Problem>& problems,
               const std::function<void(const engine::layout::Report&, const Shape&)>& seen = {});

    // Runs a start and presses in a fresh game; the game is left where they put it.
    engine::Runtime& open(const Screen& screen, int language, engine::Vec2 shape = {1280, 720});
    engine::layout::Report check_now(engine::Vec2 shape);
    engine::Runtime& runtime() { return *rt_; }
    // Scenario lines run in the open game (presses, waits); false with `error` when one fails.
    bool run(const std::string& script, std::string& error);

private:
    bool left() const;
    // The screen told by its scene and the controls a player can press on it.
    std::string signature(const engine::layout::Report& report) const;
    // The scenario lines that press each button of the screen, as a player would.
    std::vector<std::string> presses(const engine::layout::Report& report) const;

    engine::Registrations parts_;
    engine::Log painter_log_;
    std::unique_ptr<present::UiPainter> painter_;
    std::unique_ptr<engine::Runtime> rt_;
    std::string start_scene_;
};

}  // namespace layout_walk
