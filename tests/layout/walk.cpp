#include "walk.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <set>
#include <sstream>

#include "engine/gui.hpp"
#include "engine/scenario/runner.hpp"
#include "engine/ui/button.hpp"
#include "game/register_game.hpp"

namespace layout_walk {


using engine::Vec2;
namespace sc = engine::scenario;

namespace {

// What a screen waits after a press: popups grow in, titles glide in (a second of frames),
// unless the press leaves the scene.
constexpr int walk_settle_frames = 60;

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
    // A press's name: what follows its command, or its comment.
    for (const std::string& p : presses) s += " > " + p.substr(p.find(' ') + 1, p.find('\n') - p.find(' ') - 1);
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

engine::Runtime& Walker::open(const Screen& screen, int language) {
    ++opens_;
    language_ = language;
    rt_.reset();
    rt_ = std::make_unique<engine::Runtime>(engine::RuntimeConfig{.seed = 1, .log_echo = false});
    parts_.install(*rt_);
    if (!painter_) {
        painter_ = std::make_unique<present::UiPainter>();
        painter_->init(rt_->content_dir(), painter_log_);
    }
    rt_->input().set_screen_size(shapes[0].screen);
    rt_->gui().screen_size = shapes[0].screen;
    std::string error;
    if (!run("pref set language_selected int " + std::to_string(language) + "\n" + screen.start->script, error))
        ADD_FAILURE() << screen.start->name << ": " << error;
    start_scene_ = rt_->scenes().active_name();
    if (screen.start->close_adverts)
        for (int i = 0; i < 3 && close_advert(); ++i) {
        }
    if (!modes_.empty() && !run(modes_.front().script, error)) ADD_FAILURE() << modes_.front().name << ": " << error;
    for (const std::string& p : screen.presses)
        if (!press(p, error)) ADD_FAILURE() << screen.describe() << ": " << error;
    return *rt_;
}

bool Walker::advert_showing() const {
    for (const engine::Gui::Item& item : rt_->gui().drawing())
        if (item.kind == engine::Gui::Kind::button && (item.text == "Skip advert" || item.text == "Close advert")) return true;
    return rt_->find_active("inst_bg") != nullptr;
}

bool Walker::close_advert() {
    std::string error;
    for (const engine::Gui::Item& item : rt_->gui().drawing())
        if (item.kind == engine::Gui::Kind::button && (item.text == "Skip advert" || item.text == "Close advert"))
            return run("gui-click " + walk_quoted(item.text) + "\nframes 30", error);
    // The publisher's own: its close button shows once its countdown (real time) has run.
    if (engine::GameObject* advert = rt_->find_active("inst_bg"))
        return run("seconds 5.5\nclick-at */UI_Close_btn\nframes 30", error) && !advert->active_in_hierarchy();
    return false;
}

bool Walker::press(const std::string& line, std::string& error) {
    if (!run(line, error)) return false;
    for (int f = 0; f < walk_settle_frames && !left(); ++f) rt_->frame(1.0 / 60);
    return true;
}

engine::layout::Report Walker::check_now(Vec2 shape) {
    rt_->input().set_screen_size(shape);
    rt_->gui().screen_size = shape;
    rt_->frame(1.0 / 60);  // the canvases fit the screen and the immediate-mode layer is drawn for it
    return engine::layout::check_screen(*rt_, painter_->looks());
}

bool Walker::left() const { return rt_->scenes().changing() || rt_->app().quit_requested(); }

std::string Walker::signature_now(const Start& start) {
    const engine::layout::Report report = check_now(shapes[0].screen);
    // The publisher's banner strip comes and goes with the network's banner: the same screen.
    std::vector<std::string> names;
    for (const auto& c : report.controls)
        if (c.path.find("/custom_banner/") == std::string::npos) names.push_back(c.path);
    std::sort(names.begin(), names.end());
    const bool leaving = left() || rt_->scenes().active_name() != start_scene_;
    std::string s = start.variant + "\n" + rt_->scenes().active_name() + (leaving ? " (leaving)" : "");
    for (const std::string& n : names) s += "\n" + n;
    return s;
}

std::vector<std::string> Walker::presses(const engine::layout::Report& report) const {
    std::vector<std::string> out;
    for (const auto& c : report.controls) {
        if (c.path.rfind("immediate-mode button ", 0) == 0) {
            // Purchases are answered no: a bought advert removal is another game to walk. Pressed
            // where it lies, as its caption changes with the language.
            if (c.text != "Buy") {
                const Vec2 at = c.rect.center();
                out.push_back("# " + walk_quoted(c.text) + "\nclick-at " + std::to_string(at.x) + " " +
                              std::to_string(at.y));
            }
            continue;
        }
        engine::GameObject* o = rt_->find_path(c.path);
        if (!o || !o->get<engine::Button>()) continue;  // sliders, sticks and lists are dragged, not pressed
        out.push_back("click-at " + walk_quoted(c.path));
    }
    return out;
}

bool Walker::back_to(const Screen& screen) {
    std::string error;
    if (left() || !press("key escape", error)) return false;
    const std::string now = signature_now(*screen.start);
    const bool ok = now == screen.signature;
    if (getenv("WALK_DEBUG")) fprintf(stderr, "back %s to %s\n", ok ? "ok  " : "FAIL", screen.describe().c_str());
    if (getenv("WALK_DEBUG") && !ok && screen.presses.empty()) fprintf(stderr, "WANT\n%s\nGOT\n%s\n", screen.signature.c_str(), now.c_str());
    return ok;
}

void Walker::reach(const std::vector<Screen>& screens, int index, int language) {
    const Screen& target = screens[std::size_t(index)];
    if (rt_ && !left() && language == language_) {
        // Where the game is now may be on the way there (Esc often leads to the screen a panel
        // was opened from): the presses from there, checked against the screen they lead to.
        const std::string now = signature_now(*target.start);
        for (int a = index; a >= 0; a = screens[std::size_t(a)].parent) {
            if (screens[std::size_t(a)].signature != now) continue;
            bool ok = true;
            std::string error;
            for (std::size_t k = screens[std::size_t(a)].presses.size(); ok && k < target.presses.size(); ++k)
                ok = press(target.presses[k], error) && !left();
            if (ok && signature_now(*target.start) == target.signature) return;
            break;
        }
    }
    open(target, language);
}

std::vector<Screen> Walker::explore(const std::vector<const Start*>& starts, std::size_t limit) {
    std::vector<Screen> found;
    std::set<std::string> seen;
    std::deque<int> queue;
    auto note = [&](Screen screen) {
        if (found.size() >= limit || !seen.insert(screen.signature).second) return;
        screen.leaves = screen.signature.find(" (leaving)") != std::string::npos;
        found.push_back(std::move(screen));
        queue.push_back(int(found.size()) - 1);
    };
    for (const Start* s : starts) {
        Screen screen{s, {}, {}, false, -1};
        open(screen, 1);
        screen.signature = signature_now(*s);
        note(std::move(screen));
    }
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        if (found[std::size_t(at)].leaves) continue;
        const Screen screen = found[std::size_t(at)];
        reach(found, at, 1);
        const std::vector<std::string> candidates = presses(check_now(shapes[0].screen));
        // A press that opens nothing leaves the game where it is, ready for the next; after one
        // that opens a screen, Esc may lead back.
        bool here = true;
        for (const std::string& press : candidates) {
            if (!here) reach(found, at, 1);
            std::string error;
            if (!this->press(press, error)) ADD_FAILURE() << screen.describe() << " then " << press << ": " << error;
            Screen next = screen;
            next.signature = signature_now(*screen.start);
            here = next.signature == screen.signature;
            if (here) continue;
            const bool covered = advert_showing();
            next.presses.push_back(press);
            next.parent = at;
            if (!screen.start->adverts_only || covered) note(std::move(next));
            here = back_to(screen);
        }
    }
    return found;
}

void Walker::check_here(const Screen& screen, int language, std::vector<Problem>& problems) {
    const std::vector<Mode> plain{Mode{}};
    const std::vector<Mode>& modes = modes_.empty() ? plain : modes_;
    for (const Mode& mode : modes) {
        std::string error;
        if (!mode.script.empty() && !run(mode.script, error)) ADD_FAILURE() << mode.name << ": " << error;
        for (const Shape& shape : shapes) {
            const engine::layout::Report report = check_now(shape.screen);
            for (const auto& f : report.findings)
                problems.push_back({screen.describe() + " [language " + std::to_string(language) + ", " + shape.name +
                                        (mode.name.empty() ? "" : ", " + mode.name) + "]",
                                    f});
        }
    }
    // Back to the way it is walked.
    std::string error;
    if (modes.size() > 1 && !run(modes.front().script, error)) ADD_FAILURE() << modes.front().name << ": " << error;
    check_now(shapes[0].screen);
}

void Walker::tour(const std::vector<Screen>& screens, int language, std::vector<Problem>& problems) {
    std::vector<std::vector<int>> children(screens.size());
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (screens[i].parent >= 0) children[std::size_t(screens[i].parent)].push_back(int(i));
    // Depth first from each start, the game kept at the screen being visited where it can be:
    // true when the game is left at screen `i`.
    std::function<bool(int)> visit = [&](int i) {
        const Screen& screen = screens[std::size_t(i)];
        check_here(screen, language, problems);
        if (screen.leaves) return false;
        bool here = true;
        for (int c : children[std::size_t(i)]) {
            const Screen& child = screens[std::size_t(c)];
            if (!here) reach(screens, i, language);
            std::string error;
            if (!press(child.presses.back(), error) || signature_now(*child.start) != child.signature) {
                // Not where the walk found it: the presses that lead there, afresh.
                if (getenv("WALK_DEBUG")) fprintf(stderr, "reopen %s\n", child.describe().c_str());
                open(child, language);
            }
            here = visit(c) && back_to(screen);
        }
        return here;
    };
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (screens[i].parent < 0) {
            open(screens[i], language);
            visit(int(i));
        }
}

}  // namespace layout_walk
