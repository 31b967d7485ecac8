/*
 * Builds the first scene: a camera, the advert object, a canvas with the logo, a loading panel and
 * a consent dialog, and a controller object that runs them. Both panels start hidden and are
 * handed to the controller's preloadingscene. The loading timer and the controller point at one
 * another, so the timer's link can be set only once the controller's component exists. The advert
 * object outlives the scene, so a rebuild looks it up by tag before making one.
 */
#include "game/scenes/startup_scene.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameManager1.hpp"
#include "game/core/ObjectNames.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/Tags.hpp"
#include "game/core/check.hpp"
#include "game/core/loading_timer.hpp"
#include "game/core/preloadingscene.hpp"
#include "game/level/GameManager.hpp"
#include "game/scenes/menu_parts.hpp"
#include "game/scenes/ui_kit.hpp"
#include "game/services/read_date_starter.hpp"

namespace game {

using engine::GameObject;

namespace {
GameObject& main_camera() {
    GameObject& cam = engine::create_object(std::string(names::MainCamera));
    cam.set_tag(std::string(tags::MainCamera));
    cam.add<engine::Camera>().background = {0.06f, 0.08f, 0.12f, 1};
    add_interface_sounds(cam);
    return cam;
}
}  // namespace

void build_startup_scene() {
    main_camera();
    // The advert object is made once per process; a later visit of this scene finds it.
    GameObject* ads = engine::find_with_tag(tags::ads_obj);
    // The tag set below is what the lookup finds on a later visit; without it a second object with
    // a second set of services would be made.
    if (!ads) {
        ads = &engine::create_object(std::string(names::ads_obj));
        ads->set_tag(std::string(tags::ads_obj));
        engine::runtime().dont_destroy_on_load(*ads);
        attach_advert_services(*ads);
    }

    GameObject& canvas = engine::make_canvas("StartupCanvas");
    kit::panel("background", canvas, {0, 0}, kit::full_screen, {0.06f, 0.08f, 0.12f, 1});
    auto& logo = kit::text("logo", canvas, {0, 120}, {900, 120}, "WAVESHOOTER", 84, {0.95f, 0.75f, 0.2f, 1});
    logo.bold = true;
    auto& anim = logo.game_object().add<engine::Animator>();
    anim.add_state("pulse", 1.6f, true, "pulse");
    logo.game_object().add<check>();

    GameObject& loading = kit::panel("loading_panel", canvas, {0, -180}, {720, 120}, {0, 0, 0, 0.4f});
    // The back and the bar share one place and size, so the back shows wherever the bar is not
    // drawn.
    auto& bar_back = engine::make_image("bar_back", loading, {0, -15}, {640, 36});
    bar_back.color = {0.2f, 0.22f, 0.26f, 1};
    auto& bar = engine::make_image("buttonToLoad", loading, {0, -15}, {640, 36});
    bar.color = {0.95f, 0.65f, 0.1f, 1};
    bar.fill_method = engine::FillMethod::horizontal;
    auto& label = kit::text("PercentageText", loading, {0, 30}, {300, 40}, "0%", 30, kit::white);
    auto& timer = loading.add<loading_timer>();
    timer.buttonToLoad = &bar;
    timer.PercentageText = &label;
    timer.timeToLoad = startup_load_seconds;
    // Hidden after the timer has its bar, label and time, so it is fully wired before anything
    // shows the panel.
    kit::hidden(loading);

    GameObject& dialog = kit::panel("dialog", canvas, {0, 0}, {820, 420}, {0.1f, 0.12f, 0.16f, 0.97f});
    kit::text("title", dialog, {0, 140}, {760, 60}, "YOUR PRIVACY", 40, kit::white);
    kit::text("message", dialog, {0, 40}, {760, 130},
              "May we use your data to show you adverts that suit you? You can play either way.", 28, {0.85f, 0.9f, 1, 1});
    // Made before the buttons, which need it as their target. They bind to the object and an
    // operation name, so its components can follow later.
    GameObject& controller = engine::create_object("preloadingscene");
    constexpr kit::Look agree_look{.color = kit::go_green, .caption = kit::white};
    constexpr kit::Look decline_look{.color = {0.3f, 0.3f, 0.35f, 1}, .caption = kit::white};
    // Both answers call the same operation; the fixed argument, 1 or 0, is what tells them apart.
    kit::button("yes_consent_1", dialog, {-170, -120}, {280, 90}, "YES, AGREE", agree_look, controller, "yes_consent", 1);
    kit::button("yes_consent_0", dialog, {170, -120}, {280, 90}, "NO, THANKS", decline_look, controller, "yes_consent", 0);
    kit::hidden(dialog);

    controller.add<GameManager1>();  // the audio settings of this run
    auto& pre = controller.add<preloadingscene>();
    // Set by now on either path, found or newly made.
    pre.ads_obj = ads;
    pre.loading_panel = loading;
    pre.dialog = dialog;
    timer.preloadingscene_script = &pre;
    // The release check, against the game's release date.
    auto& release = controller.add<read_date_starter>();
    release.expected_date = 15;
    release.expected_month = 1;
    release.expected_year = 2027;
}

}  // namespace game
