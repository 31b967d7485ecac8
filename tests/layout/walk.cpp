#include "walk.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <sstream>

#include "engine/gui.hpp"
#include "engine/scenario/runner.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/buttons.hpp"
#include "game/register_game.hpp"

namespace layout_walk {

using engine::Vec2;
namespace sc = engine::scenario;

namespace {

// What a screen waits after a press: popups grow in, titles glide in.
constexpr const char* walk_settle = "frames 60";

std::string walk_quoted(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

}  // namespace

std::string Screen::describe() const {
    std::string s = start->name;
    for (const std::string& p : presses) {
        std::string line = p.substr(0, p.find('\n'));
        s += " > " + line.substr(line.find(' ') + 1);
    }
    return s;
}

Walker::Walker() { game::register_game(parts_); }

Walker::~Walker() = default;

bool Walker::run(const std::string& script, std::string& error) {
    std::vector<std::string> errors;
    sc::Program program = sc::compile(script, parts_.commands(), errors);
    if (!errors.empty()) {
        error = errors.front();
        return false;
    }
    std::ostringstream quiet;
    sc::Runner runner(*rt_, parts_.commands());
    runner.set_output(quiet);
    runner.set_notes(quiet);
    sc::Result r = runner.run(program);
    if (!r.ok()) error = r.message;
    return r.ok();
}

engine::Runtime& Walker::open(const Screen& screen, int language, Vec2 shape) {
    struct Timer {
        std::chrono::steady_clock::time_point t0 = std::chrono::steady_clock::now();
        const Screen& s;
        ~Timer() {
            if (getenv("WALK_TIMES"))
                fprintf(stderr, "%6.1f ms %s\n", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(), s.describe().c_str());
        }
    } timer{.s = screen};
    rt_.reset();
    rt_ = std::make_unique<engine::Runtime>(engine::RuntimeConfig{.seed = 1, .log_echo = false});
    parts_.install(*rt_);
    if (!painter_) {
        painter_ = std::make_unique<present::UiPainter>();
        painter_->init(rt_->content_dir(), painter_log_);
    }
    rt_->input().set_screen_size(shape);
    rt_->gui().screen_size = shape;
    std::string error;
    if (!run("pref set language_selected int " + std::to_string(language) + "\n" + screen.start->script, error))
        ADD_FAILURE_AT(__FILE__, __LINE__) << screen.start->name << ": " << error;
    start_scene_ = rt_->scenes().active_name();
    std::string presses;
    for (const std::string& p : screen.presses) presses += p + "\n";
    if (!presses.empty() && !run(presses, error)) ADD_FAILURE_AT(__FILE__, __LINE__) << screen.describe() << ": " << error;
    return *rt_;
}

engine::layout::Report Walker::check_now(Vec2 shape) {
    rt_->input().set_screen_size(shape);
    rt_->gui().screen_size = shape;
    rt_->frame(1.0 / 60);  // the canvases fit the screen and the immediate-mode layer is drawn for it
    return engine::layout::check_screen(*rt_, painter_->looks());
}

bool Walker::left() const { return rt_->scenes().changing() || rt_->app().quit_requested(); }

std::string Walker::signature(const engine::layout::Report& report) const {
    std::vector<std::string> names;
    for (const auto& c : report.controls) names.push_back(c.path);
    std::sort(names.begin(), names.end());
    std::string s = rt_->scenes().active_name() + (left() || rt_->scenes().active_name() != start_scene_ ? " (leaving)" : "");
    for (const std::string& n : names) s += "\n" + n;
    return s;
}

std::vector<std::string> Walker::presses(const engine::layout::Report& report) const {
    std::vector<std::string> out;
    for (const auto& c : report.controls) {
        if (c.path.rfind("immediate-mode button ", 0) == 0) {
            // Purchases are answered no: a bought advert removal is another game to walk.
            if (c.text != "Buy") out.push_back("gui-click " + walk_quoted(c.text) + "\n" + walk_settle);
            continue;
        }
        engine::GameObject* o = rt_->find_path(c.path);
        if (!o || !o->get<engine::Button>()) continue;  // sliders, sticks and lists are dragged, not pressed
        out.push_back("click-at " + walk_quoted(c.path) + "\n" + walk_settle);
    }
    return out;
}

std::vector<Screen> Walker::explore(const std::vector<const Start*>& starts, int language, std::vector<Problem>& problems,
                                    std::size_t limit) {
    std::vector<Screen> found;
    std::set<std::string> seen;
    std::deque<Screen> queue;
    auto note = [&](Screen screen, const engine::layout::Report& report) {
        screen.signature = signature(report);
        if (!seen.insert(screen.signature).second || found.size() >= limit) return;
        screen.leaves = screen.signature.find(" (leaving)") != std::string::npos;
        found.push_back(screen);
        queue.push_back(std::move(screen));
    };
    for (const Start* s : starts) {
        Screen screen{s, {}, {}, false};
        open(screen, language);
        note(screen, check_now(shapes[0].screen));
    }
    while (!queue.empty()) {
        Screen screen = std::move(queue.front());
        queue.pop_front();
        // Afresh, checked in every shape; then each press tried from here. A press that opens
        // nothing leaves the game where it is, ready for the next.
        check(screen, language, problems);
        if (screen.leaves) continue;
        open(screen, language);
        const std::vector<std::string> candidates = presses(check_now(shapes[0].screen));
        bool here = true;
        for (const std::string& press : candidates) {
            if (!here) open(screen, language);
            std::string error;
            if (!run(press, error)) ADD_FAILURE() << screen.describe() << " then " << press << ": " << error;
            const engine::layout::Report report = check_now(shapes[0].screen);
            here = signature(report) == screen.signature;
            if (here) continue;
            Screen next = screen;
            next.presses.push_back(press);
            note(std::move(next), report);
        }
    }
    return found;
}

void Walker::check(const Screen& screen, int language, std::vector<Problem>& problems,
                   const std::function<void(const engine::layout::Report&, const Shape&)>& seen) {
    for (const Shape& shape : shapes) {
        if (&shape == &shapes[0]) open(screen, language, shape.screen);
        engine::layout::Report report = check_now(shape.screen);
        if (seen) seen(report, shape);
        for (auto& f : report.findings)
            problems.push_back({screen.describe() + " [language " + std::to_string(language) + ", " + shape.name + "]", f});
    }
}

}  // namespace layout_walk
