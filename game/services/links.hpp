#pragma once
// The shared link holder: the game's store page (rating), the publisher's two more-games pages,
// the privacy page. The links a screen opens are the statics; a holder in the scene sets them
// for its store platform when it is created and again when it starts. Values come from
// content/links.json (see store_links.hpp).

#include <string>

#include "engine/component.hpp"

namespace game {

enum class game_for { android = 0, amazon = 1 };

class links : public engine::Component {
public:
    game_for plate_form = game_for::android;
    std::string android_app_link, android_more_games, amazon_app_link, amazon_more_games, ios_rate_app, ios_more_app;

    static std::string rate_us_link;
    static std::string more_games_link;
    static std::string more_games_link1;
    static std::string privacy_link;
    static std::string fb_link;
    // The static defaults before any holder has run: the publisher pages and the privacy page.
    static void set_static_defaults();

    links();
    void awake() override { apply(true); }
    void start() override { apply(false); }

private:
    void apply(bool created);
};

}  // namespace game
