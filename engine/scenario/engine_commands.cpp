// The engine's own scenario commands: scenes, frames, preferences, values, messages, the
// immediate-mode interface, expectations and dumps.

#include <cmath>
#include <cstdio>
#include <ostream>

#include <cerrno>

#include "engine/data_folder.hpp"
#include "engine/gui.hpp"
#include "engine/runtime.hpp"
#include "engine/scenario/command.hpp"
#include "engine/scenario/dumps.hpp"
#include "engine/scenario/expect.hpp"
#include "engine/values.hpp"

namespace engine::scenario {

// In ui_commands.cpp.
void add_button_commands(Registry& r);
// These functions are defined elsewhere and declared by hand, so a parameter list changed on one
// side only shows up as a link error.
void add_slider_command(Registry& r);
void add_text_expectation(Registry& r);
void add_text_reading(Registry& r);
void add_look_expectations(Registry& r);
// In world_commands.cpp, pointer_commands.cpp, sound_commands.cpp.
void add_world_commands(Registry& r);
void add_pointer_commands(Registry& r);
void add_sound_commands(Registry& r);
// In device_commands.cpp.
void add_device_commands(Registry& r);

namespace {

// %g drops trailing zeros, so 30.0 reads "30 s" and 2.5 reads "2.5 s". Its short output fits the
// buffer with room to spare.
std::string seconds_text(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g s", s);
    return buf;
}

// Keeps failure messages short: with ten items and the default limit, the first eight are followed
// by ", ... (10 in all)". Exactly eight items are listed in full without the tail.
std::string list_or_none(const std::vector<std::string>& items, std::size_t limit = 8) {
    if (items.empty()) return "none";
    std::string out;
    for (std::size_t i = 0; i < items.size() && i < limit; ++i) out += (i ? ", " : "") + items[i];
    if (items.size() > limit) out += ", ... (" + std::to_string(items.size()) + " in all)";
    return out;
}

// Goes by the first letter alone and knows lower-case vowels only, which is enough for nouns such
// as "integer" or "string".
std::string with_article(std::string_view noun) {
    bool vowel = !noun.empty() && std::string_view("aeiou").find(noun[0]) != std::string_view::npos;
    return (vowel ? "an " : "a ") + std::string(noun);
}

// The time-out is an optional last word, so i is its position and a missing word means 30 seconds.
double timeout_arg(const Args& a, std::size_t i) { return a.size() > i ? a.seconds(i, "the time-out") : 30.0; }

// Waits in wall time keep a test run short.
constexpr double max_wall_seconds = 120;

// Brings a stored preference into the Value form that matches() and describe() take, so
// preferences and registered values are compared and printed by the same code.
Value stored_value(const Prefs::Stored& s) {
    if (auto* i = std::get_if<int>(&s)) return Value(*i);
    if (auto* f = std::get_if<float>(&s)) return Value(*f);
    if (auto* t = std::get_if<std::string>(&s)) return Value(*t);
    return {};
}

// --- scenes and frames -----------------------------------------------------------------------

Step load_scene_step(std::string name) {
    // The scene is looked up when the step runs, not when it is built, so it is checked against
    // the scenes registered by then.
    return [name = std::move(name)](Context& ctx) {
        SceneManager& scenes = ctx.runtime().scenes();
        // An empty name stands for the first scene; that is how start shares this step with scene.
        std::string target = name.empty() ? scenes.first() : name;
        if (target.empty()) ctx.expected("a registered scene", "none");
        // Checked before the load, so that a wrong name fails with the list of registered scenes
        // instead of reaching the scene manager.
        if (!scenes.has(target))
            ctx.expected("a registered scene '" + target + "'", "none (registered: " + list_or_none(scenes.names()) + ")");
        scenes.load(target);
        ctx.run_frames(1);  // the switch happens at the end of a frame
    };
}

// An entry holds the name, the usage, the help text, the least and greatest number of words, and a
// builder that turns those words into a step. Limits that need no running game, such as the one of
// wait-real, are checked in the builder.
void add_scene_commands(Registry& r) {
    r.add({"start", "start", "load the first registered scene (one frame: the switch)", 0, 0,
           [](const Args&) { return load_scene_step({}); }});
    r.add({"scene", "scene NAME", "load scene NAME as a scene change would (one frame)", 1, 1,
           [](const Args& a) { return load_scene_step(a.text(0)); }});
    r.add({"frames", "frames N", "run N frames", 1, 1, [](const Args& a) -> Step {
               int n = a.count(0, "N");
               return [n](Context& ctx) { ctx.run_frames(n); };
           }});
    r.add({"seconds", "seconds S", "run frames until S seconds of real time have passed", 1, 1, [](const Args& a) -> Step {
               double s = a.seconds(0, "S");
               // Seconds become a number of frames only when the step runs, because the conversion
               // belongs to the context.
               return [s](Context& ctx) { ctx.run_frames(ctx.frames_for(s)); };
           }});
    r.add({"wait-real", "wait-real S",
           "run frames paced to the wall clock for S seconds (at most 120), for downloads and other outside work", 1, 1,
           [](const Args& a) -> Step {
               double s = a.seconds(0, "S");
               // Exactly 120 is still accepted; 121 is refused while the step is being built,
               // before any time is spent waiting.
               if (s > max_wall_seconds)
                   a.malformed("S is more than " + std::to_string(int(max_wall_seconds)) + " seconds of wall time: '" + a.text(0) + "'");
               // The condition is never true, so the wait always lasts the full S seconds.
               return [s](Context& ctx) { ctx.run_real_until([] { return false; }, s); };
           }});
    r.add({"until-scene", "until-scene NAME [S]", "run frames until NAME is the active scene; fail after S s (default 30)", 1,
           2, [](const Args& a) -> Step {
               std::string name = a.text(0);
               double s = timeout_arg(a, 1);
               return [name, s](Context& ctx) {
                   SceneManager& scenes = ctx.runtime().scenes();
                   // The active scene's name is read anew at each check, since the frames in
                   // between may change it. Reaching the line below means that the time ran out.
                   if (ctx.run_until([&] { return scenes.active_name() == name; }, s)) return;
                   ctx.expected("scene " + name + " within " + seconds_text(s),
                                scenes.active_name().empty() ? "no scene" : "scene " + scenes.active_name());
               };
           }});
    r.add({"until-active", "until-active PATH [S]", "run frames until the object at PATH is active; fail after S s (default 30)",
           1, 2, [](const Args& a) -> Step {
               std::string path = a.path(0);
               double s = timeout_arg(a, 1);
               return [path, s](Context& ctx) {
                   Runtime& rt = ctx.runtime();
                   auto active = [&] {
                       // The path is looked up again at each check, because the object may be
                       // created, replaced or destroyed while frames run. A path that leads
                       // nowhere counts as not yet active, not as an error.
                       GameObject* o = find_object(rt, path);
                       return o && o->active_in_hierarchy();
                   };
                   if (ctx.run_until(active, s)) return;
                   // One more lookup after the time-out tells an object that stayed inactive from
                   // one that is not there at all.
                   ctx.expected(path + " active within " + seconds_text(s),
                                find_object(rt, path) ? "it inactive" : "no object at " + path);
               };
           }});
}

// --- objects, messages, the immediate-mode interface ------------------------------------------

void add_object_commands(Registry& r) {
    add_button_commands(r);
    r.add({"send", "send PATH MESSAGE [ARG]", "send a named message to the object at PATH", 2, 3, [](const Args& a) -> Step {
               std::string path = a.path(0), message = a.text(1);
               // Without ARG the message carries an empty Value.
               Value arg = a.size() > 2 ? a.value(2) : Value();
               return [path, message, arg](Context& ctx) {
                   GameObject& o = object_at(ctx, path);
                   // A message that nobody handles is only noted, with the script's line number,
                   // and the script goes on. A script that depends on the effect has to check it
                   // with an expectation.
                   if (!ctx.runtime().send_message(o, message, arg))
                       ctx.notes() << "line " << ctx.line() << ": note: nothing active at " << path << " handles " << message
                                   << "\n";
               };
           }});
    r.add({"gui-click", "gui-click TEXT", "click the immediate-mode button showing TEXT in the next frame", 1, 1,
           [](const Args& a) -> Step {
               std::string text = a.text(0);
               return [text](Context& ctx) {
                   Gui& gui = ctx.runtime().gui();
                   // The order matters: the click is queued first, the frame gives the interface a
                   // chance to take it, and only then does last_text_click_hit() tell whether a
                   // button showed the text.
                   gui.queue_click(text);
                   ctx.run_frames(1);
                   if (gui.last_text_click_hit()) return;
                   std::vector<std::string> drawn;
                   // On a miss the message lists the buttons that were drawn, by text or, for a
                   // button without text, by picture. That helps to tell a misspelled text from a
                   // button that is not on the screen.
                   for (auto& item : gui.drawing())
                       if (item.kind == Gui::Kind::button) drawn.push_back(in_quotes(item.text.empty() ? item.picture : item.text));
                   ctx.expected("an immediate-mode button " + in_quotes(text), "none (drawn: " + list_or_none(drawn) + ")");
               };
           }});
}

// --- preferences and values ------------------------------------------------------------------

void add_state_commands(Registry& r) {
    r.add({"pref set", "pref set KEY int|float|string VALUE", "store a preference", 3, 3, [](const Args& a) -> Step {
               std::string key = a.text(0);
               // The type is settled while the step is built, so a VALUE that does not fit it is
               // reported then. It also decides how the preference is stored: 3 given as float
               // goes through set_float and is kept apart from an int 3.
               switch (a.choice(1, "the type", {"int", "float", "string"})) {
                   case 0: {
                       int v = a.integer(2, "VALUE");
                       return [key, v](Context& ctx) { ctx.runtime().prefs().set_int(key, v); };
                   }
                   case 1: {
                       float v = a.real(2, "VALUE");
                       return [key, v](Context& ctx) { ctx.runtime().prefs().set_float(key, v); };
                   }
                   // Index 2, string. The text is stored as written, so "12" stays text here.
                   default: {
                       std::string v = a.text(2);
                       return [key, v](Context& ctx) { ctx.runtime().prefs().set_string(key, v); };
                   }
               }
           }});
    r.add({"pref delete", "pref delete KEY", "delete a preference", 1, 1, [](const Args& a) -> Step {
               std::string key = a.text(0);
               return [key](Context& ctx) { ctx.runtime().prefs().delete_key(key); };
           }});
    r.add({"value set", "value set NAME VALUE", "set a registered process-wide value (GameManager.level_no)", 2, 2,
           [](const Args& a) -> Step {
               std::string name = a.text(0);
               Value v = a.value(1);
               // The word as typed is kept beside the parsed value, so that the failure message
               // can quote what the script says.
               std::string word = a.text(1);
               return [name, v, word](Context& ctx) {
                   // The current value is fetched for two reasons: to tell an unknown name from a
                   // refused value, and to name the kind that was wanted. The use of current below
                   // relies on ctx.expected() not returning.
                   auto current = ctx.runtime().values().get(name);
                   if (!current) ctx.expected("a registered value " + name, "none");
                   if (!ctx.runtime().values().set(name, v))
                       ctx.expected(with_article(kind_name(current->kind())) + " for " + name, in_quotes(word));
               };
           }});
}

// --- expectations ----------------------------------------------------------------------------

void add_expectations(Registry& r) {
    r.add({"expect pref", "expect pref KEY VALUE|missing", "the stored value equals VALUE (floats within 1e-4)", 2, 2,
           [](const Args& a) -> Step {
               std::string key = a.text(0);
               // Keeps whether the word was quoted, which separates the bare word missing (no such
               // key) from the quoted text "missing" (a preference holding that string).
               Word want{a.text(1), a.quoted(1)};
               return [key, want](Context& ctx) {
                   auto all = ctx.runtime().prefs().snapshot();
                   auto it = all.find(key);
                   bool missing_wanted = !want.quoted && want.text == "missing";
                   if (missing_wanted) {
                       if (it != all.end()) ctx.expected("pref " + key + " missing", describe(stored_value(it->second)));
                       return;
                   }
                   // Has to end the step, since the next line reads through the iterator.
                   if (it == all.end()) ctx.expected("pref " + key + " = " + want.text, "no such key");
                   Value got = stored_value(it->second);
                   if (!matches(got, want)) ctx.expected("pref " + key + " = " + want.text, describe(got));
               };
           }});
    r.add({"expect active", "expect active PATH yes|no|gone", "the object at PATH is (or is not) active, or no longer exists", 2, 2,
           [](const Args& a) -> Step {
               std::string path = a.path(0);
               std::size_t state = a.choice(1, "the state", {"yes", "no", "gone"});
               // Meaningful for yes and no only; gone is index 2 and is dealt with before want is
               // used.
               bool want = state == 0;
               return [path, want, state](Context& ctx) {
                   if (state == 2) {
                       // Uses find_object because finding nothing is the passing result here. The
                       // yes and no forms go through object_at, which returns a reference, so they
                       // have no null case to handle.
                       if (GameObject* o = find_object(ctx.runtime(), path)) ctx.expected(path + " gone", o->active_in_hierarchy() ? "it active" : "it inactive");
                       return;
                   }
                   GameObject& o = object_at(ctx, path);
                   if (o.active_in_hierarchy() != want)
                       ctx.expected(path + (want ? " active" : " inactive"),
                                    want ? (o.active_self() ? "it inactive (a parent is inactive)" : "it inactive")
                                         : "it active");
               };
           }});
    add_text_expectation(r);
    r.add({"expect scene", "expect scene NAME", "NAME is the active scene", 1, 1, [](const Args& a) -> Step {
               std::string name = a.text(0);
               return [name](Context& ctx) {
                   const std::string& active = ctx.runtime().scenes().active_name();
                   if (active != name) ctx.expected("scene " + name, active.empty() ? "no scene" : "scene " + active);
               };
           }});
    r.add({"expect value", "expect value NAME VALUE", "a registered process-wide value equals VALUE (\"time_scale\")", 2, 2,
           [](const Args& a) -> Step {
               std::string name = a.text(0);
               // The same Word and matches() pair as in expect pref, so both commands compare by
               // the same rules. The step reads the value when it runs, not when it is built.
               Word want{a.text(1), a.quoted(1)};
               return [name, want](Context& ctx) {
                   auto got = ctx.runtime().values().get(name);
                   if (!got) ctx.expected("a registered value " + name, "none");
                   if (!matches(*got, want)) ctx.expected(name + " = " + want.text, describe(*got));
               };
           }});
    r.add({"expect log", "expect log TEXT", "some debug-log line so far contains TEXT", 1, 1, [](const Args& a) -> Step {
               std::string text = a.text(0);
               return [text](Context& ctx) {
                   const auto& lines = ctx.runtime().log().lines();
                   // Searches the whole log so far, so a line written long before this step also
                   // passes. The last line is quoted on failure as a hint of how far the game got.
                   if (ctx.runtime().log().contains(text)) return;
                   std::string got = "none of " + std::to_string(lines.size()) + " lines";
                   if (!lines.empty()) got += " (last: " + in_quotes(lines.back()) + ")";
                   ctx.expected("a log line containing " + in_quotes(text), got);
               };
           }});
    r.add({"expect no-log", "expect no-log TEXT", "no debug-log line so far contains TEXT", 1, 1, [](const Args& a) -> Step {
               std::string text = a.text(0);
               return [text](Context& ctx) {
                   // Looks only at lines written up to this step, so it belongs after the part of
                   // the script it is meant to watch. The first offending line is quoted. An empty
                   // TEXT is found in any line, so it fails as soon as the log has one.
                   for (const std::string& line : ctx.runtime().log().lines())
                       if (line.find(text) != std::string::npos)
                           ctx.expected("no log line containing " + in_quotes(text), in_quotes(line));
               };
           }});
    r.add({"expect url", "expect url TEXT", "some link opened so far contains TEXT", 1, 1, [](const Args& a) -> Step {
               std::string text = a.text(0);
               return [text](Context& ctx) {
                   const auto& urls = ctx.runtime().app().opened_urls();
                   // One match among all links opened so far is enough, whichever step opened it.
                   // The quoted list below is built only for a failure.
                   for (auto& u : urls)
                       if (u.find(text) != std::string::npos) return;
                   std::vector<std::string> shown;
                   for (auto& u : urls) shown.push_back(in_quotes(u));
                   ctx.expected("an opened link containing " + in_quotes(text), "none (opened: " + list_or_none(shown) + ")");
               };
           }});
}

void add_dump(Registry& r) {
    r.add({"dump", "dump prefs|tree|log|values|sounds",
           "print the preferences, object tree, log, values or started sounds as JSON on stdout", 1, 1,
           [](const Args& a) -> Step {
               // The index selects the case below, so the order of these words and the case
               // numbers must change together. Index 3, values, is the one that falls to default.
               std::size_t what = a.choice(0, "what to dump", {"prefs", "tree", "log", "values", "sounds"});
               return [what](Context& ctx) {
                   Runtime& rt = ctx.runtime();
                   switch (what) {
                       case 0: ctx.out() << dump_prefs(rt) << "\n"; break;
                       case 1: ctx.out() << dump_tree(rt) << "\n"; break;
                       case 2: ctx.out() << dump_log(rt) << "\n"; break;
                       case 4: ctx.out() << dump_sounds(rt) << "\n"; break;
                       default: ctx.out() << dump_values(ctx.runtime()) << "\n"; break;
                   }
                   // Flushed at once, so that a tool reading the output gets the document before
                   // later steps run. Each dump is a single line, because the JSON is compact and
                   // line breaks inside strings are escaped.
                   ctx.out().flush();
               };
           }});
}

// --- keys and the pointer ------------------------------------------------------------------

void add_input_commands(Registry& r) {
    r.add({"key", "key NAME",
           "press key NAME in one frame and let it go in the next (w, tab, escape, 1, mouse_left, ...; wheel_up and "
           "wheel_down turn the wheel a notch); the mouse and keys are the device in use",
           1, 1,
           [](const Args& a) -> Step {
               std::string name = a.text(0);
               Key key = Key::none;
               std::vector<std::string> names;
               // Starts at 1 to skip Key::none, which serves as the mark for "not found". The loop
               // does not stop at a match; the names gathered on the way are needed only for the
               // error, which shows up to 40 of them instead of the usual eight.
               for (int k = 1; k < int(Key::count); ++k) {
                   names.emplace_back(key_name(Key(k)));
                   if (names.back() == name) key = Key(k);
               }
               if (key == Key::none) a.malformed("key NAME: no key '" + name + "' (keys: " + list_or_none(names, 40) + ")");
               return [key](Context& ctx) {
                   Input& in = ctx.runtime().input();
                   // Set before the key goes down, so that the frames below already run with the
                   // mouse and keys as the device in use.
                   in.set_device(InputDevice::mouse_keyboard);
                   // The wheel has no held state, so it is added once and needs no release.
                   if (key == Key::wheel_up || key == Key::wheel_down) {
                       // One turn of the wheel, seen in the next frame (and one frame after it).
                       in.add_wheel(key == Key::wheel_up ? 1.f : -1.f);
                       ctx.run_frames(2);
                       return;
                   }
                   // Press, frame, release, frame: the game sees the key down in one frame and up
                   // in the next, so the command takes two frames. Without the frame in between,
                   // the press would be undone before any frame could see it.
                   in.set_key(key, true);
                   ctx.run_frames(1);
                   in.set_key(key, false);
                   ctx.run_frames(1);
               };
           }});
    r.add({"internet", "internet on|off", "make the internet reachable (on, the default) or not (off)", 1, 1,
           [](const Args& a) -> Step {
               bool on = a.choice(0, "the state", {"on", "off"}) == 0;
               return [on](Context& ctx) {
                   // Being reachable has more than one form in the interface; on is always given
                   // as a local area connection.
                   ctx.runtime().app().set_internet_reachability(on ? Reachability::via_local_area : Reachability::not_reachable);
               };
           }});
    r.add({"expect pointer", "expect pointer captured|free", "the pointer is (or is not) captured for mouse look", 1, 1,
           [](const Args& a) -> Step {
               bool want = a.choice(0, "the state", {"captured", "free"}) == 0;
               return [want](Context& ctx) {
                   bool got = ctx.runtime().input().pointer_locked();
                   if (got != want) ctx.expected(want ? "the pointer captured" : "the pointer free", got ? "captured" : "free");
               };
           }});
}

// --- the disk ---------------------------------------------------------------------------------

// The fault lasts until "disk ok" or the end of the process, so a script can also quit with
// changes that could not be saved.
void add_disk_command(Registry& r) {
    r.add({"disk", "disk full|error|ok",
           "make every write of the saved game fail as on a full disk (full) or with an I/O error (error), "
           "or work again (ok)",
           1, 1, [](const Args& a) -> Step {
               const std::size_t what = a.choice(0, "the state of the disk", {"full", "error", "ok"});
               return [what](Context&) {
                   // ENOSPC is the system's error for a full disk and EIO the one for a failed
                   // transfer; 0 means no fault and leads to an empty hook.
                   const int error_number = what == 0 ? ENOSPC : what == 1 ? EIO : 0;
                   // The hook ignores the path it is given and returns the same error for all of
                   // them. It captures the number by value because it stays installed after this
                   // step has ended. The context is unused, as the fault is set for the process
                   // and not for one runtime.
                   disk_faults::set(error_number ? disk_faults::Hook([error_number](const std::filesystem::path&) {
                       return error_number;
                   })
                                                 : disk_faults::Hook());
               };
           }});
}

}  // namespace

// The one entry point of this file: the groups above sit in an unnamed namespace, so a new one has
// no effect until it is called from here. The button commands and the text expectation are missing
// from this list because add_object_commands and add_expectations already add them.
void add_engine_commands(Registry& registry) {
    add_scene_commands(registry);
    add_object_commands(registry);
    add_slider_command(registry);
    add_state_commands(registry);
    add_expectations(registry);
    add_text_reading(registry);
    add_look_expectations(registry);
    add_world_commands(registry);
    add_sound_commands(registry);
    add_input_commands(registry);
    add_pointer_commands(registry);
    add_device_commands(registry);
    add_dump(registry);
    add_disk_command(registry);
}

}  // namespace engine::scenario
