// Scenario commands for the interface widgets: pressing buttons by their bound operation or by
// path, and reading texts.

#include <optional>

#include "engine/runtime.hpp"
#include "engine/scenario/command.hpp"
#include "engine/scenario/expect.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/buttons.hpp"
#include "engine/ui/text.hpp"

namespace engine::scenario {

namespace {

// Why a button would not click now.
std::string why_not_clickable(const Button& b) {
    if (!b.game_object().active_in_hierarchy()) return "inactive";
    if (!b.enabled()) return "disabled";
    if (!b.interactable()) return "not interactable";
    return "clickable";
}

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

void add_button_commands(Registry& r) {
    r.add({"press", "press OPERATION [ARG]",
           "click the one clickable button bound to OPERATION (with ARG), then run a frame", 1, 2,
           [](const Args& a) -> Step {
               std::string operation = a.text(0);
               std::optional<Word> argument;
               if (a.size() > 1) argument = Word{a.text(1), a.quoted(1)};
               return [operation, argument](Context& ctx) {
                   std::string what = "one clickable button bound to " + operation;
                   if (argument) what += " " + argument->text;
                   std::vector<Button*> found, unclickable;
                   for (Button* b : ctx.runtime().find_all_of_type<Button>())
                       if (bound(*b, operation, argument)) (b->can_click() ? found : unclickable).push_back(b);
                   if (found.size() == 1) return click_and_run(ctx, *found.front());
                   std::string got;
                   if (found.empty()) {
                       got = "none";
                       // Inactive objects are not listed by type; look for bound buttons there too.
                       for (auto& o : ctx.runtime().objects())
                           if (!o->active_in_hierarchy() && !o->pending_destroy())
                               for (Button* b : o->get_all<Button>())
                                   if (bound(*b, operation, argument)) unclickable.push_back(b);
                       for (std::size_t i = 0; i < unclickable.size() && i < 5; ++i)
                           got += (i ? ", " : " (") + unclickable[i]->game_object().path() + " is " +
                                  why_not_clickable(*unclickable[i]);
                       if (!unclickable.empty()) got += ")";
                   } else {
                       got = std::to_string(found.size()) + ":";
                       for (Button* b : found) got += " " + b->game_object().path();
                   }
                   ctx.expected(what, got);
               };
           }});
    r.add({"click", "click PATH", "click the button at PATH (or its nearest parent with one), then run a frame", 1, 1,
           [](const Args& a) -> Step {
               std::string path = a.text(0);
               return [path](Context& ctx) {
                   GameObject& o = object_at(ctx, path);
                   Button* b = button_of(o);
                   if (!b) ctx.expected("a button at " + path, "none");
                   if (!b->can_click()) ctx.expected("the button at " + path + " clickable", "it " + why_not_clickable(*b));
                   click_and_run(ctx, *b);
               };
           }});
}

void add_text_expectation(Registry& r) {
    r.add({"expect text", "expect text PATH TEXT", "the text component of the object at PATH shows TEXT", 2, 2,
           [](const Args& a) -> Step {
               std::string path = a.text(0), text = a.text(1);
               return [path, text](Context& ctx) {
                   GameObject& o = object_at(ctx, path);
                   Text* t = o.get<Text>();
                   if (!t) ctx.expected("a text component on " + path, "none");
                   if (t->text != text) ctx.expected("text " + in_quotes(text) + " at " + path, in_quotes(t->text));
               };
           }});
}

}  // namespace engine::scenario
