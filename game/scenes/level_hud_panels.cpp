// The panels over the level on "ResultsCanvas": pause, the results of a won and a lost level,
// the prompts and notices, and the scratch mark. Each is hidden until the interface shows it;
// buttons run the operations of "GameManager" they are named after.

#include "engine/anim/animation_curve.hpp"
#include "engine/anim/animator.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/hud/InGameGUI.hpp"
#include "game/hud/curve_fadeout.hpp"
#include "game/hud/curve_fadeout_image.hpp"
#include "game/hud/popup_scaling.hpp"
#include "game/hud/rate_us_check.hpp"
#include "game/hud/rate_us_panel.hpp"
#include "game/hud/scratch_effect.hpp"
#include "game/level/CurveMoveNew.hpp"
#include "game/level/GiftPanelController.hpp"
#include "game/level/ScifiCrate.hpp"
#include "game/level/curveMove.hpp"
#include "game/scenes/level_build.hpp"
#include "game/scenes/promo_parts.hpp"
#include "game/scenes/ui_kit.hpp"
#include "game/services/Level_Fail_Analytics.hpp"
#include "game/services/can_enable.hpp"
#include "game/services/level_complete_analytics.hpp"
#include "game/services/reward_video_interface.hpp"

namespace game::level_build {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;

namespace {

constexpr kit::Look panels_look{.color = kit::control_grey, .caption = kit::white, .translated = true};
constexpr kit::Look panels_go_look{.color = kit::go_green, .caption = kit::white, .translated = true};
constexpr kit::Look panels_no_look{.color = {0.55f, 0.2f, 0.2f, 1}, .caption = kit::white, .translated = true};
constexpr Vec2 panels_prompt_at{0, -40};
constexpr Vec2 panels_prompt_size{640, 300};

// A hidden panel that the interface's `field` shows.
GameObject& panels_panel(const PanelCanvas& c, const char* name, Vec2 at, Vec2 size, Ref<GameObject> InGameGUI::*field,
                         engine::Vec4 color = kit::night(0.92f)) {
    GameObject& p = kit::hidden_panel(name, c.canvas, at, size, color);
    c.gui.*field = p;
    return p;
}

// A dialog over the results that the interface's `field` shows: it shades the screen and takes
// every press until it is answered. Returns its box.
GameObject& panels_dialog(const PanelCanvas& c, const char* name, Vec2 at, Vec2 size, Ref<GameObject> InGameGUI::*field) {
    GameObject& box = kit::dialog(name, c.canvas, at, size, kit::night(0.95f));
    c.gui.*field = box.parent();
    return box;
}

// A button bound to the operation it is named after, on "GameManager".
engine::Button& panels_button(const PanelCanvas& c, GameObject& parent, const char* op, Vec2 at, Vec2 size, const char* caption,
                              const kit::Look& look = panels_look) {
    return kit::button(op, parent, at, size, caption, look, c.gm, op);
}

// A popup that grows in over a quarter second, also in a paused game.
void panels_grows_in(GameObject& panel) {
    auto& p = panel.add<popup_scaling>();
    p.curve = engine::AnimationCurve::ease_in_out(0, 0, 1, 1);
    p.speed = 4;
    p.initial_scale_factor = 0.6f;
    p.final_scale_factor = 1;
}

// A title that glides in from the left each time its panel shows, also in a paused game.
void panels_slides_in(engine::Text& title) {
    auto& m = title.game_object().add<curveMove>();
    m.curve = engine::AnimationCurve::ease_in_out(0, 0, 1, 1);
}

// The gift of a won level, left of the results: a check mark fades in, then the gift crate
// shows; 2 s later it opens (its animator takes over from the panel's wobble) and, when the
// opening has played, shows what it held. The crate's caption glides in from the right, and
// keeps gliding under a gift panel, as the results' title does not.
void panels_gift(GameObject& success) {
    engine::Image& badge = kit::icon("mission_badge", success, {-460, 130}, {100, 100}, "check");
    badge.color.w = 0;  // as the fade starts: the frame the panel shows draws none of it
    auto& fade_in = badge.game_object().add<curve_fadeout_image>();
    fade_in.curve = engine::AnimationCurve::ease_in_out(0, 0, 1, 1);
    fade_in.initial_offset = 0;
    GameObject& gift = kit::hidden(engine::make_rect("GiftPanel", success, {-460, -20}, {240, 190}));
    fade_in.next_obj = {&gift};
    gift.add<engine::Animator>().add_state("wobble", 0.8f, true, "pulse");
    engine::Text& caption = kit::label("gift_title", gift, {0, 60}, {220, 40}, "YOUR GIFT", 26, kit::coin_gold);
    auto& glide = caption.game_object().add<CurveMoveNew>();
    glide.curve = engine::AnimationCurve::ease_in_out(0, 0, 1, 1);
    glide.quickSlideDistance = {80, 0, 0};
    GameObject& crate = kit::hidden(kit::icon("Crate", gift, {0, -30}, {120, 120}, "crate").game_object());
    auto& opening = crate.add<engine::Animator>();
    opening.add_state("open", 0.6f, false, "crate_open").end_message = "OnThem";
    opening.set_enabled(false);
    auto& contents = crate.add<ScifiCrate>();
    contents.objs = {&kit::hidden(kit::icon("lid_open", crate, {0, 0}, {120, 120}, "crate_open").game_object()),
                     &kit::hidden(kit::icon("coins", crate, {0, 40}, {56, 56}, "coin").game_object())};
    auto& controller = gift.add<GiftPanelController>();
    controller.Crate = crate;
    controller.time_ = 2;
}

}  // namespace

PausePanel build_pause_panel(const PanelCanvas& c) {
    GameObject& pause = panels_panel(c, "pause_panel", {0, 0}, kit::full_screen, &InGameGUI::pause_panel, {0, 0, 0, 0.7f});
    panels_slides_in(kit::label("title", pause, {0, 160}, {600, 80}, "PAUSED", 56, kit::white));
    engine::Button& resume = panels_button(c, pause, "resume_pressed", {0, 40}, {320, 80}, "RESUME", panels_go_look);
    resume.default_focus = true;
    panels_button(c, pause, "restart_btn_pressed", {0, -60}, {320, 80}, "RESTART");
    panels_button(c, pause, "home_btn_pressed", {0, -160}, {320, 80}, "MAIN MENU");
    panels_grows_in(pause);
    return {pause, resume};
}

GameObject& build_success_panel(const PanelCanvas& c) {
    GameObject& success = panels_panel(c, "level_success_panel", {0, 0}, kit::full_screen, &InGameGUI::level_success_panel);
    // The rows of buttons stand clear of the banner band along the bottom edge.
    panels_slides_in(kit::label("title", success, {0, 250}, {800, 90}, "MISSION ACCOMPLISHED", 56, kit::coin_gold));
    kit::label("kills_label", success, {-120, 140}, {300, 60}, "ENEMIES KILLED", 28, kit::white);
    c.gui.game_end_enimies_killed_count =
        kit::text("game_end_enimies_killed_count", success, {130, 140}, {150, 60}, "0", 36, kit::white);
    kit::label("coins_label", success, {-120, 75}, {300, 60}, "COINS EARNED", 28, kit::white);
    c.gui.game_end_total_coins = kit::text("game_end_total_coins", success, {130, 75}, {150, 60}, "0", 36, kit::coin_gold);
    panels_button(c, success, "next_button_pressed", {0, -15}, {320, 80}, "NEXT LEVEL", panels_go_look).default_focus = true;
    // The dearer deals of the immediate-mode store; its PLAY plays the level again.
    kit::button("open_store1", success, {400, -15}, {240, 70}, "DEALS", panels_look, c.gm, "open_store1");
    video_offer(success, "double_coins_pressed", {400, 75}, {240, 60}, "DOUBLE COINS").is_double_coins = true;
    success.add<level_complete_analytics>();
    panels_button(c, success, "restart_btn_pressed", {-220, -105}, {200, 70}, "RESTART");
    panels_button(c, success, "home_btn_pressed", {0, -105}, {200, 70}, "MENU");
    // The share offer ("share_us_panel", 100 coins) until it is taken in this level.
    panels_button(c, success, "share_offer_pressed", {220, -105}, {200, 70}, "SHARE");
    panels_button(c, success, "open_more_games", {-220, -185}, {200, 60}, "MORE GAMES");
    panels_button(c, success, "remove_ads", {220, -185}, {200, 60}, "NO ADS").game_object().add<can_enable>().is_remove_button =
        true;
    // The rating button of the results: store page, or more games after a "no".
    auto& rate = kit::button("rate_us_check", success, {0, -185}, {200, 60}, "RATE US", panels_look);
    auto& check = rate.game_object().add<rate_us_check>();
    check.icon = rate.game_object().get<engine::Image>();
    check.more_Games = engine::Sprite("more_games");
    panels_gift(success);
    panels_grows_in(success);
    return success;
}

GameObject& build_fail_panel(const PanelCanvas& c) {
    GameObject& fail = panels_panel(c, "level_fail_panel", {0, 0}, kit::full_screen, &InGameGUI::level_fail_panel);
    fail.add<Level_Fail_Analytics>();
    // A dark red wash over the panel that fades in as it shows, behind everything on it.
    auto& wash = engine::make_rect("fail_wash", fail, {0, 0}, kit::full_screen).add<engine::RawImage>();
    wash.color = {0.3f, 0.02f, 0.02f, 0.5f};  // the fade's first opacity, for the frame the panel shows
    wash.raycast_target = false;
    wash.game_object().add<curve_fadeout>().curve = engine::AnimationCurve::ease_in_out(0, 0, 1, 1);
    panels_slides_in(kit::label("title", fail, {0, 200}, {800, 90}, "MISSION FAILED", 56, {1, 0.35f, 0.3f, 1}));
    panels_button(c, fail, "restart_btn_pressed", {0, 70}, {320, 80}, "TRY AGAIN", panels_go_look).default_focus = true;
    panels_button(c, fail, "home_btn_pressed", {0, -20}, {320, 80}, "MAIN MENU");
    panels_button(c, fail, "buy_button_pressed", {0, -110}, {320, 80}, "STORE");
    // The immediate-mode store's deals; its PLAY tries the level again.
    kit::button("open_store", fail, {0, -190}, {320, 60}, "DEALS", panels_look, c.gm, "open_store");
    panels_grows_in(fail);
    return fail;
}

GameObject& build_prompts(const PanelCanvas& c) {
    GameObject& reward = panels_dialog(c, "reward_panel", {0, 0}, {640, 360}, &InGameGUI::reward_panel);
    kit::label("title", reward, {0, 80}, {600, 70}, "REWARD COLLECTED", 40, kit::white);
    panels_button(c, reward, "close_reward_panel", {0, -90}, {240, 70}, "OK").cancel = true;

    GameObject& not_enough = panels_dialog(c, "not_enough_panel", {0, 0}, {640, 360}, &InGameGUI::not_enough_panel);
    kit::label("title", not_enough, {0, 60}, {600, 120}, "NOT ENOUGH COINS", 40, kit::white);
    auto& close = kit::button("close_not_enough", not_enough, {0, -100}, {240, 70}, "OK", panels_look);
    close.cancel = true;
    close.add_listener([notice = Ref<GameObject>(not_enough.parent())] {
        if (notice) notice->set_active(false);
    });

    GameObject& want = panels_dialog(c, "want_to_rate", panels_prompt_at, panels_prompt_size, &InGameGUI::want_to_rate);
    kit::label("question", want, {0, 70}, {600, 80}, "DO YOU LIKE THE GAME?", 36, kit::white);
    kit::button("yes_or_no_1", want, {-130, -70}, {220, 70}, "YES", panels_go_look, c.gm, "yes_or_no", 1);
    kit::button("yes_or_no_0", want, {130, -70}, {220, 70}, "NO", panels_no_look, c.gm, "yes_or_no", 0).cancel = true;

    GameObject& rate_box = panels_dialog(c, "rate_us_panel", panels_prompt_at, panels_prompt_size, &InGameGUI::rate_us_panel);
    GameObject& rate = *rate_box.parent();  // the prompt the interface shows and its buttons close
    rate.add<rate_us_panel>();
    kit::label("question", rate_box, {0, 70}, {600, 80}, "PLEASE RATE US", 36, kit::white);
    kit::button("rate_us_ingame_pressed", rate_box, {-130, -70}, {220, 70}, "RATE", panels_go_look, rate, "rate_us_ingame_pressed");
    kit::button("close_ingame_pressed", rate_box, {130, -70}, {220, 70}, "LATER", panels_look, rate, "close_ingame_pressed").cancel =
        true;

    GameObject& share = panels_dialog(c, "share_us_panel", panels_prompt_at, panels_prompt_size, &InGameGUI::share_us_panel);
    kit::label("question", share, {0, 70}, {600, 80}, "SHARE FOR 100 COINS", 36, kit::white);
    panels_button(c, share, "share_game", {-130, -70}, {220, 70}, "SHARE", panels_go_look);
    panels_button(c, share, "share_close_btn", {130, -70}, {220, 70}, "CLOSE").cancel = true;

    GameObject& shared =
        panels_dialog(c, "share_added_coins", panels_prompt_at, panels_prompt_size, &InGameGUI::share_added_coins);
    kit::label("title", shared, {0, 60}, {600, 80}, "100 COINS ADDED", 36, kit::white);
    panels_button(c, shared, "ok_pressed_share_added_coins", {0, -70}, {220, 70}, "OK").cancel = true;

    GameObject& doubled = panels_dialog(c, "doubled_panel", panels_prompt_at, panels_prompt_size, &InGameGUI::doubled_panel);
    kit::label("title", doubled, {0, 90}, {600, 60}, "COINS DOUBLED", 36, kit::white);
    c.gui.double_coins_text = kit::text("double_coins_text", doubled, {0, 20}, {300, 60}, "0", 40, kit::coin_gold);
    panels_button(c, doubled, "ok_pressed_doubled", {0, -90}, {220, 70}, "OK").cancel = true;
    return rate;
}

void build_scratch_mark(const PanelCanvas& c) {
    GameObject& scratch = engine::make_rect("scrath_panel", c.canvas, {0, 0}, {420, 60});
    engine::Image& mark = kit::fill_bar("mark", scratch, {0, 0}, {420, 60}, "scratch", engine::FillMethod::horizontal);
    mark.raycast_target = false;
    scratch.add<scratch_effect>().child_image = mark;
    c.gui.scrath_panel = kit::hidden(scratch);
}

}  // namespace game::level_build
