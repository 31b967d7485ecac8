/*
 * Shows randomly drawn games in a coroutine that starts on enable and stops on disable or destroy.
 * Enabling reads names and links from the list, then overlays downloaded slots unless
 * server_games_off is set. The list text brings no icons, so the rotation relies on downloaded
 * pictures or ones already placed in game_images.
 */
#include "game/services/native_icon_ad.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/Tags.hpp"
#include "game/services/store_links.hpp"
#include "sdk/rtl_shaper.hpp"

namespace game {

void native_icon_ad::on_enable() {
    if (!engine::app().internet_reachable()) {
        // Returning here keeps the rotation from being started on an object that was just
        // deactivated.
        game_object().set_active(false);
        return;
    }
    read_game_list(MyTextFile, game_names, games_links);
    if (auto* ads = engine::find_with_tag(tags::ads_obj)) server = ads->get<Get_Data_From_Server>();
    if (auto* s = server.get(); s && !server_games_off) apply_downloaded_slots(*s, game_names, games_links, game_images);
    start_routine(rotation());
}

// Every enable starts a new rotation, so without this stop a re-enabled object would have two
// changing the same icon.
void native_icon_ad::on_disable() { stop_all_routines(); }
void native_icon_ad::on_destroy() { stop_all_routines(); }

engine::Routine native_icon_ad::rotation() {
    for (;;) {
        // Draws from slots 1 to 16, without leaving out this game's own page as draw_other_game
        // does.
        rand = engine::random().range(1, 17);
        const auto k = static_cast<std::size_t>(rand);
        if (game_images[k].empty()) co_return;  // a slot without an icon ends the rotation
        if (auto* i = icon.get())
            i->sprite = game_images[k];
        else if (engine::app().debug_build())
            engine::log().write("native_icon_ad: no icon image");
        if (auto* t = game_name.get())
            t->text = sdk::shape_for_display(game_names[k]);
        else if (engine::app().debug_build())
            engine::log().write("native_icon_ad: no name label");
        co_await engine::wait_seconds(3);
    }
}

// Nothing opens before the first draw, while rand is 0, or for a slot with an empty link.
void native_icon_ad::open_link() {
    if (rand >= 1 && rand <= 16 && !games_links[static_cast<std::size_t>(rand)].empty())
        engine::app().open_url(games_links[static_cast<std::size_t>(rand)]);
}

void native_icon_ad::open_sponsored_link() { engine::app().open_url(content_link("advert_network_privacy")); }

const engine::OpTable& native_icon_ad::operations() const {
    static const engine::OpTable table{
        {"open_link", &native_icon_ad::open_link},
        {"open_sponsored_link", &native_icon_ad::open_sponsored_link},
    };
    return table;
}

}  // namespace game
