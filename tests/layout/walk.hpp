// Walks the game's screens as a player reaches them and checks each with the layout checks
// (engine/ui/layout_check.hpp): from a few starting points made by scenario lines (the menu
// after the start-up scene, a level at its start, in play, won, lost, ...) it presses every
// button it finds that can be pressed, and every new screen that opens, until no press opens
// anything new. A screen is told by the controls a player can press on it.
//
// Finding the screens (explore) and checking them (tour, once per language) both go from
// screen to screen as a player does, back with Esc where that leads back; where it does not,
// the game is started afresh and the presses that lead to the screen are made again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/registrations.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/layout_check.hpp"
#include "fps/nav_mesh.hpp"
#include "present/ui_painter.hpp"

namespace layout_walk {

// A way in: scenario lines run in a fresh game (an empty store kept in memory).
struct Start {
    std::string name;
    std::string script;
    // Starts of the same variant share their screens; another variant (adverts that fill, say)
    // walks the same screens again.
    std::string variant{};
    // Adverts that show over the start are closed as a player would (the screen under them is
    // the one to walk; a start of its own walks the advert).
    bool close_adverts = false;
    // Only the screens an advert covers are walked from this start (the rest are another
    // start's).
    bool adverts_only = false;
};

// A screen as a player reaches it: a start and the presses after it.
struct Screen {
    const Start* start = nullptr;
    std::vector<std::string> presses;  // scenario lines, one per press
    std::string signature;             // the variant, the scene and the controls that can be pressed
    bool leaves = false;               // it leaves the scene or quits: nothing is pressed on it
    int parent = -1;                   // the screen it is reached from (-1: a start)
    std::string describe() const;
};

// A shape of screen each screen is checked in.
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

// A way a screen can be shown, set in place (scenario lines): the touch controls on or off.
struct Mode {
    std::string name;
    std::string script;
};

struct Problem {
    std::string where;  // screen, language, shape, mode
    engine::layout::Finding finding;
};

class Walker {
public:
    Walker();
    ~Walker();
    // Each screen is checked in every mode, the first being the one it is walked in.
    void set_modes(std::vector<Mode> modes) { modes_ = std::move(modes); }

    // Every screen reachable from `starts` by pressing (breadth first, up to `limit`).
    std::vector<Screen> explore(const std::vector<const Start*>& starts, std::size_t limit = 300);
    // Checks every screen in `language`, in every shape and mode.
    void tour(const std::vector<Screen>& screens, int language, std::vector<Problem>& problems);
    // How often the game was started afresh so far.
    int opens() const { return opens_; }

    // Runs a start and presses in a fresh game; the game is left where they put it.
    engine::Runtime& open(const Screen& screen, int language);
    engine::layout::Report check_now(engine::Vec2 shape);
    engine::Runtime& runtime() { return *rt_; }
    // Scenario lines run in the open game; false with `error` when one fails.
    bool run(const std::string& script, std::string& error);
    // A press (a scenario line), then a second for the screen to settle, cut short when the
    // press leaves the scene.
    bool press(const std::string& line, std::string& error);

private:
    bool left() const;
    // Closes a full-screen advert on screen, as a player would; false when there is none.
    bool close_advert();
    bool advert_showing() const;
    // The screen the game shows now, told as Screen::signature, and the presses it offers.
    std::string signature_now(const Start& start);
    std::vector<std::string> presses(const engine::layout::Report& report) const;
    // Brings the game to screens[index] in `language`: from where it is when that lies on the
    // way, else afresh.
    void reach(const std::vector<Screen>& screens, int index, int language);
    // Esc, as a player goes back; true when that shows `screen`.
    bool back_to(const Screen& screen);
    void check_here(const Screen& screen, int language, std::vector<Problem>& problems);

    // The game is started afresh hundreds of times on the same few maps.
    fps::KeepNavMeshes keep_nav_meshes_;
    engine::Registrations parts_;
    engine::Log painter_log_;
    std::unique_ptr<present::UiPainter> painter_;
    std::unique_ptr<engine::Runtime> rt_;
    std::string start_scene_;
    std::vector<Mode> modes_;
    int language_ = 1;
    int opens_ = 0;
};

}  // namespace layout_walk
