/*
 * Fills the static links that screens open. A holder derives its links for each store when
 * constructed, and apply copies those of its platform into the statics, after the one-time
 * defaults.
 */
#include "game/services/links.hpp"

#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "game/services/store_links.hpp"

namespace game {

std::string links::rate_us_link;
std::string links::more_games_link;
std::string links::more_games_link1;
std::string links::privacy_link;
std::string links::fb_link;

namespace {
bool defaults_set = false;
const engine::StaticReset reset_links{[] {
    links::rate_us_link.clear();
    links::more_games_link.clear();
    links::more_games_link1.clear();
    links::privacy_link.clear();
    links::fb_link.clear();
    defaults_set = false;
}};
}  // namespace

// The flag limits this to one fill until the static reset, so a second call does not overwrite
// what a holder has set since.
void links::set_static_defaults() {
    if (defaults_set) return;
    defaults_set = true;
    more_games_link1 = content_link("publisher_games");
    fb_link = content_link("publisher_games_alt");
    privacy_link = content_link("privacy_policy");
}

links::links() {
    // A holder may be constructed before the runtime exists; the identifier is then empty.
    const std::string& id = engine::Runtime::exists() ? engine::app().identifier() : std::string();
    android_app_link = store_link(id);
    android_more_games = content_link("publisher_games");
    ios_rate_app = ios_more_app = content_link("apple_app_number");
    amazon_app_link = amazon_store_link(id, false);
    amazon_more_games = amazon_store_link(id, true);
}

// On Android only the call from awake writes more_games_link1; the later one from start leaves it
// alone.
void links::apply(bool created) {
    set_static_defaults();
    if (plate_form == game_for::android) {
        rate_us_link = android_app_link;
        more_games_link = android_more_games;
        if (created) more_games_link1 = android_more_games;
    } else if (plate_form == game_for::amazon) {
        rate_us_link = amazon_app_link;
        more_games_link = amazon_more_games;
    }
    // This comes last so that an iPhone gets app-store links whatever plate_form says.
    if (engine::app().platform() == engine::Platform::iphone) {
        rate_us_link = apple_store_link(ios_rate_app);
        more_games_link = more_games_link1 = apple_store_link(ios_more_app);
    }
}

}  // namespace game
