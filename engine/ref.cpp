/*
 * Keeps the table behind every handle, with freed slots chained through next_free into a free
 * list. Adding pops that list before growing the table; removing bumps the slot's generation, so
 * older handles stop matching.
 */
#include "engine/ref.hpp"

namespace engine {

std::vector<HandleTable::Slot>& HandleTable::slots() {
    // Slot 0 is never handed out, so a zero handle is always empty.
    static std::vector<Slot> table(1);
    return table;
}

namespace {
std::uint32_t g_free_head = 0;  // 0 = no free slot
std::size_t g_live = 0;
}  // namespace

Handle HandleTable::add(Object* object) {
    // The first object ever added gets index 1, generation 1.
    auto& s = slots();
    std::uint32_t index;
    if (g_free_head) {
        index = g_free_head;
        g_free_head = s[index].next_free;
    } else {
        index = static_cast<std::uint32_t>(s.size());
        s.push_back({});
    }
    s[index].object = object;
    ++g_live;
    return {index, s[index].generation};
}

void HandleTable::remove(Handle handle) {
    auto& s = slots();
    if (handle.index == 0 || handle.index >= s.size() || s[handle.index].generation != handle.generation) return;
    Slot& slot = s[handle.index];
    slot.object = nullptr;
    // When the counter wraps it skips 0, which stays reserved for empty handles.
    if (++slot.generation == 0) slot.generation = 1;
    slot.next_free = g_free_head;
    g_free_head = handle.index;
    --g_live;
}

std::size_t HandleTable::live_count() { return g_live; }

void fail_empty_ref(const char* type) {
    std::fprintf(stderr, "engine: dereferenced an empty reference (%s)\n", type);
    std::abort();
}

}  // namespace engine
