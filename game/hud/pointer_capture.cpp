#include "game/hud/pointer_capture.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "game/core/GameActions.hpp"
#include "game/hud/InGameGUI.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/game_starter.hpp"

namespace game {

bool pointer_capture::playing() const {
    const game_starter* s = starter.get();
    if (!s || !s->once_called || engine::time().time_scale() <= 0) return false;
    if (const InGameGUI* g = gui.get(); g && (g->Mode != 0 || g->is_game_ended)) return false;
    if (const GameManager* m = manager.get(); m && m->is_game_ended_or_not) return false;
    return !panel_up(nullptr);
}

bool pointer_capture::panel_up(const engine::GameObject* except) const {
    for (const auto& p : panels)
        if (p && p.get() != except && p->active_in_hierarchy()) return true;
    return false;
}

void pointer_capture::capture(bool on) {
    engine::Input& in = engine::input();
    in.set_pointer_locked(on && in.pointer_lock_available());
}

void pointer_capture::update() {
    const engine::Input& in = engine::input();
    const bool pause_key = in.key_down(engine::Key::escape) || in.action_down(actions::pause);
    if (pause_key || in.pad_button_down(engine::PadButton::b)) {
        if (pause_key) capture(false);
        if (const InGameGUI* g = gui.get(); g && g->Mode == 1) {
            // Only the pause panel itself: not once restart or the menu is loading over it.
            const engine::GameObject* pause = g->pause_panel.get();
            if (engine::Button* b = resume_button.get(); b && pause && pause->active_in_hierarchy() && !panel_up(pause))
                b->click();
        } else if (pause_key && playing()) {
            if (engine::Button* b = pause_button.get()) b->click();
        }
    }
    // Another window took the keys: the level waits on the pause panel.
    if (!engine::display().focused() && playing())
        if (engine::Button* b = pause_button.get()) b->click();
    const bool now = playing();
    engine::runtime().ui_events().navigator().set_suspended(now);
    // Where the left button went down decides what its release does: only a click that
    // began and ended on the level view itself (no control under it) takes the pointer.
    const bool on_view = !engine::runtime().ui_events().hovered();
    if (in.mouse_button_down(0)) press_on_view_ = now && !in.pointer_locked() && on_view;
    if (!now || in.action_down(actions::free_pointer)) {
        capture(false);
    } else if (!in.pointer_locked()) {
        const bool clicked_view = in.mouse_button_up(0) && press_on_view_ && on_view;
        if (!was_playing_ || clicked_view) capture(true);
    }
    if (in.mouse_button_up(0)) press_on_view_ = false;
    was_playing_ = now;
}

void pointer_capture::on_disable() {
    capture(false);
    engine::runtime().ui_events().navigator().set_suspended(false);
    was_playing_ = false;
    press_on_view_ = false;
}

}  // namespace game
