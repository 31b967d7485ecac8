/*
 * Rebinds keys through a small wait state held in waiting_ and armed_. rebind starts the wait,
 * update looks for a press, and take binds it, stores the map and ends the wait through
 * stop_waiting. The labels are painted from the live input map, so refresh must follow each change
 * to it.
 */
#include "game/frontend/key_map_settings.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameActions.hpp"
#include "game/core/Messages.hpp"
#include "game/core/desktop_settings.hpp"

namespace game {

void key_map_settings::refresh() {
    const engine::InputMap& map = engine::input().actions();
    for (const Place& p : places) {
        engine::Text* t = p.label.get();
        if (!t) continue;
        const engine::ActionBinding* b = map.binding(p.action);
        // An action with no binding shows the label of Key::none. The slot indexes `keys`
        // directly, so it must be 0 or 1.
        const engine::Key k = b ? b->keys[std::size_t(p.slot)] : engine::Key::none;
        const desktop::KeyLabel l = desktop::key_label(k);
        t->text = l.translated ? desktop::translated(l.text) : l.text;
    }
}

void key_map_settings::rebind(int index) {
    if (index < 0 || index >= int(places.size())) return;
    // A second rebind during a wait moves the wait to the new place and starts the one-frame delay
    // again.
    waiting_ = index;
    armed_ = false;
    // The arrows, Enter and Esc are the wait's now, not the focus's.
    engine::runtime().ui_events().navigator().set_suspended(true);
    if (engine::GameObject* p = prompt.get()) p->set_active(true);
    if (engine::Text* t = prompt_action.get()) {
        for (const KeyMapRow& row : key_map_rows())
            if (row.action == places[std::size_t(index)].action) t->text = desktop::translated(row.caption);
    }
    engine::send_to_main_camera(msg::Click);
}

void key_map_settings::stop_waiting() {
    waiting_ = -1;
    engine::runtime().ui_events().navigator().set_suspended(false);
    if (engine::GameObject* p = prompt.get()) p->set_active(false);
}

void key_map_settings::take(engine::Key key) {
    if (!waiting()) return;
    const Place& place = places[std::size_t(waiting_)];
    // Esc is tested before the reserved keys, because those keep the wait going and Esc has to end
    // it.
    if (key == engine::Key::escape) return stop_waiting();
    if (engine::InputMap::reserved(key)) return;  // F11: keep waiting
    engine::Runtime& rt = engine::runtime();
    rt.input().actions().bind(place.action, place.slot, key == engine::Key::backspace ? engine::Key::none : key);
    desktop::store_key_map(rt.prefs(), rt.input().actions());
    stop_waiting();
    refresh();
    engine::send_to_main_camera(msg::Click);
}

void key_map_settings::reset_keys() {
    engine::Runtime& rt = engine::runtime();
    rt.input().actions().reset();
    desktop::store_key_map(rt.prefs(), rt.input().actions());
    refresh();
    engine::send_to_main_camera(msg::Click);
}

void key_map_settings::on_enable() { refresh(); }

void key_map_settings::on_disable() {
    // Without this, a page hidden in the middle of a wait would leave menu navigation suspended.
    if (waiting()) stop_waiting();
}

void key_map_settings::update() {
    if (!waiting()) return;
    if (!armed_) {
        // The press that began the wait (a click, Enter) is not the key it waits for.
        armed_ = true;
        return;
    }
    const engine::Input& in = engine::input();
    // Keys are tried in enum order and the first hit returns, so of two pressed in one frame the
    // lower-numbered one is taken.
    for (int k = 1; k < int(engine::Key::count); ++k)
        if (in.presses(engine::Key(k)) > 0) return take(engine::Key(k));
}

const engine::OpTable& key_map_settings::operations() const {
    static const engine::OpTable table{
        {"rebind", &key_map_settings::rebind},
        {"reset_keys", &key_map_settings::reset_keys},
    };
    return table;
}

}  // namespace game
