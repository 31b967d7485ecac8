// The publisher's game list: identifiers cleaned and percent-encoded into store links, names
// verbatim, the five promotions from the end, short and malformed lists.

#include <gtest/gtest.h>

#include "engine/runtime.hpp"
#include "game/services/Get_Data_From_Server.hpp"
#include "game/services/store_links.hpp"

namespace {

using game::Get_Data_From_Server;

struct GameListTest : ::testing::Test {
    engine::Runtime rt{engine::RuntimeConfig{.log_echo = false}};
    std::string store = game::content_link("store_app_page");
    // `pairs` pairs "com.pub.gK,Game K", then `promos` identifiers "com.pub.promoJ".
    static std::string list(int pairs, int promos) {
        std::string s;
        for (int k = 1; k <= pairs; ++k) s += "com.pub.g" + std::to_string(k) + ",Game " + std::to_string(k) + ",";
        for (int j = 1; j <= promos; ++j) s += "com.pub.promo" + std::to_string(j) + ",";
        return s;
    }
};

TEST_F(GameListTest, IdentifiersAreCleaned) {
    struct Case {
        const char* raw;
        const char* clean;
    } cases[] = {
        {" com.pub.game\n", "com.pub.game"},       {"Com.pub.game", "om.pub.game"},
        {"com.Pub_Game.x2", "com.Pub_Game.x2"},   {"\r\n  com.pub .game  \t", "com.pub.game"},
        {"..com.pub.game!!", "com.pub.game"},     {"ABC", ""},
        {"com.pub.game&id=evil", "com.pub.game&id=evil"},
    };
    for (auto& c : cases) EXPECT_EQ(Get_Data_From_Server::clean_identifier(c.raw), c.clean) << c.raw;
    // What is left of a downloaded identifier goes into the link percent-encoded.
    EXPECT_EQ(game::store_link("com.pub.game&id=evil"), store + "com.pub.game%26id%3Devil");
}

TEST_F(GameListTest, ThirtySevenEntriesFillEverySlotAndTheFivePromotions) {
    std::string text = list(16, 5);
    text.replace(0, 10, " com.pub.g1\n");  // a leading blank and a trailing line feed on the first
    auto g = Get_Data_From_Server::parse_game_list(text);
    ASSERT_TRUE(g.refused.empty());
    for (int k = 1; k <= 16; ++k) {
        const auto i = static_cast<std::size_t>(k);
        EXPECT_TRUE(g.filled[i]);
        EXPECT_EQ(g.names[i], "Game " + std::to_string(k));
        EXPECT_EQ(g.links[i], store + "com.pub.g" + std::to_string(k));
    }
    ASSERT_TRUE(g.promotions);
    // The last entry belongs to picture 5, the fifth from last to picture 1; slot j counts from the end.
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(g.promo_links[static_cast<std::size_t>(j)], store + "com.pub.promo" + std::to_string(6 - j));
}

TEST_F(GameListTest, ShortOrMalformedLists) {
    struct Case {
        std::string text;
        int filled;       // slots filled from 1
        bool promotions;  // the five promotion links read
        bool refused;
    } cases[] = {
        {list(3, 0), 3, false, false},
        {list(3, 0) + "com.pub.lonely", 3, false, false},  // an identifier without a name
        {list(16, 0), 16, true, false},                    // 32 entries: promotions overlap the pairs
        {",,," + list(16, 5) + ",,", 16, true, false},     // empty entries are dropped
        {"", 0, false, false},
        {std::string("com.pub.g1,Game\xff\xfe,", 17), 0, false, true},  // not text
    };
    for (auto& c : cases) {
        auto g = Get_Data_From_Server::parse_game_list(c.text);
        int filled = 0;
        while (filled < 16 && g.filled[static_cast<std::size_t>(filled + 1)]) ++filled;
        EXPECT_EQ(filled, c.filled) << c.text;
        EXPECT_EQ(g.promotions, c.promotions) << c.text;
        EXPECT_EQ(!g.refused.empty(), c.refused) << c.text;
    }
    // Names are kept verbatim but bounded.
    auto g = Get_Data_From_Server::parse_game_list("com.pub.a," + std::string(5000, 'n') + ",");
    EXPECT_TRUE(g.filled[1]);
    EXPECT_LE(g.names[1].size(), 64u);
}

}  // namespace
