/*
 * Looks up the download service once at start, then asks it for a new link at every press, using
 * the static link when the answer is empty.
 */
#include "game/services/Top_new_games.hpp"

#include "engine/runtime.hpp"
#include "game/core/Tags.hpp"
#include "game/services/Get_Data_From_Server.hpp"
#include "game/services/links.hpp"

namespace game {

void Top_new_games::start() {
    if (!engine::app().internet_reachable()) {
        game_object().set_active(false);
        return;
    }
    if (auto* ads = engine::find_with_tag(tags::ads_obj)) server = ads->get<Get_Data_From_Server>();
}

void Top_new_games::open_top_new_game() {
    std::string link;
    if (auto* s = server.get()) link = s->get_me_random_inst_link();
    if (link.empty()) {
        // The defaults are set before more_games_link1 is read, and an empty result opens nothing.
        links::set_static_defaults();
        link = links::more_games_link1;
    }
    if (!link.empty()) engine::app().open_url(link);
}

const engine::OpTable& Top_new_games::operations() const {
    static const engine::OpTable table{{"open_top_new_game", &Top_new_games::open_top_new_game}};
    return table;
}

}  // namespace game
