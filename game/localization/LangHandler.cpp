/*
 * Shows one language page at a time: each change hides all pages, then shows the one chosen.
 * Swipe() runs every frame and ends in the same two handlers as the arrow buttons, so both routes
 * share curr and its wrap-around.
 */
#include "game/localization/LangHandler.hpp"

#include <glm/geometric.hpp>

#include "engine/runtime.hpp"
#include "game/core/Messages.hpp"

namespace game {

void LangHandler::hide_all() {
    for (auto& page : Langs)
        if (page) page->set_active(false);
}

// An index out of range or an empty entry is ignored, which leaves no page visible.
void LangHandler::show(int index) {
    if (index >= 0 && index < static_cast<int>(Langs.size()) && Langs[static_cast<std::size_t>(index)])
        Langs[static_cast<std::size_t>(index)]->set_active(true);
}

void LangHandler::on_enable() {
    hide_all();
    show(1);
}

void LangHandler::NextPressed() {
    engine::send_to_main_camera(msg::Click);
    ++curr;
    hide_all();
    // With 4 entries the pages are 1 to 3: going on from 3 gives 4, which wraps to 1.
    if (curr > static_cast<int>(Langs.size()) - 1) curr = 1;
    show(curr);
}

void LangHandler::PreviouszPressed() {
    engine::send_to_main_camera(msg::Click);
    --curr;
    hide_all();
    // With 4 entries, going back from 1 gives 0, which wraps to 3.
    if (curr < 1) curr = static_cast<int>(Langs.size()) - 1;
    show(curr);
}

void LangHandler::Swipe() {
    auto& input = engine::input();
    if (input.touch_count() == 0) return;
    const engine::Touch& t = input.touch(0);
    if (t.phase == engine::TouchPhase::began) firstPressPos = t.position;
    if (t.phase != engine::TouchPhase::ended) return;
    secondPressPos = t.position;
    engine::Vec2 d = secondPressPos - firstPressPos;
    float length = glm::length(d);
    // A tap without movement becomes the zero vector, which turns no page and avoids dividing by
    // zero.
    currentSwipe = length > 1e-5f ? d / length : engine::Vec2(0);
    // The vector has unit length, so this accepts swipes within 30 degrees of horizontal. A drag
    // of (-80, 30) gives about (-0.94, 0.35) and turns to the next page.
    if (currentSwipe.y > -0.5f && currentSwipe.y < 0.5f) {
        if (currentSwipe.x > 0)
            PreviouszPressed();
        else if (currentSwipe.x < 0)
            NextPressed();
    }
}

const engine::OpTable& LangHandler::operations() const {
    static const engine::OpTable table{
        {"NextPressed", &LangHandler::NextPressed},
        {"PreviouszPressed", &LangHandler::PreviouszPressed},
        {"Swipe", &LangHandler::Swipe},
    };
    return table;
}

}  // namespace game
