/*
 * Registers scenario commands that hurt the player or check the state of the level. Each command's
 * outer function reads the arguments and returns a step holding just the parsed value. The step
 * looks up players and soldiers when it runs, so it sees the scene of that moment and keeps no
 * pointers between steps.
 */
#include "game/hud/hud_commands.hpp"

#include "engine/registrations.hpp"
#include "engine/runtime.hpp"
#include "engine/scenario/command.hpp"
#include "fps/damage_receiver.hpp"
#include "fps/enemy_ai.hpp"
#include "fps/player_controller.hpp"
#include "game/core/Tags.hpp"
#include "game/level/game_starter.hpp"

namespace game {
namespace {

namespace sc = engine::scenario;

// Prefers the player held by the level's starter and falls back to whichever one the runtime
// finds; the result is null when there is neither, so callers must check it.
fps::PlayerController* level_player() {
    if (auto* starter = engine::runtime().find_of_type<game_starter>())
        if (auto* pc = starter->player_controller()) return pc;
    return engine::runtime().find_of_type<fps::PlayerController>();
}

// Counts by damage receiver and tag, while "expect attack" counts by EnemyAI and ignores the tag,
// so the two totals need not agree.
int living_soldiers() {
    int n = 0;
    for (fps::DamageReceiver* r : engine::runtime().find_all_of_type<fps::DamageReceiver>())
        n += !r->is_dead() && r->game_object().compare_tag(tags::enemy_soldier);
    return n;
}
}  // namespace

void add_hud_commands(engine::Registrations& parts) {
    parts.add_command({"player damage", "player damage N",
                       "the player takes N points of damage, as from a hit (before the tutorial's scaling)", 1, 1,
                       [](const sc::Args& a) -> sc::Step {
                           const int amount = a.count(0, "N", 1000000);
                           return [amount](sc::Context& ctx) {
                               fps::PlayerController* pc = level_player();
                               // The next line dereferences the player, so this relies on fail
                               // leaving the step and not returning.
                               if (!pc) ctx.fail("no level is running (no player)");
                               if (pc->is_dead()) ctx.fail("the player is dead");
                               pc->take_damage(float(amount));
                           };
                       }});

    parts.add_command({"expect enemies", "expect enemies N",
                       "N soldiers are alive (active, tagged enemy_soldier, not dead)", 1, 1,
                       [](const sc::Args& a) -> sc::Step {
                           const int want = a.count(0, "N", 100000);
                           return [want](sc::Context& ctx) {
                               const int got = living_soldiers();
                               if (got != want)
                                   ctx.expected(std::to_string(want) + " living soldiers", std::to_string(got));
                           };
                       }});

    parts.add_command({"expect health", "expect health N", "the player's hit points, rounded, are N", 1, 1,
                       [](const sc::Args& a) -> sc::Step {
                           const int want = a.integer(0, "N");
                           return [want](sc::Context& ctx) {
                               fps::PlayerController* pc = level_player();
                               if (!pc) ctx.fail("no level is running (no player)");
                               // Rounds to the nearest whole number, halves away from zero: 49.5
                               // hit points match 50 and 49.4 match 49. A player with 0.4 left
                               // therefore reads as 0 without being dead by that alone.
                               const int got = int(std::lround(pc->hit_points));
                               if (got != want) ctx.expected("health " + std::to_string(want), std::to_string(got));
                           };
                       }});

    parts.add_command({"expect attack", "expect attack yes|no", "every living soldier may (yes) or may not (no) attack",
                       1, 1, [](const sc::Args& a) -> sc::Step {
                           // The choice comes back as an index into the list, so 0 means "yes";
                           // the order of the two words matters.
                           const bool want = a.choice(0, "yes|no", {"yes", "no"}) == 0;
                           return [want](sc::Context& ctx) {
                               int soldiers = 0, wrong = 0;
                               for (fps::EnemyAI* ai : engine::runtime().find_all_of_type<fps::EnemyAI>()) {
                                   auto* r = ai->game_object().get<fps::DamageReceiver>();
                                   // An EnemyAI with no damage receiver on its object counts as
                                   // living.
                                   if (r && r->is_dead()) continue;
                                   ++soldiers;
                                   wrong += ai->attack_allowed != want;
                               }
                               // With nobody left to check, the command fails in both the yes and
                               // the no form, so a scene without soldiers cannot pass unnoticed.
                               // Otherwise, with five soldiers, one dead and one of the others set
                               // differently, the report says "1 of 4 not".
                               if (soldiers == 0) ctx.fail("no living soldiers");
                               if (wrong)
                                   ctx.expected(
                                       "every soldier " + std::string(want ? "allowed" : "not allowed") + " to attack",
                                       std::to_string(wrong) + " of " + std::to_string(soldiers) + " not");
                           };
                       }});
}

}  // namespace game
