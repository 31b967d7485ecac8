/*
 * Registers the script commands that drive and check the advert, purchase, configuration,
 * analytics and web services. Each command is a name, a usage text, a help text, the least and
 * greatest number of arguments, and a parser. The parser checks the arguments and returns a step,
 * a closure that acts on the service singletons when its line runs. Bad arguments are therefore
 * reported through malformed() while parsing, and unmet conditions through ctx.expected() while
 * running. Steps capture their parsed values by copy, as the argument object belongs to the parse.
 */
#include "game/services/scenario_commands.hpp"

#include <sstream>

#include "engine/registrations.hpp"
#include "engine/runtime.hpp"
#include "engine/scenario/command.hpp"
#include "engine/scenario/expect.hpp"
#include "sdk/advert_network.hpp"
#include "sdk/advert_screen.hpp"
#include "sdk/analytics.hpp"
#include "sdk/mediation.hpp"
#include "sdk/purchasing.hpp"
#include "sdk/remote_config.hpp"
#include "sdk/settings.hpp"
#include "sdk/web.hpp"

namespace game {

namespace {
namespace sc = engine::scenario;
}  // namespace

void add_service_commands(engine::Registrations& parts) {
    // choice() gives the position of the word in its list, so 0 means "complete" here; the
    // commands below use the same test.
    parts.add_command({"advert", "advert complete|skip",
                       "end the advert on screen as watched to the end, or as skipped", 1, 1,
                       [](const sc::Args& a) -> sc::Step {
                           bool complete = a.choice(0, "the answer", {"complete", "skip"}) == 0;
                           return [complete](sc::Context& ctx) {
                               auto& screen = sdk::AdvertScreen::instance();
                               // An answer only makes sense while an advert is up, so a script
                               // that sends one too early is told so.
                               if (!screen.showing()) ctx.expected("an advert on screen", "none");
                               if (complete)
                                   screen.complete();
                               else
                                   screen.skip();
                           };
                       }});

    parts.add_command(
        {"advert fill", "advert fill on|off|rate",
         "make every advert load fill (on), fail with no fill (off), or follow the fill-rate setting (rate)", 1, 1,
         [](const sc::Args& a) -> sc::Step {
             std::size_t c = a.choice(0, "the fill", {"on", "off", "rate"});
             return [c](sc::Context&) {
                 // Three states in one optional: "on" (0) gives true, "off" (1) gives false, and
                 // "rate" (2) leaves it empty, which lifts the forcing.
                 std::optional<bool> fill;
                 if (c < 2) fill = c == 0;
                 // Both advert paths get the same value; forcing only one would let the other
                 // still fill, or fail, by its own rule.
                 sdk::AdvertNetwork::instance().set_forced_fill(fill);
                 sdk::Mediation::instance().set_forced_fill(fill);
             };
         }});

    parts.add_command({"purchase", "purchase confirm|cancel", "answer the purchase confirmation on screen", 1, 1,
                       [](const sc::Args& a) -> sc::Step {
                           bool confirm = a.choice(0, "the answer", {"confirm", "cancel"}) == 0;
                           return [confirm](sc::Context& ctx) {
                               auto& store = sdk::Purchasing::instance();
                               // The store must be waiting for an answer, so the command that
                               // opens the purchase has to come earlier in the script.
                               if (!store.awaiting_confirmation())
                                   ctx.expected("a purchase awaiting confirmation", "none");
                               if (confirm)
                                   store.confirm();
                               else
                                   store.cancel();
                           };
                       }});

    parts.add_command({"remote priority", "remote priority N",
                       "deliver a remote configuration with \"Priority\" = N, as a fetch would", 1, 1,
                       [](const sc::Args& a) -> sc::Step {
                           int n = a.integer(0, "N");
                           // The delivered configuration holds this one key and nothing else.
                           return [n](sc::Context&) { sdk::RemoteConfig::instance().deliver({{"Priority", n}}); };
                       }});

    parts.add_command({"setting", "setting KEY=VALUE", "override a service setting (as --setting does)", 1, 1,
                       [](const sc::Args& a) -> sc::Step {
                           std::string text = a.text(0);
                           // Checked now, applied when the line runs.
                           sdk::Settings probe;
                           // The override is tried on a throwaway Settings object, so a bad key or
                           // value is refused at parse time without touching the live settings. An
                           // empty error text means it was accepted.
                           if (auto error = probe.apply_override(text); !error.empty()) a.malformed(error);
                           return [text](sc::Context&) { sdk::settings().apply_override(text); };
                       }});

    parts.add_command({"expect event", "expect event NAME [KEY VALUE]",
                       "some analytics event NAME was recorded (with the integer parameter KEY = VALUE)", 1, 3,
                       [](const sc::Args& a) -> sc::Step {
                           // The limits of 1 to 3 arguments would let two through, a KEY without
                           // its VALUE, so that count is refused by hand.
                           if (a.size() == 2) a.malformed("expect event takes NAME, or NAME KEY VALUE");
                           std::string name = a.text(0);
                           std::optional<std::pair<std::string, int>> param;
                           if (a.size() == 3) param = std::make_pair(a.text(1), a.integer(2, "VALUE"));
                           return [name, param](sc::Context& ctx) {
                               std::ostringstream seen;
                               int count = 0;
                               // The scan covers all recorded events and stops at the first match.
                               // Without a parameter the name alone is enough. With one, events of
                               // the right name but another value are counted and their values
                               // collected for the failure text; events that lack the key are only
                               // counted.
                               for (auto& e : sdk::analytics().recorded()) {
                                   if (e.name != name) continue;
                                   ++count;
                                   if (!param) return;
                                   auto it = e.params.find(param->first);
                                   if (it != e.params.end() && it->second == param->second) return;
                                   if (it != e.params.end()) seen << " " << param->first << "=" << it->second;
                               }
                               std::string what =
                                   "event " + name +
                                   (param ? " with " + param->first + " = " + std::to_string(param->second) : "");
                               // Wanting n = 3 of an event recorded with n=1 and n=2 reports "2
                               // such events, n=1 n=2".
                               ctx.expected(what, count == 0 ? "no such event"
                                                             : std::to_string(count) + " such events," + seen.str());
                           };
                       }});

    parts.add_command(
        {"expect consent", "expect consent true|false|none", "the consent the advert network received last", 1, 1,
         [](const sc::Args& a) -> sc::Step {
             std::string want = a.text(a.choice(0, "the consent", {"true", "false", "none"}) == 2 ? 0 : 0);
             return [want](sc::Context& ctx) {
                 const sdk::MetaData* gdpr = sdk::AdvertNetwork::instance().last_metadata("gdpr");
                 const std::string* v = gdpr ? gdpr->get("consent") : nullptr;
                 // No "gdpr" metadata and metadata without a "consent" entry both read as "none",
                 // the same word the script uses, so one string comparison covers all three
                 // answers.
                 std::string got = v ? *v : "none";
                 if (got != want) ctx.expected("consent " + want, got);
             };
         }});

    parts.add_command(
        {"expect downloads", "expect downloads idle|busy [S]",
         "no web request is in flight (idle) or one is (busy); with S, wait up to S seconds of wall time for it", 1, 2,
         [](const sc::Args& a) -> sc::Step {
             bool idle = a.choice(0, "the state", {"idle", "busy"}) == 0;
             // Without S the wait is 0. The cap of 120 seconds below keeps a mistyped number from
             // stalling a script for long.
             double wait = a.size() > 1 ? a.seconds(1, "S") : 0;
             if (wait > 120) a.malformed("S is more than 120 seconds of wall time: '" + a.text(1) + "'");
             return [idle, wait](sc::Context& ctx) {
                 // Comparing two truths serves both words: with 2 requests in flight the left side
                 // is false, which matches busy (idle false) and not idle.
                 auto holds = [idle] { return (sdk::web().in_flight() == 0) == idle; };
                 // Waits in wall time because real downloads do not advance with the game's clock.
                 if (ctx.run_real_until(holds, wait)) return;
                 std::string what = idle ? "downloads idle" : "a download in flight";
                 if (wait > 0) what += " within " + sc::number(wait) + " s";
                 // A failed "busy" means that nothing was in flight, so "none" is exact; a failed
                 // "idle" gives the number still running.
                 ctx.expected(what, idle ? std::to_string(sdk::web().in_flight()) + " in flight" : "none");
             };
         }});
    parts.add_command({"expect advert", "expect advert showing|none", "whether a full-screen advert is on screen", 1, 1,
                       [](const sc::Args& a) -> sc::Step {
                           bool showing = a.choice(0, "the state", {"showing", "none"}) == 0;
                           return [showing](sc::Context& ctx) {
                               // The state is read when the line runs, not at parse time, so
                               // earlier commands in the script have already taken effect.
                               bool now = sdk::AdvertScreen::instance().showing();
                               if (now != showing)
                                   ctx.expected(showing ? "an advert on screen" : "no advert on screen",
                                                now ? "one" : "none");
                           };
                       }});
}

}  // namespace game
