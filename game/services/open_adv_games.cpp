/*
 * Builds the store page address that suits the running platform and opens it.
 */
#include "game/services/open_adv_games.hpp"

#include "engine/runtime.hpp"
#include "game/services/store_links.hpp"

namespace game {

// The same argument is a package name or an app number depending on the platform, so a button must
// pass the matching kind. An empty link opens nothing.
void open_adv_games::open_link(std::string pkg_id) {
    std::string link;
    switch (engine::app().platform()) {
        case engine::Platform::android:
        case engine::Platform::windows_player:
            link = store_link(pkg_id);
            break;
        case engine::Platform::iphone:
            link = apple_store_link(pkg_id);
            break;
        default:
            return;
    }
    if (!link.empty()) engine::app().open_url(link);
}

const engine::OpTable& open_adv_games::operations() const {
    static const engine::OpTable table{{"open_link", &open_adv_games::open_link}};
    return table;
}

}  // namespace game
