/*
 * Finds the download service by tag and, on start, requests the game list, or once that has
 * arrived, the icons and promotion pictures still needed.
 */
#include "game/services/ServerCalling.hpp"

#include "engine/runtime.hpp"
#include "game/core/Tags.hpp"

namespace game {

void ServerCalling::find_service() {
    if (auto* ads = engine::find_with_tag(tags::ads_obj))
        if (auto* s = ads->get<Get_Data_From_Server>()) server_script = s;
}

void ServerCalling::start() {
    Get_Data_From_Server* s = server_script.get();
    if (!s) return;
    if (!s->LinksGot) {
        start_routine(Get_Data_From_Server::game_list_download(server_script, this));
        // The list download starts the later ones itself, so starting them here would duplicate
        // them.
        return;
    }
    if (!s->NativeIconGot) start_routine(Get_Data_From_Server::icon_sheet_download(server_script));
    if (Get_Data_From_Server::inst_counter <= 1) start_routine(Get_Data_From_Server::inst_download(server_script));
}

}  // namespace game
