/*
 * Looks up action lists by event kind with a linear walk over the entries.
 */
#include "engine/ui/event_trigger.hpp"

namespace engine {

ActionList<>& EventTrigger::on(PointerEventType type) {
    for (auto& e : entries)
        if (e.type == type) return e.actions;
    // The reference returned here points into `entries`, so adding a further kind can invalidate
    // it.
    entries.push_back({type, {}});
    return entries.back().actions;
}

bool EventTrigger::has(PointerEventType type) const {
    for (auto& e : entries)
        if (e.type == type && !e.actions.empty()) return true;
    return false;
}

void EventTrigger::run(PointerEventType type) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].type == type) entries[i].actions.invoke();
}

}  // namespace engine
