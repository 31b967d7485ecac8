#pragma once
// A multicast event: subscribers are components (or any other owner) that add a handler when
// they are enabled and remove it when disabled. Raising calls every handler present when the
// raise began; a component destroyed in between is skipped, never called. A handler that
// throws is reported (its component disabled) and the rest are still called.
//
//   static sdk::Event<> On_Show_Custom_Banner;
//   On_Show_Custom_Banner.add(*this, [this] { on_btn_banner(); });
//   On_Show_Custom_Banner.remove(*this);
//   On_Show_Custom_Banner.raise();

#include <functional>
#include <utility>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/ref.hpp"

namespace sdk {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Adds a handler owned by a component: it is skipped once the component is gone.
    void add(engine::Component& owner, Handler handler) {
        entries_.push_back({&owner, engine::Ref<engine::Component>(owner), true, std::move(handler)});
    }
    // Adds a handler whose owner is not a component (tests, services).
    void add(const void* owner, Handler handler) { entries_.push_back({owner, {}, false, std::move(handler)}); }
    // Removes the handler that `owner` added last; nothing when it has none.
    void remove(const void* owner) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->owner == owner) {
                entries_.erase(std::next(it).base());
                return;
            }
    }
    bool has(const void* owner) const {
        for (auto& e : entries_)
            if (e.owner == owner) return true;
        return false;
    }
    void raise(Args... args) {
        if (entries_.empty()) return;
        auto snapshot = entries_;  // handlers may subscribe or unsubscribe while it runs
        for (auto& e : snapshot) {
            if (e.is_component && !e.component) continue;
            if (!has(e.owner)) continue;  // removed by an earlier handler of this raise
            try {
                e.handler(args...);
            } catch (...) {
                // A faulty handler is reported and its component disabled; the others still hear.
                if (engine::Component* c = e.component.get()) engine::component_failed(*c, "an event handler");
                else engine::callback_failed("an event handler");
            }
        }
    }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

private:
    struct Entry {
        const void* owner;
        engine::Ref<engine::Component> component;
        bool is_component;
        Handler handler;
    };
    std::vector<Entry> entries_;
};

}  // namespace sdk
