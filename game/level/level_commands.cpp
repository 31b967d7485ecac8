/*
 * Carries out the level commands (killing soldiers, killing the player, switching the autoplay
 * bot) and runs the unattended play of many levels. The same three functions serve two entrances:
 * run_level_command parses a typed line, and add_level_commands registers them as scenario steps.
 * They report by text, where an empty string means success and anything else is the problem.
 * Objects are looked up afresh at each call, so a scene change between commands leaves no stale
 * pointer here.
 */
#include "game/level/level_commands.hpp"

#include <charconv>
#include <iostream>
#include <sstream>
#include <vector>

#include "engine/registrations.hpp"
#include "engine/runtime.hpp"
#include "engine/scenario/command.hpp"
#include "fps/builders.hpp"
#include "fps/damage_receiver.hpp"
#include "fps/mouse_look.hpp"
#include "fps/player_controller.hpp"
#include "fps/player_walker.hpp"
#include "game/core/Tags.hpp"
#include "game/core/game_data.hpp"
#include "game/level/EnemyWaveSystem.hpp"
#include "game/level/autoplay_bot.hpp"
#include "game/level/autoplay_director.hpp"
#include "game/level/game_starter.hpp"

namespace game {

namespace {
// Asks the level's game_starter first, which knows its player directly, then searches the objects,
// leaving out those about to be destroyed. Null means that neither way found a player.
fps::PlayerController* the_player() {
    if (auto* starter = engine::runtime().find_of_type<game_starter>())
        if (auto* pc = starter->player_controller()) return pc;
    for (auto& o : engine::runtime().objects())
        if (!o->pending_destroy())
            if (auto* pc = o->get<fps::PlayerController>()) return pc;
    return nullptr;
}
}  // namespace

std::string enemies_kill(std::optional<int> count) {
    auto* waves = engine::runtime().find_of_type<EnemyWaveSystem>();
    if (!waves) return "no level is running (no wave system)";
    if (count && *count < 0) return "the count must not be negative";
    // The receivers first: a death can spawn the next wave, which is not part of this kill.
    std::vector<engine::Ref<fps::DamageReceiver>> living;
    for (auto& e : waves->EnemySpawned)
        if (engine::GameObject* o = e.get(); o && !o->pending_destroy())
            if (auto* r = o->get<fps::DamageReceiver>(); r && !r->is_dead()) living.emplace_back(r);
    // Asking for 10 with 4 alive kills 4 and is no error; no count means all of them.
    std::size_t n = count ? std::min<std::size_t>(std::size_t(*count), living.size()) : living.size();
    // Each reference is looked up again before use, because an earlier death in this loop may have
    // removed a later soldier.
    for (std::size_t i = 0; i < n; ++i)
        if (auto* r = living[i].get()) r->die();
    return {};
}

std::string player_die() {
    fps::PlayerController* pc = the_player();
    if (!pc) return "no level is running (no player)";
    if (pc->is_dead()) return "the player is already dead";
    // Goes through the ordinary damage call with an amount far beyond normal health, instead of
    // setting the player dead directly.
    pc->take_damage(1e9f);
    return {};
}

// Repeating a command does no harm: on with a bot present adds no second one, and off without a
// bot does nothing.
std::string autoplay(bool on) {
    engine::GameObject* player = engine::find_with_tag(tags::Player);
    if (!player) return "no level is running (no active object tagged Player)";
    auto* bot = player->get<autoplay_bot>();
    if (on && !bot) player->add<autoplay_bot>();
    if (!on && bot) {
        // Clears the walking direction before the bot goes, so that the last one set does not stay
        // in the walker with nobody to change it.
        if (fps::PlayerController* pc = the_player())
            if (pc->walker) pc->walker->move_input = {0, 0};
        engine::destroy(*bot);
    }
    return {};
}

// Three outcomes: nullopt when the line is no level command, so the caller can try it elsewhere;
// an empty string when it worked; otherwise the message to show.
std::optional<std::string> run_level_command(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    if (w.size() == 3 && w[0] == "enemies" && w[1] == "kill") {
        if (w[2] == "all") return enemies_kill(std::nullopt);
        int n = 0;
        auto [end, ec] = std::from_chars(w[2].data(), w[2].data() + w[2].size(), n);
        // The whole word has to be a number that fits an int: "3x" stops at the x and is refused
        // here, while "-2" parses and is refused by enemies_kill.
        if (ec != std::errc{} || end != w[2].data() + w[2].size())
            return "enemies kill: expected a count or all, got " + w[2];
        return enemies_kill(n);
    }
    if (w.size() == 2 && w[0] == "player" && w[1] == "die") return player_die();
    if (w.size() == 2 && w[0] == "autoplay") {
        if (w[1] == "on") return autoplay(true);
        if (w[1] == "off") return autoplay(false);
        return "autoplay: expected on or off, got " + w[1];
    }
    // Reached by a known first word in a wrong form, such as "player jump" or "enemies kill"
    // without a count. An empty line falls through to nullopt.
    if (!w.empty() && (w[0] == "enemies" || w[0] == "player" || w[0] == "autoplay"))
        return "expected: enemies kill N|all, player die, autoplay on|off";
    return std::nullopt;
}

}  // namespace game

// ---------------------------------------------------------------------------------------------
// The runner's commands and the --autoplay hook

namespace game {
namespace {

namespace sc = engine::scenario;

// Wraps a command as a step: run is called when the step executes, not when it is built, and a
// non-empty text fails the scenario with that message.
sc::Step checked(std::function<std::string()> run) {
    return [run = std::move(run)](sc::Context& ctx) {
        std::string problem = run();
        if (!problem.empty()) ctx.fail(problem);
    };
}
}  // namespace

void add_level_commands(engine::Registrations& parts) {
    parts.add_command({"enemies kill", "enemies kill N|all",
                       "kill N soldiers of the current wave (or all) through their damage receivers", 1, 1,
                       [](const sc::Args& a) -> sc::Step {
                           // The argument is read while the step is being built and n is copied
                           // into it; which soldiers are alive is decided later, when the step
                           // runs. For "all" n stays empty.
                           std::optional<int> n;
                           if (a.text(0) != "all") n = a.count(0, "N", 10000);
                           return checked([n] { return enemies_kill(n); });
                       }});

    parts.add_command({"player die", "player die", "the player dies now, as from a mortal hit", 0, 0,
                       [](const sc::Args&) -> sc::Step { return checked(player_die); }});

    parts.add_command({"autoplay", "autoplay on|off", "put the autoplay bot on the player, or take it off", 1, 1,
                       [](const sc::Args& a) -> sc::Step {
                           // choice gives the position in the list, so 0 stands for "on".
                           bool on = a.choice(0, "on|off", {"on", "off"}) == 0;
                           return checked([on] { return autoplay(on); });
                       }});

    // "aim" turns the player's look (body and head), which the camera follows; turning the
    // camera alone would be undone by the camera control in the next frame.
    parts.commands().set_view_turner([](engine::Runtime&, engine::Vec3 point) {
        fps::PlayerController* pc = the_player();
        fps::MouseLook* look = pc ? pc->mouse_look.get() : nullptr;
        if (!look) return false;
        look->look_towards(point);
        return true;
    });

    // What "spawn" can make where a script builds a case the scenes never do: a second
    // chosen-gun record, soldiers outside any wave.
    parts.commands().add_template(engine::Prefab("game_data", [](engine::GameObject& root) { root.add<game_data>(); }));
    parts.commands().add_template(fps::soldier_prefab({.kind = fps::SoldierKind::assault}));
    parts.commands().add_template(fps::soldier_prefab({.kind = fps::SoldierKind::sniper}));

    // Plays `levels` levels from the start-up scene on, at the runner's fixed 1/60 s frames.
    parts.set_autoplay([](engine::Runtime& rt, int levels) {
        rt.scenes().load(rt.scenes().first());
        auto& director = autoplay_director::begin(levels, [](const std::string& s) { std::cout << s << std::endl; });
        // The loop holds a reference rather than the plain address, because the director could be
        // destroyed within a frame; d is then empty and the loop ends.
        engine::Ref<autoplay_director> d(&director);
        // A generous bound: each level ends by its time limit long before this.
        const long long cap = 1 + static_cast<long long>(levels) * 60 * 60 * 30;
        for (long long f = 0; f < cap && d && !d->finished(); ++f) {
            // Fed before the frame, so that the tap chosen in the previous frame is seen by this
            // one.
            d->feed_input(rt.input());
            rt.frame(1.0 / 60);
        }
        // The result is 0 when the levels were played and 1 otherwise. A stuck director has
        // already logged its reason, so the message below is kept for a director that vanished or
        // ran into the frame limit.
        if (d && d->stuck()) return 1;
        if (!d || !d->finished()) {
            std::cerr << "waveshooter: the autoplay bot did not finish its levels\n";
            return 1;
        }
        return 0;
    });
}

}  // namespace game
