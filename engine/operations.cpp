/*
 * Builds the operation tables that find searches by hash, and holds the helpers that need
 * GameObject's full definition. A table copies its base's entries, overlays its own, and only then
 * builds the index, whose slots are positions in the finished list.
 */
#include "engine/operations.hpp"

#include <cstdio>

#include "engine/game_object.hpp"

namespace engine {

namespace detail {
void start_routine_on(Component& c, Routine&& r) { c.start_routine(std::move(r)); }

GameObject* object_of(const Value& v) { return v.kind() == ValueKind::object ? v.as_object().get() : nullptr; }

Component* component_by_type(const Value& v, bool (*is)(Component*)) {
    GameObject* o = v.as_object().get();
    if (!o) return nullptr;
    for (auto& c : o->components())
        if (is(c.get())) return c.get();
    return nullptr;
}
}  // namespace detail

OpTable::OpTable(std::initializer_list<OpEntry> entries, const OpTable* base) {
    if (base) entries_ = base->entries_;
    for (const OpEntry& e : entries) {
        // A derived class's entry replaces the inherited one of the same name.
        bool replaced = false;
        for (auto& existing : entries_)
            if (existing.name() == e.name()) {
                // Overwritten in place, so the operation keeps its inherited position.
                existing = e;
                replaced = true;
            }
        if (!replaced) entries_.push_back(e);
    }
    // A power of two lets the mask stand in for a modulo: 5 entries give 16 slots. At least half
    // stay free, so a probe for an unknown name ends at a -1.
    std::size_t size = 4;
    while (size < entries_.size() * 2) size *= 2;
    index_.assign(size, -1);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::size_t mask = size - 1;
        std::size_t slot = entries_[i].hash() & mask;
        while (index_[slot] >= 0) slot = (slot + 1) & mask;
        index_[slot] = static_cast<std::int32_t>(i);
    }
}

const OpTable& OpTable::empty() {
    static const OpTable table;
    return table;
}

}  // namespace engine
