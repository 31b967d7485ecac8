/*
 * Runs the promotion strip as a coroutine that the advert manager's show and hide events start and
 * stop. Enabling fills the slots from the list, overlays the downloaded ones, subscribes to both
 * events and tries to show at once. Called keeps repeated show requests from starting a second
 * rotation, and rotation_id_ is the handle by which a running one is stopped.
 */
#include "game/services/custom_banner_timer.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/Tags.hpp"
#include "game/services/AdManager.hpp"
#include "sdk/rtl_shaper.hpp"

namespace game {

void custom_banner_timer::awake() {
    game_object().set_tag(std::string(tags::custom_banner_timer));
    if (auto* ads = engine::find_with_tag(tags::ads_obj)) ads_obj = ads;
}

void custom_banner_timer::on_enable() {
    read_game_list(MyTextFile, game_names, games_links);
    // Repeats the lookup of awake for the case that the advert object did not exist yet at that
    // time.
    if (!ads_obj)
        if (auto* ads = engine::find_with_tag(tags::ads_obj)) ads_obj = ads;
    if (auto* ads = ads_obj.get()) server = ads->get<Get_Data_From_Server>();
    AdManager::On_Show_Custom_Banner.add(*this, [this] { on_btn_banner(); });
    AdManager::On_Hide_Custom_Banner.add(*this, [this] { close_btn_banner(); });
    if (auto* s = server.get()) apply_downloaded_slots(*s, game_names, games_links, game_images);
    if (CanShowCustomBanner) on_btn_banner();
}

void custom_banner_timer::on_disable() {
    // The id of the rotation is kept, so the next on_btn_banner stops the old routine before it
    // starts a new one.
    Called = false;
    AdManager::On_Show_Custom_Banner.remove(this);
    AdManager::On_Hide_Custom_Banner.remove(this);
}

void custom_banner_timer::start() {
    // With CanShowCustomBanner false, on_enable never reaches on_btn_banner, so this is what hides
    // the strip when there is no internet.
    if (!engine::app().internet_reachable()) close_btn_banner();
}

void custom_banner_timer::on_btn_banner() {
    // The network banner owns the banner band while it is on screen: the strip waits for it to go.
    if (engine::app().internet_reachable() && engine::prefs().get_int(keys::RemoveAds) != 1 && CanShowCustomBanner &&
        !AdManager::IsBannerOnScreen) {
        // A repeated show request leaves the current game and its remaining time on screen
        // untouched.
        if (Called) return;
        Called = true;
        if (rotation_id_) stop_routine(rotation_id_);
        rotation_id_ = start_routine(rotation());
    } else {
        close_btn_banner();
    }
}

void custom_banner_timer::close_btn_banner() {
    Called = false;
    if (rotation_id_) stop_routine(rotation_id_);
    rotation_id_ = 0;
    if (auto* strip = banner_obj.get()) strip->set_active(false);
}

// Before the first draw rand is 0, so a press opens nothing; the same holds for a slot with an
// empty link.
void custom_banner_timer::open_link() {
    if (rand >= 1 && rand <= 16 && !games_links[static_cast<std::size_t>(rand)].empty())
        engine::app().open_url(games_links[static_cast<std::size_t>(rand)]);
}

engine::Routine custom_banner_timer::rotation() {
    for (;;) {
        if (auto* strip = banner_obj.get()) strip->set_active(true);
        const int slot = draw_other_game(games_links.data(), 1, 16);
        if (slot == 0) {
            // Every slot promotes this game: nothing to show.
            engine::log().write("custom_banner_timer: every game is this game; banner hidden");
            // The routine is ending itself, so it clears its own state here. If Called stayed
            // true, later show requests would return early and the strip would not come back.
            Called = false;
            rotation_id_ = 0;
            if (auto* strip = banner_obj.get()) strip->set_active(false);
            co_return;
        }
        rand = slot;
        const auto k = static_cast<std::size_t>(slot);
        if (!game_images[k].empty()) {
            if (auto* i = icon.get()) i->sprite = game_images[k];
            if (auto* t = game_name.get()) t->text = sdk::shape_for_display(game_names[k]);
        }
        co_await engine::wait_seconds(6);
    }
}

const engine::OpTable& custom_banner_timer::operations() const {
    static const engine::OpTable table{
        {"on_btn_banner", &custom_banner_timer::on_btn_banner},
        {"close_btn_banner", &custom_banner_timer::close_btn_banner},
        {"open_link", &custom_banner_timer::open_link},
    };
    return table;
}

}  // namespace game
