// Scenario commands for what a desktop player has besides the pointer: the device in use (the
// on-screen controls follow it), a game controller, the keys' focus in the interface, and the
// window's focus. A controller's presses and a window's focus reach the game as the window
// feeds them.

#include "engine/runtime.hpp"
#include "engine/scenario/command.hpp"
#include "engine/scenario/expect.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"

namespace engine::scenario {

namespace {

// Indexed by int(InputDevice) in the failure message of expect device. The order has to match the
// enum and the word lists given to a.choice below, because those indexes are cast straight to
// InputDevice; a word moved in just one place would set or report the wrong device.
constexpr const char* device_names[] = {"touch", "keyboard", "gamepad"};

// Turns word i into a button, with PadButton::none as the sign of an unknown name. The error then
// lists the known names, built from value 1 up to but not including count.
PadButton device_pad_button(const Args& a, std::size_t i) {
    const PadButton b = pad_button_from_name(a.text(i));
    if (b == PadButton::none) {
        std::string names;
        for (int k = 1; k < int(PadButton::count); ++k) names += std::string(k > 1 ? ", " : "") + pad_button_name(PadButton(k));
        a.malformed("no controller button '" + a.text(i) + "' (buttons: " + names + ")");
    }
    return b;
}

}  // namespace

// Every command here works in two stages. The outer lambda checks the words and turns them into
// typed values; the step it returns captures those by value and acts on the running game later,
// when the words may be gone.
void add_device_commands(Registry& r) {
    r.add({"device", "device touch|keyboard|gamepad",
           "make the device the player uses now a finger, the mouse and keys, or a controller", 1, 1,
           [](const Args& a) -> Step {
               const auto d = InputDevice(a.choice(0, "the device", {"touch", "keyboard", "gamepad"}));
               return [d](Context& ctx) { ctx.runtime().input().set_device(d); };
           }});
    r.add({"expect device", "expect device touch|keyboard|gamepad", "the device the player used last", 1, 1,
           [](const Args& a) -> Step {
               const auto want = InputDevice(a.choice(0, "the device", {"touch", "keyboard", "gamepad"}));
               return [want](Context& ctx) {
                   const InputDevice got = ctx.runtime().input().device();
                   if (got != want) ctx.expected(device_names[int(want)], device_names[int(got)]);
               };
           }});
    r.add({"pad", "pad connect NAME|disconnect|BUTTON [FRAMES]|AXIS VALUE",
           "plug a controller in (named NAME) or out, hold a button FRAMES frames (default 1) and let it go (one more "
           "frame), or set an axis (-1..1, up and right positive; it stays)",
           1, 2, [](const Args& a) -> Step {
               const std::string& what = a.text(0);
               if (what == "connect") {
                   if (a.size() < 2) a.malformed("pad connect NAME: the controller's name is missing");
                   std::string name = a.text(1);
                   return [name](Context& ctx) { ctx.runtime().input().set_pad_connected(true, name); };
               }
               if (what == "disconnect") {
                   // The command accepts up to two words because the other forms need them, so
                   // this form has to refuse the second one itself.
                   if (a.size() > 1) a.malformed("pad disconnect takes nothing more");
                   return [](Context& ctx) { ctx.runtime().input().set_pad_connected(false); };
               }
               // Axis names are tried before button names. A word that matches no axis falls
               // through to device_pad_button, which reports it if it is no button either.
               for (int k = 0; k < int(PadAxis::count); ++k)
                   if (what == pad_axis_name(PadAxis(k))) {
                       if (a.size() < 2) a.malformed("pad " + what + " VALUE: the value is missing");
                       const float v = a.real(1, "the axis value");
                       if (v < -1 || v > 1) a.malformed("an axis value is -1 to 1, not " + a.text(1));
                       const auto axis = PadAxis(k);
                       return [axis, v](Context& ctx) {
                           Input& in = ctx.runtime().input();
                           in.set_pad_axis(axis, v);
                           // Only a push past half way counts as using the controller: 0.6 or -0.6
                           // switches the device, while 0.5 or a return to 0 leaves it as it was.
                           // No frame is run here, so the script has to run some for the game to
                           // see the axis.
                           if (v > 0.5f || v < -0.5f) in.set_device(InputDevice::gamepad);
                       };
                   }
               const PadButton b = device_pad_button(a, 0);
               const int frames = a.size() > 1 ? a.count(1, "FRAMES") : 1;
               if (frames < 1) a.malformed("FRAMES must be at least 1");
               return [b, frames](Context& ctx) {
                   Input& in = ctx.runtime().input();
                   in.set_device(InputDevice::gamepad);
                   in.set_pad_button(b, true);
                   // The button stays down for these frames, and the extra frame after the release
                   // lets the game see it go up. With FRAMES 3 the step runs four frames in all.
                   ctx.run_frames(frames);
                   in.set_pad_button(b, false);
                   ctx.run_frames(1);
               };
           }});
    r.add({"window", "window focus-lost|focus-gained", "the window loses or gets back the keyboard's focus", 1, 1,
           [](const Args& a) -> Step {
               const bool gained = a.choice(0, "what happens", {"focus-lost", "focus-gained"}) == 1;
               return [gained](Context& ctx) { ctx.runtime().display().set_focused(gained); };
           }});
    r.add({"expect focus", "expect focus PATH|none",
           "the keys' focus is drawn on the control PATH (none: no focus is drawn)", 1, 1, [](const Args& a) -> Step {
               const bool none = a.text(0) == "none";
               // The word none is never read as a path, so a control of that name can't be asked
               // for by it alone.
               std::string path = none ? std::string() : a.path(0);
               return [none, path](Context& ctx) {
                   Navigator& nav = ctx.runtime().ui_events().navigator();
                   // Null covers two cases: no focus is drawn, or it is drawn on something that is
                   // not a Selectable, which the message below takes to be an immediate-mode
                   // button.
                   Selectable* s = nav.shown() ? nav.focused() : nullptr;
                   const std::string got = !nav.shown()          ? "none"
                                           : s                   ? s->game_object().name()
                                                                 : "the immediate-mode button " + in_quotes(nav.focused_gui_button());
                   if (none) {
                       if (nav.shown()) ctx.expected("no focus", got);
                       return;
                   }
                   GameObject& want = object_at(ctx, path);
                   // Compares the objects themselves, not their names, so another control with the
                   // same name does not pass.
                   if (!s || &s->game_object() != &want) ctx.expected("the focus on " + path, got);
               };
           }});
}

}  // namespace engine::scenario
