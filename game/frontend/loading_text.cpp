/*
 * Runs a background scene load as a coroutine that moves the bar and the percentage once a frame
 * until the new scene may take over. The start operations launch it; on_enable clears `loaded`,
 * which the loop tests, so the panel has to be enabled before a repeat load.
 */
#include "game/frontend/loading_text.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace game {

void loading_text::start_loading(std::string scene_name) { start_routine(AsynchronousLoad(std::move(scene_name))); }

void loading_text::start_loading_loaded() { start_loading(engine::scenes().active_name()); }

void loading_text::onlick_next_pressed() {
    if (loaded) next_pressed = true;
}

void loading_text::update() {
    if (++looper % 8 == 0) ++changer;
}

// The name is taken by value because the coroutine must own it across its suspensions.
engine::Routine loading_text::AsynchronousLoad(std::string scene) {
    co_await engine::next_frame();
    auto operation = engine::scenes().load_async(scene);
    if (!operation) {
        engine::log().error("loading_text: the scene \"" + scene + "\" cannot be loaded");
        co_return;
    }
    operation->allow_activation = false;
    while (!operation->is_done() && !loaded) {
        const float p = operation->progress();
        if (loading_bar) loading_bar->set_fill_amount(p);
        // Progress stops at 0.9 while activation is held back, so 0.9 is scaled to the full range:
        // 0.5 shows int(55.5) = 55%. At exactly 0.9 the result would be 100, and the hold below
        // writes 99% instead.
        const int shown = static_cast<int>(std::clamp(p / 0.9f, 0.0f, 1.0f) * 100);
        if (p != 0.9f && percentage_loaded) percentage_loaded->text = std::to_string(shown) + "%";
        if (p == 0.9f && counter < hold_frames) {
            if (loading_bar) loading_bar->set_fill_amount(0.98f);
            ++counter;
            if (percentage_loaded) percentage_loaded->text = "99%";
        } else if (p == 0.9f) {
            loaded = true;
            if (loading_bar) loading_bar->set_fill_amount(1);
            operation->allow_activation = true;
        }
        co_await engine::next_frame();
    }
}

const engine::OpTable& loading_text::operations() const {
    static const engine::OpTable table{
        {"start_loading", &loading_text::start_loading},
        {"start_loading_loaded", &loading_text::start_loading_loaded},
        {"onlick_next_pressed", &loading_text::onlick_next_pressed},
    };
    return table;
}

}  // namespace game
