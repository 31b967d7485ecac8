// The level tables as shipped, and bad tables refused with the table and entry named.

#include <gtest/gtest.h>

#include <fstream>

#include "game/level/level_content.hpp"

namespace {

using namespace game::content;

// Loads the shipped level, soldier and environment tables and checks the promises the game relies
// on, such as enough spawn points within each level's distance band. It then feeds the parsers
// damaged tables and compares the complete error text. A loader or parser returns either a value
// or an error, so the tests look at the value first and print the error when it is absent. Each
// damaged table is a valid one with a small change, which ties the message to that change.
const std::filesystem::path content_dir = std::filesystem::path(WS_SOURCE_DIR) / "content";

TEST(LevelContent, ShippedTablesCoverEveryLevelAndMap) {
    auto levels = load_levels(content_dir);
    ASSERT_TRUE(levels.value) << levels.error;
    EXPECT_EQ(levels.value->last_level(), 30);
    EXPECT_EQ(levels.value->tutorial.waves.NumOfWaves.size(), 3u);
    EXPECT_EQ(levels.value->at(1).waves.NumOfWaves.size(), 3u);  // the three-wave level of the scenarios
    // A level past the end of the table gets the last entry, so asking for 99 gives level 30 and
    // does not fail.
    EXPECT_EQ(levels.value->at(99).level, 30);
    // Launchers come from level 10 on (every level after reads one), never in the tutorial.
    for (int L = 1; L <= 30; ++L) EXPECT_EQ(levels.value->at(L).rockets > 0, L >= 10) << L;
    EXPECT_EQ(levels.value->tutorial.rockets, 0);
    auto envs = load_environments(content_dir);
    ASSERT_TRUE(envs.value) << envs.error;
    ASSERT_EQ(envs.value->maps.size(), 4u);
    for (const Environment& e : envs.value->maps) {
        EXPECT_GE(e.spawn_points.size(), 12u) << e.name;
        EXPECT_GE(e.sniper_posts.size(), 4u) << e.name;
        EXPECT_GE(e.obstacles.size(), 10u) << e.name;
        // From every spawn point, every level's band holds at least three other points, so a
        // wave never has to fall back to the whole environment.
        for (int L = 1; L <= 30; ++L) {
            const LevelEntry& lv = levels.value->at(L);
            for (const Place& centre : e.spawn_points) {
                int in_band = 0;
                for (const Place& p : e.spawn_points) {
                    float d = glm::distance(p.position, centre.position);
                    // Both ends of the band are inclusive, and a max_distance of 0 means that
                    // there is no upper limit. With a band of 20 to 60, points at exactly 20 and
                    // 60 count and one at 61 does not.
                    in_band += d >= lv.min_distance && (lv.max_distance == 0 || d <= lv.max_distance);
                }
                EXPECT_GE(in_band, 3) << e.name << " level " << L << " around " << centre.name;
            }
        }
    }
}

TEST(LevelContent, SoldierTemplatesAreReadAndChecked) {
    auto shipped = load_soldiers(content_dir);
    ASSERT_TRUE(shipped.value) << shipped.error;
    EXPECT_EQ(shipped.value->sniper.kind, fps::SoldierKind::sniper);
    // A sniper has to see farther than an assault soldier; the exact distances are left free to
    // change.
    EXPECT_GT(shipped.value->sniper.view_distance, shipped.value->assault.view_distance);
    // A valid template, used for the assault entry in both broken tables, so that the error can
    // come from nothing but the sniper entry.
    const std::string one = R"({"health": 100, "view_distance": 60, "accuracy": 0.3, "damage_per_shot": 10, "fire_interval": 1.2, "move_speed": 3.5, "corpse_seconds": 4})";
    // The sniper's accuracy of 1.5 lies outside 0 to 1, and the message has to name the table, the
    // template and the field.
    auto bad = parse_soldiers(R"({"assault": )" + one + R"(, "sniper": {"health": 100, "view_distance": 60, "accuracy": 1.5, "damage_per_shot": 10, "fire_interval": 1.2, "move_speed": 0, "corpse_seconds": 4}})", "soldiers");
    EXPECT_EQ(bad.error, "soldiers: sniper: accuracy must be from 0 to 1");
    EXPECT_EQ(parse_soldiers(R"({"assault": )" + one + "}", "soldiers").error, "soldiers: missing \"sniper\"");
}

// Wraps an entry in a table that is otherwise valid, behind a good level 1 and with a good
// tutorial. The entry is therefore the second in the list, which is why an unreadable one is
// reported as levels[1].
std::string levels_with(const std::string& entry) {
    return R"({"levels": [{"level": 1, "waves": [{"assault": 1, "snipers": 0}], "min_distance": 0, "max_distance": 0, "time": 60, "enemies": 1}, )" +
           entry + R"(], "tutorial": {"waves": [{"assault": 1, "snipers": 0}], "min_distance": 0, "max_distance": 0, "time": 60, "enemies": 1}})";
}

TEST(LevelContent, BadLevelTablesAreRefusedNamingTheEntry) {
    const std::string good = R"({"level": 2, "waves": [{"assault": 2, "snipers": 1}], "min_distance": 20, "max_distance": 60, "time": 90, "enemies": 2})";
    // Shows that the wrapper passes with a good entry; without this, the refusals below could be
    // caused by the wrapper itself.
    ASSERT_TRUE(parse_levels(levels_with(good), "levels").value);
    // An entry is named by its level number once that could be read, and by its place in the list
    // before that. Waves are counted from 1, so the negative count in the second wave is reported
    // as wave 2. The gap case lists level 3 right after level 1 and is told that level 2 has no
    // entry.
    struct Case {
        std::string source, message;
    } cases[] = {
        {"{not json", "levels: not valid JSON"},
        {levels_with(R"({"level": 3, "waves": [{"assault": 1, "snipers": 0}], "min_distance": 0, "max_distance": 0, "time": 9, "enemies": 1})"),
         "levels: no entry for level 2"},
        {levels_with(R"({"level": 1, "waves": [{"assault": 1, "snipers": 0}], "min_distance": 0, "max_distance": 0, "time": 9, "enemies": 1})"),
         "levels: level 1: listed twice"},
        {levels_with(R"({"level": 2, "waves": [{"assault": 1, "snipers": 0}], "min_distance": 20, "max_distance": 10, "time": 9, "enemies": 1})"),
         "levels: level 2: max_distance 10 is below min_distance 20"},
        {levels_with(R"({"level": 2, "waves": [], "min_distance": 0, "max_distance": 0, "time": 9, "enemies": 1})"),
         "levels: level 2: has no waves"},
        {levels_with(R"({"level": 2, "waves": [{"assault": 1, "snipers": 0}, {"assault": -1, "snipers": 0}], "min_distance": 0, "max_distance": 0, "time": 9, "enemies": 1})"),
         "levels: level 2, wave 2: a soldier count is negative"},
        {levels_with(R"({"level": 2, "waves": [{"assault": 1}], "min_distance": 0, "max_distance": 0, "time": 9, "enemies": 1})"),
         "levels: level 2, wave 1: missing \"snipers\""},
        {levels_with(R"({"level": 2, "waves": [{"assault": 1, "snipers": 0}], "min_distance": 0, "max_distance": 0, "time": 0, "enemies": 1})"),
         "levels: level 2: time must be positive"},
        {levels_with(R"({"level": 2, "waves": [{"assault": 1, "snipers": 1}], "min_distance": 0, "max_distance": 0, "time": 9, "enemies": 1, "rockets": 1})"),
         "levels: level 2: rockets must be 0 or from 2 to 600 seconds"},
        {levels_with(R"({"level": 2, "waves": [{"assault": 1, "snipers": 1}], "min_distance": 0, "max_distance": 0, "time": 9, "enemies": 1, "rockets": "often"})"),
         "levels: level 2: \"rockets\" is not a number"},
        {levels_with(R"({"level": "two"})"), "levels: levels[1]: \"level\" is not a whole number"},
        {R"({"levels": []})", "levels: no levels"},
    };
    for (const Case& c : cases) {
        auto r = parse_levels(c.source, "levels");
        // The message is printed with a failure because it is what tells one case from the next.
        EXPECT_FALSE(r.value) << c.message;
        EXPECT_EQ(r.error, c.message);
    }
}

TEST(LevelContent, BadEnvironmentsAreRefusedNamingTheEntry) {
    auto shipped = load_environments(content_dir);
    // The edits below start from the shipped text, so it has to be valid before a refusal can be
    // put down to an edit.
    ASSERT_TRUE(shipped.value);
    std::ifstream in(content_dir / "environments.json");
    std::string source((std::istreambuf_iterator<char>(in)), {});
    // Changes the first match in a fresh copy of the shipped text, so the edits do not pile up. If
    // the text is no longer in the file, the check fails and names it, and the unchanged copy is
    // returned; whoever edits environments.json must keep these strings in step.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = source;
        auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) s.replace(at, from.size(), to);
        return s;
    };
    // Environments and their lists are counted from 0 here, unlike waves: the second spawn point
    // is spawn_points[1]. Since the first match is edited, most cases land in environment 0; the
    // renamed desert_town is environment 1.
    struct Case {
        std::string source, message;
    } cases[] = {
        // The same spawn point listed twice would make the distinct draw run for ever.
        {with(R"("name": "SpawnPoint_2")", R"("name": "SpawnPoint_1")"),
         "env: environment 0 (training_ground), spawn_points[1]: \"SpawnPoint_1\" is listed twice"},
        {with(R"("position": [-54, 0, -18])", R"("position": [-54, 0, -54])"),
         "env: environment 0 (training_ground), spawn_points[1]: \"SpawnPoint_2\" stands on the same place as \"SpawnPoint_1\""},
        {with(R"("name": "desert_town")", R"("name": "training_ground")"),
         "env: environment 1 (training_ground): the name is used twice"},
        {with(R"("ground": [0.42, 0.55, 0.3])", R"("ground": [4.2, 0.55, 0.3])"),
         "env: environment 0 (training_ground): \"ground\" must hold values from 0 to 1"},
        {with(R"("size": [4, 7, 4])", R"("size": [4, 0, 4])"),
         "env: environment 0 (training_ground), obstacles[0]: size must be positive"},
        {with(R"("sniper_enemy")", R"("sniper")"), "env: tutorial: missing \"sniper_enemy\""},
    };
    for (const Case& c : cases) {
        auto r = parse_environments(c.source, "env");
        EXPECT_FALSE(r.value) << c.message;
        EXPECT_EQ(r.error, c.message);
    }
    // Both the list and the tutorial are empty, and the number of environments is what gets
    // reported.
    auto three = parse_environments(R"({"environments": [], "tutorial": {}})", "env");
    EXPECT_EQ(three.error, "env: needs 4 environments, one per map, found 0");
}

}  // namespace
