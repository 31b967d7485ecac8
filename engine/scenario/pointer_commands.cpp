// Scenario commands that use the pointer as a player does: taps, clicks, drags and swipes fed to
// the engine's input (the mouse is finger 0) exactly where the window's pointer feeds it, so the
// interface's hit test decides what takes them and game code that reads touches sees them.
//
// Points are canvas pixels of the 1280 x 720 picture, origin bottom left (as the tree dump shows
// an interface element's position), or the path of an interface element for its centre. They are
// mapped to the screen's pixels as the window maps its pointer; while the pointer is captured
// for mouse look, presses land at the centre of the screen, as they do in the window.

#include <cmath>

#include "engine/gui.hpp"
#include "engine/runtime.hpp"
#include "engine/scenario/command.hpp"
#include "engine/scenario/expect.hpp"
#include "engine/ui/canvas_space.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::scenario {

namespace {

// A point argument: X Y, or the path of an interface element.
struct PointerSpot {
    std::string path;  // empty: `canvas`
    Vec2 canvas{0};
};

// Reads a point from word i on; `i` moves past it.
PointerSpot pointer_spot(const Args& a, std::size_t& i) {
    PointerSpot s;
    if (i >= a.size()) a.malformed("a point (X Y, or the path of an interface element) is missing (usage: " + a.usage() + ")");
    if (a.is_number(i)) {
        if (i + 1 >= a.size()) a.malformed("Y is missing after X '" + a.text(i) + "' (usage: " + a.usage() + ")");
        s.canvas = a.canvas_point(i);
        i += 2;
    } else {
        s.path = a.path(i);
        i += 1;
    }
    return s;
}

std::string pointer_describe(Vec2 p) { return "(" + number(p.x) + ", " + number(p.y) + ")"; }

Vec2 pointer_canvas(Context& ctx, const PointerSpot& s) {
    if (s.path.empty()) return s.canvas;
    GameObject& o = object_at(ctx, s.path);
    const RectTransform* r = o.get<RectTransform>();
    if (!r) ctx.expected("an interface element at " + s.path, "none (" + component_list(o) + ")");
    return r->canvas_center();
}

// Where the window's pointer would be on the screen for a canvas point.
Vec2 pointer_screen(Runtime& rt, Vec2 canvas) {
    Input& in = rt.input();
    if (in.pointer_locked()) return in.screen_size() * 0.5f;
    return canvas_mapping(in.screen_size()).to_screen(canvas);
}

void pointer_release(Runtime& rt, Vec2 screen, bool immediate_click) {
    Input& in = rt.input();
    in.release_mouse(0, screen);
    // As the window does: immediate-mode buttons take a click on release, top-left origin.
    if (immediate_click && !in.pointer_locked()) rt.gui().queue_click_at(Vec2(screen.x, in.screen_size().y - screen.y));
}

// Presses at `from`, moves to `to` over `frames` frames and lets go there (one frame each).
void pointer_drag(Context& ctx, Vec2 from, Vec2 to, int frames) {
    Runtime& rt = ctx.runtime();
    Vec2 a = pointer_screen(rt, from);
    rt.input().press_mouse(0, a);
    ctx.run_frames(1);
    for (int i = 1; i <= frames; ++i) {
        Vec2 b = pointer_screen(rt, from + (to - from) * (float(i) / float(frames)));
        rt.input().move_mouse(b);
        ctx.run_frames(1);
    }
    pointer_release(rt, pointer_screen(rt, to), false);
    ctx.run_frames(1);
}

// "nothing", or the immediate-mode item that lies over the interface there.
std::string pointer_nothing(Runtime& rt, Vec2 canvas) {
    Vec2 size = rt.input().screen_size();
    Vec2 screen = canvas_mapping(size).to_screen(canvas);
    const Gui::Item* item = rt.gui().item_at({screen.x, size.y - screen.y});
    if (!item) return "nothing";
    const char* kind = item->kind == Gui::Kind::button ? "button" : item->kind == Gui::Kind::box ? "box" : "picture";
    return std::string("the immediate-mode ") + kind + " " + in_quotes(item->text.empty() ? item->picture : item->text);
}

constexpr int pointer_max_frames = 600;
constexpr float pointer_swipe_length = 300;  // canvas pixels
constexpr int pointer_swipe_frames = 6;

}  // namespace

void add_pointer_commands(Registry& r) {
    r.add({"touch", "touch X Y|PATH [FRAMES]",
           "put a finger down at the point, hold it FRAMES frames (default 1) and lift it (one more frame); a finger is the device in use",
           1, 3,
           [](const Args& a) -> Step {
               std::size_t i = 0;
               PointerSpot spot = pointer_spot(a, i);
               int frames = 1;
               if (i < a.size()) frames = a.count(i++, "FRAMES", pointer_max_frames);
               if (i < a.size()) a.malformed("touch takes a point and FRAMES, got more (usage: " + a.usage() + ")");
               if (frames < 1) a.malformed("FRAMES must be at least 1");
               return [spot, frames](Context& ctx) {
                   Runtime& rt = ctx.runtime();
                   Vec2 at = pointer_canvas(ctx, spot);
                   rt.input().set_device(InputDevice::touch);
                   rt.input().press_mouse(0, pointer_screen(rt, at));
                   ctx.run_frames(frames);
                   pointer_release(rt, pointer_screen(rt, at), false);
                   ctx.run_frames(1);
               };
           }});
    r.add({"click-at", "click-at X Y|PATH",
           "click there as the window's mouse does (what lies on top takes it, immediate-mode buttons too; the mouse is the device in use); two frames",
           1, 2, [](const Args& a) -> Step {
               std::size_t i = 0;
               PointerSpot spot = pointer_spot(a, i);
               if (i < a.size()) a.malformed("click-at takes one point, got more (usage: " + a.usage() + ")");
               return [spot](Context& ctx) {
                   Runtime& rt = ctx.runtime();
                   Vec2 at = pointer_screen(rt, pointer_canvas(ctx, spot));
                   // A quick click: down and up between two frames, the up seen in the second.
                   rt.input().set_device(InputDevice::mouse_keyboard);
                   rt.input().press_mouse(0, at);
                   pointer_release(rt, at, true);
                   ctx.run_frames(2);
               };
           }});
    r.add({"drag", "drag X1 Y1 X2 Y2 [FRAMES]",
           "press at the first point, move to the second over FRAMES frames (default 10), let go; points may be paths", 2,
           5, [](const Args& a) -> Step {
               std::size_t i = 0;
               PointerSpot from = pointer_spot(a, i), to = pointer_spot(a, i);
               int frames = 10;
               if (i < a.size()) frames = a.count(i++, "FRAMES", pointer_max_frames);
               if (i < a.size()) a.malformed("drag takes two points and FRAMES, got more (usage: " + a.usage() + ")");
               if (frames < 1) a.malformed("FRAMES must be at least 1");
               return [from, to, frames](Context& ctx) {
                   pointer_drag(ctx, pointer_canvas(ctx, from), pointer_canvas(ctx, to), frames);
               };
           }});
    r.add({"swipe", "swipe left|right|up|down [PATH]",
           "a quick 300-pixel stroke across the middle of the picture (or of the element at PATH)", 1, 2,
           [](const Args& a) -> Step {
               static const Vec2 directions[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
               Vec2 dir = directions[a.choice(0, "the direction", {"left", "right", "up", "down"})];
               PointerSpot centre{{}, canvas_size * 0.5f};
               if (a.size() > 1) centre.path = a.path(1);
               return [dir, centre](Context& ctx) {
                   ctx.runtime().input().set_device(InputDevice::touch);  // a finger's stroke
                   Vec2 mid = pointer_canvas(ctx, centre);
                   Vec2 half = dir * (pointer_swipe_length * 0.5f);
                   pointer_drag(ctx, mid - half, mid + half, pointer_swipe_frames);
               };
           }});
    r.add({"expect hit", "expect hit X Y|PATH TARGET|nothing",
           "a click at the point would land on TARGET (or an element inside it), or on no element (an immediate-mode overlay counts as none)", 2, 3,
           [](const Args& a) -> Step {
               std::size_t i = 0;
               PointerSpot spot = pointer_spot(a, i);
               if (i + 1 != a.size()) a.malformed("expect hit takes a point and TARGET|nothing (usage: " + a.usage() + ")");
               bool nothing = !a.quoted(i) && a.text(i) == "nothing";
               std::string target = nothing ? std::string() : a.path(i);
               return [spot, nothing, target](Context& ctx) {
                   Runtime& rt = ctx.runtime();
                   Vec2 at = pointer_canvas(ctx, spot);
                   std::string where = "a click at " + pointer_describe(at);
                   if (rt.input().pointer_locked()) {
                       if (nothing) return;
                       ctx.expected(where + " to land on " + target, "nothing (the pointer is captured)");
                   }
                   GameObject* hit = rt.ui_events().hit_test(at);
                   if (nothing) {
                       if (hit) ctx.expected(where + " to land on nothing", hit->path());
                       return;
                   }
                   GameObject& want = object_at(ctx, target);
                   if (!hit || (hit != &want && !hit->transform().is_child_of(want)))
                       ctx.expected(where + " to land on " + target, hit ? hit->path() : pointer_nothing(rt, at));
               };
           }});
}

}  // namespace engine::scenario
