// Scenario commands for the interface widgets: pressing buttons by their bound operation or by
// path, moving sliders, reading texts (and keeping them to compare later), and what images and
// texts look like: colour, picture, fill, animation.

#include <regex.h>

#include <cmath>
#include <memory>
#include <optional>

#include "engine/runtime.hpp"
#include "engine/scenario/command.hpp"
#include "engine/scenario/expect.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/buttons.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace engine::scenario {

namespace {

// Why a button would not click now.
std::string why_not_clickable(const Button& b) {
    // The causes are tested from the outside in and the first one that holds is reported, so a
    // disabled button on an inactive object reads "inactive". The text only explains a refusal:
    // callers decide with can_click() and come here afterwards for the wording.
    if (!b.game_object().active_in_hierarchy()) return "inactive";
    if (!b.enabled()) return "disabled";
    if (!b.interactable()) return "not interactable";
    return "clickable";
}

// With no argument given, a binding of the operation counts whatever its own argument is. With
// one, a single binding has to satisfy both tests: the right operation on one binding and the
// right argument on another is not a match.
bool bound(const Button& b, const std::string& operation, const std::optional<Word>& argument) {
    for (const Binding& binding : b.on_click.bindings)
        if (binding.operation == operation && (!argument || matches(binding.argument, *argument))) return true;
    return false;
}

// The click lands before the next frame's input phase; the command runs that frame, so what
// the click asked for (a scene switch at the end of the frame) has happened afterwards.
void click_and_run(Context& ctx, Button& button) {
    press(button);
    ctx.run_frames(1);
}

}  // namespace

// Each command here has two stages. The outer lambda runs while the script is being checked, reads
// the words and may call malformed(); the inner one is the step that runs later against the live
// runtime. The step captures copies of what it needs and looks objects up only when it runs, so it
// sees what earlier steps have made or changed.
void add_button_commands(Registry& r) {
    r.add({"press", "press OPERATION [ARG]",
           "click the one clickable button bound to OPERATION (with ARG), then run a frame", 1, 2,
           [](const Args& a) -> Step {
               std::string operation = a.text(0);
               std::optional<Word> argument;
               // The quoted flag travels with the text so that matches() receives the word as the
               // script wrote it, not just its characters.
               if (a.size() > 1) argument = Word{a.text(1), a.quoted(1)};
               return [operation, argument](Context& ctx) {
                   std::string what = "one clickable button bound to " + operation;
                   if (argument) what += " " + argument->text;
                   // Bound buttons are sorted into two lists: `found` decides the outcome,
                   // `unclickable` only feeds the failure message. A button with several matching
                   // bindings still enters a list once, because bound() stops at the first match.
                   std::vector<Button*> found, unclickable;
                   for (Button* b : ctx.runtime().find_all_of_type<Button>())
                       if (bound(*b, operation, argument)) (b->can_click() ? found : unclickable).push_back(b);
                   // Exactly one candidate is required. Two clickable buttons with the same
                   // binding fail the step instead of the first being pressed, since the script
                   // would not say which was meant.
                   if (found.size() == 1) return click_and_run(ctx, *found.front());
                   std::string got;
                   if (found.empty()) {
                       got = "none";
                       // Inactive objects are not listed by type; look for bound buttons there too.
                       for (auto& o : ctx.runtime().objects())
                           if (!o->active_in_hierarchy() && !o->pending_destroy())
                               for (Button* b : o->get_all<Button>())
                                   if (bound(*b, operation, argument)) unclickable.push_back(b);
                       // At most five buttons are described, which keeps the message on one
                       // readable line; with seven, the last two are left out. The first entry
                       // opens the bracket and later ones add a comma, as in "none (A is inactive,
                       // B is disabled)", so the closing bracket is added only when the list has
                       // an entry.
                       for (std::size_t i = 0; i < unclickable.size() && i < 5; ++i)
                           got += (i ? ", " : " (") + unclickable[i]->game_object().path() + " is " +
                                  why_not_clickable(*unclickable[i]);
                       if (!unclickable.empty()) got += ")";
                   } else {
                       // More than one button qualified: the count comes first, then each path, as
                       // in "2: A B", so that the script's author can add ARG or use "click PATH"
                       // instead.
                       got = std::to_string(found.size()) + ":";
                       for (Button* b : found) got += " " + b->game_object().path();
                   }
                   ctx.expected(what, got);
               };
           }});
    r.add({"click", "click PATH", "click the button at PATH (or its nearest parent with one), then run a frame", 1, 1,
           [](const Args& a) -> Step {
               std::string path = a.path(0);
               return [path](Context& ctx) {
                   GameObject& o = object_at(ctx, path);
                   Button* b = button_of(o);
                   // This relies on expected() not returning, because the next line dereferences
                   // b. The same holds wherever a null result is reported through expected() in
                   // these commands.
                   if (!b) ctx.expected("a button at " + path, "none");
                   // The button may belong to a parent of the object named, yet the message gives
                   // the path from the script; the reason after it is about the button that was
                   // found.
                   if (!b->can_click()) ctx.expected("the button at " + path + " clickable", "it " + why_not_clickable(*b));
                   click_and_run(ctx, *b);
               };
           }});
}

namespace {

// The slider counterpart of why_not_clickable(), with the same order of causes: hierarchy first,
// then the component, then its interactable state.
std::string ui_why_not_movable(const Slider& s) {
    if (!s.game_object().active_in_hierarchy()) return "inactive";
    if (!s.enabled()) return "disabled";
    if (!s.interactable()) return "not interactable";
    return "movable";
}

// A colour channel of a script: 0 to 1.
float ui_channel(const Args& a, std::size_t i, const char* what) {
    // Both ends are allowed, so 0 and 1 pass while 1.01 is refused. The refusal comes while the
    // script is checked, before a frame has run, and quotes the word as it was written.
    float v = a.real(i, what);
    if (v < 0 || v > 1) a.malformed(std::string(what) + " must be within 0 to 1: '" + a.text(i) + "'");
    return v;
}

// Counted in bytes of the pattern as written. The wrapping in UiPattern::compile() adds four more
// characters, so the longest expression handed to the library is 516.
constexpr std::size_t ui_max_pattern = 512;

// A compiled POSIX extended expression that must match a whole text. (The C library's
// matcher: no backtracking blow-up on a script's pattern, no template code to build.)
struct UiPattern {
    // Owned by this object once `ready` is true; until then there is nothing here for the
    // destructor to release.
    regex_t re{};
    bool ready = false;
    std::string error;
    // Never returns null: a bad pattern gives an object with `error` set and `ready` false, and
    // the caller has to look at `error`. Two compilations are made, the bare pattern as a check
    // and the wrapped one for use.
    static std::shared_ptr<const UiPattern> compile(const std::string& pattern) {
        auto p = std::make_shared<UiPattern>();
        // The pattern alone first: wrapped, an unbalanced ")(" would read as something else.
        int rc = regcomp(&p->re, pattern.c_str(), REG_EXTENDED | REG_NOSUB);
        if (rc == 0) {
            // The first result has served its purpose and must be released before the second
            // regcomp() writes over the same regex_t, or its memory would leak.
            regfree(&p->re);
            // The brackets make the anchors hold for the whole pattern. For "a|b" this gives
            // "^(a|b)$"; plain "^a|b$" would also accept "ax" and "xb".
            rc = regcomp(&p->re, ("^(" + pattern + ")$").c_str(), REG_EXTENDED | REG_NOSUB);
        }
        if (rc == 0) {
            p->ready = true;
        } else {
            // regerror() cuts a longer message to fit the buffer and ends it with a null
            // character. `ready` stays false on this path, so the destructor does not free an
            // expression that failed to compile.
            char buf[256];
            regerror(rc, &p->re, buf, sizeof buf);
            p->error = buf;
        }
        return p;
    }
    // No match offsets are requested, in keeping with REG_NOSUB. As REG_NEWLINE is not set either,
    // "^" and "$" stand only for the ends of the text and "." also matches a line break, so a text
    // of several lines is matched as a whole.
    bool matches(const std::string& text) const { return ready && regexec(&re, text.c_str(), 0, nullptr, 0) == 0; }
    // Needed because declaring a copy constructor, even a deleted one, removes the implicit
    // default constructor that make_shared uses.
    UiPattern() = default;
    // A copied regex_t would share the library's memory, and both destructors would free it. Steps
    // therefore share one pattern through a shared_ptr.
    UiPattern(const UiPattern&) = delete;
    UiPattern& operator=(const UiPattern&) = delete;
    ~UiPattern() {
        if (ready) regfree(&re);
    }
};

}  // namespace

void add_slider_command(Registry& r) {
    r.add({"slide", "slide PATH VALUE",
           "move the slider at PATH to VALUE as a drag would (its change event fires), then run a frame", 2, 2,
           [](const Args& a) -> Step {
               std::string path = a.path(0);
               float value = a.real(1, "VALUE");
               return [path, value](Context& ctx) {
                   Slider& s = component_at<Slider>(ctx, path, "a slider");
                   // Tested before the value is written, because the step is to succeed only where
                   // a player could drag the slider.
                   if (!s.is_active_and_enabled() || !s.interactable())
                       ctx.expected("the slider at " + path + " movable", "it " + ui_why_not_movable(s));
                   // The limits are sorted first, so a slider set up backwards works too:
                   // min_value 10 and max_value 0 give a range of 0 to 10.
                   float lo = std::fmin(s.min_value, s.max_value), hi = std::fmax(s.min_value, s.max_value);
                   // A value out of range fails the step instead of being clamped, so a script
                   // cannot go on believing that the slider stands at a value it never reached.
                   // Both limits themselves are accepted.
                   if (value < lo || value > hi)
                       ctx.expected("a value within " + number(lo) + " to " + number(hi) + " for the slider at " + path,
                                    number(value));
                   s.set_value(value);
                   // The frame runs after the change, so that work done per frame has seen the new
                   // value before the next script line.
                   ctx.run_frames(1);
               };
           }});
}

void add_look_expectations(Registry& r) {
    r.add({"expect colour", "expect colour PATH R G B A [TOL]",
           "the image's or text's own colour (0 to 1 each, before a button's tint) is within TOL (default 0.02)", 5, 6,
           [](const Args& a) -> Step {
               std::string path = a.path(0);
               Vec4 want{ui_channel(a, 1, "R"), ui_channel(a, 2, "G"), ui_channel(a, 3, "B"), ui_channel(a, 4, "A")};
               // size() counts the words after the command name: PATH is 0 and the channels are 1
               // to 4, so a sixth word is the tolerance.
               float tol = a.size() > 5 ? a.tolerance(5, "TOL") : 0.02f;
               return [path, want, tol](Context& ctx) {
                   Graphic& g = component_at<Graphic>(ctx, path, "an image or text");
                   Vec4 off = glm::abs(g.color - want);
                   // The worst channel decides. For a wanted 1 0.5 0 1 and an actual 0.99 0.53 0 1
                   // the largest difference is 0.03, which fails with the default 0.02 although
                   // the other channels are close. Alpha counts like the rest.
                   if (std::fmax(std::fmax(off.x, off.y), std::fmax(off.z, off.w)) > tol)
                       ctx.expected("colour " + describe(want) + " at " + path, describe(g.color));
               };
           }});
    r.add({"expect sprite", "expect sprite PATH NAME|none", "the image at PATH shows the picture NAME (none: a plain colour)",
           2, 2, [](const Args& a) -> Step {
               std::string path = a.path(0);
               std::string want = a.text(1);
               // Only the bare word means "no picture"; in quotes, "none" is compared as a picture
               // name.
               bool none = !a.quoted(1) && want == "none";
               return [path, want, none](Context& ctx) {
                   Image& img = component_at<Image>(ctx, path, "an image");
                   const std::string& got = img.picture();
                   if (none ? !got.empty() : got != want)
                       ctx.expected(none ? "no picture at " + path : "picture " + in_quotes(want) + " at " + path,
                                    got.empty() ? "none" : in_quotes(got));
               };
           }});
    r.add({"expect fill", "expect fill PATH VALUE [TOL]",
           "the filled image at PATH shows VALUE (0 to 1) of itself, within TOL (default 0.01)", 2, 3,
           [](const Args& a) -> Step {
               std::string path = a.path(0);
               float want = ui_channel(a, 1, "VALUE");
               float tol = a.size() > 2 ? a.tolerance(2, "TOL") : 0.01f;
               return [path, want, tol](Context& ctx) {
                   Image& img = component_at<Image>(ctx, path, "an image");
                   // Checked before the amount: a simple image is drawn whole, so a matching
                   // fill_amount() on it would say nothing about what is seen.
                   if (img.type != ImageType::filled)
                       ctx.expected("a filled image at " + path,
                                    "a simple image (drawn whole; its fill " + number(img.fill_amount()) + " is not shown)");
                   if (std::fabs(img.fill_amount() - want) > tol)
                       ctx.expected("fill " + number(want) + " at " + path, number(img.fill_amount()));
               };
           }});
    r.add({"expect animating", "expect animating PATH yes|no",
           "a component of the object (an animator, an animation, a mover) is animating now", 2, 2,
           [](const Args& a) -> Step {
               std::string path = a.path(0);
               bool want = a.choice(1, "the state", {"yes", "no"}) == 0;
               return [path, want](Context& ctx) {
                   GameObject& o = object_at(ctx, path);
                   // The names of all animating components are gathered, without stopping at the
                   // first, so that a failed "no" can list everything that still moves.
                   std::string moving;
                   for (auto& c : o.components())
                       if (c->animating()) moving += (moving.empty() ? "" : ", ") + std::string(c->type_name());
                   if (want && moving.empty()) ctx.expected(path + " animating", "it still (" + component_list(o) + ")");
                   if (!want && !moving.empty()) ctx.expected(path + " still", "it animating (" + moving + ")");
               };
           }});
}

void add_text_expectation(Registry& r) {
    r.add({"expect text", "expect text PATH TEXT", "the text component of the object at PATH shows TEXT", 2, 2,
           [](const Args& a) -> Step {
               std::string path = a.path(0), text = a.text(1);
               return [path, text](Context& ctx) {
                   GameObject& o = object_at(ctx, path);
                   Text* t = o.get<Text>();
                   if (!t) ctx.expected("a text component on " + path, "none");
                   // An exact comparison: case, spaces and line breaks all count. For looser
                   // checks there is "expect text-matches".
                   if (t->text != text) ctx.expected("text " + in_quotes(text) + " at " + path, in_quotes(t->text));
               };
           }});
}

// "capture text" and "expect captured" share two stores. The names known while the script is
// checked show whether a capture stands on an earlier line; the context's captures hold the path
// and text once the steps run.
void add_text_reading(Registry& r) {
    r.add({"capture text", "capture text PATH NAME",
           "keep the text shown at PATH as NAME (and print it: capture NAME \"text\")", 2, 2, [](const Args& a) -> Step {
               std::string path = a.path(0), name = a.text(1);
               // Noted while checking, so that later lines can refer to the name. Nothing is read
               // from the interface yet.
               a.names().captures.insert(name);
               return [path, name](Context& ctx) {
                   Text& t = component_at<Text>(ctx, path, "a text component");
                   // Capturing under a used name replaces the earlier path and text. The path is
                   // kept so that "changed" and "unchanged" can find the widget again.
                   ctx.captures()[name] = {path, t.text};
                   ctx.out() << "capture " << name << " " << in_quotes(t.text) << "\n";
               };
           }});
    r.add({"expect captured", "expect captured NAME TEXT|changed|unchanged",
           "the text captured as NAME equals TEXT; or the text at its path has changed (or not) since", 2, 2,
           [](const Args& a) -> Step {
               std::string name = a.text(0), want = a.text(1);
               if (!a.names().captures.contains(name))
                   a.malformed("nothing is captured as " + name + " on an earlier line (capture text PATH " + name + ")");
               int mode = 0;  // 0 equals, 1 changed, 2 unchanged
               // As with "none" above, quotes turn the keyword into plain text: "changed" in
               // quotes asks whether the captured text is that very word.
               if (!a.quoted(1) && want == "changed") mode = 1;
               if (!a.quoted(1) && want == "unchanged") mode = 2;
               return [name, want, mode](Context& ctx) {
                   const Context::Capture& c = ctx.captures().at(name);
                   // This mode compares the stored text alone and does not look at the widget, so
                   // it works even after the object has gone.
                   if (mode == 0) {
                       if (c.text != want) ctx.expected(name + " = " + in_quotes(want), in_quotes(c.text) + " (from " + c.path + ")");
                       return;
                   }
                   // Reads the widget as it is now, looked up again by the stored path. Only the
                   // two moments are compared: a text that changed and then changed back counts as
                   // unchanged.
                   const std::string& now = component_at<Text>(ctx, c.path, "a text component").text;
                   if (mode == 1 && now == c.text)
                       ctx.expected("the text at " + c.path + " changed from " + in_quotes(c.text), "it unchanged");
                   if (mode == 2 && now != c.text)
                       ctx.expected("the text at " + c.path + " still " + in_quotes(c.text), in_quotes(now));
               };
           }});
    r.add({"expect text-matches", "expect text-matches PATH REGEX",
           "the whole text at PATH matches the regular expression (POSIX extended: [0-9]+, a|b, (x)?, .*)", 2, 2,
           [](const Args& a) -> Step {
               std::string path = a.path(0), pattern = a.text(1);
               if (pattern.size() > ui_max_pattern)
                   a.malformed("REGEX is longer than " + std::to_string(ui_max_pattern) + " characters");
               // Compiled once, while the script is checked, so a bad pattern is reported as a
               // malformed line. The step holds the shared result and reuses it whenever it runs.
               std::shared_ptr<const UiPattern> re = UiPattern::compile(pattern);
               if (!re->error.empty())
                   a.malformed("REGEX " + in_quotes(pattern) + " is not a regular expression: " + re->error);
               return [path, pattern, re](Context& ctx) {
                   Text& t = component_at<Text>(ctx, path, "a text component");
                   if (!re->matches(t.text))
                       ctx.expected("text matching " + in_quotes(pattern) + " at " + path, in_quotes(t.text));
               };
           }});
}

}  // namespace engine::scenario
