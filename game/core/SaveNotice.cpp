/*
 * place() builds the strip and its text and hands both to a component on the canvas, which from
 * then on compares the store's problem text with the last one shown on each update. An empty text
 * means saving works and hides the strip.
 */
#include "game/core/SaveNotice.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace game {

namespace {
constexpr float save_notice_height = 26;
constexpr int save_notice_sort_order = 30;  // above every panel and advert
}  // namespace

SaveNotice& SaveNotice::place(engine::Vec2 at, float width) {
    engine::GameObject& canvas = engine::make_canvas("SaveNoticeCanvas", save_notice_sort_order);
    auto& n = canvas.add<SaveNotice>();
    engine::Image& strip = engine::make_image("save_notice", canvas, at, {width, save_notice_height});
    strip.color = {0.45f, 0.08f, 0.05f, 0.85f};
    strip.raycast_target = false;
    engine::Text& text = engine::make_text("save_notice_text", strip.game_object(), {0, 0}, {width - 12, save_notice_height},
                                           "", 16);
    text.color = {1, 0.93f, 0.85f, 1};
    text.raycast_target = false;
    text.wrap = false;
    // Only the strip is switched off. The component sits on the canvas object, so its update still
    // runs and can switch the strip on.
    strip.game_object().set_active(false);
    n.notice = &strip.game_object();
    n.notice_text = &text;
    return n;
}

void SaveNotice::start() { show(engine::prefs().saving_problem()); }

void SaveNotice::update() {
    const std::string& problem = engine::prefs().saving_problem();
    if (problem != shown_) show(problem);
}

// Either reference may be empty, so each is checked before use.
void SaveNotice::show(const std::string& problem) {
    shown_ = problem;
    if (auto* t = notice_text.get()) t->text = problem.empty() ? std::string() : "progress is not being saved: " + problem;
    if (auto* o = notice.get()) o->set_active(!problem.empty());
}

}  // namespace game
