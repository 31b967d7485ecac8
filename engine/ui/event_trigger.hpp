#pragma once
// Pointer events of an object bound to actions (a list's drag start and end bound to the
// operations of a scroll helper). The object takes only the kinds of event it has entries
// for: a trigger with drag entries does not swallow presses meant for a button above it, and
// one with press entries does not stop a scroll view above it from being dragged.

#include <vector>

#include "engine/game_object.hpp"
#include "engine/ui/binding.hpp"

namespace engine {

enum class PointerEventType { pointer_down, pointer_up, pointer_click, begin_drag, drag, end_drag };

class EventTrigger : public Component {
public:
    EventTrigger() : Component(kind_event_trigger) {}
    struct Entry {
        PointerEventType type;
        ActionList<> actions;
    };
    std::vector<Entry> entries;

    // The actions of that kind of event (created when missing).
    ActionList<>& on(PointerEventType type);
    void add(PointerEventType type, Binding binding) { on(type).add(std::move(binding)); }
    bool has(PointerEventType type) const;

    void on_pointer_down(const PointerEvent& e) override { run(PointerEventType::pointer_down); }
    void on_pointer_up(const PointerEvent& e) override { run(PointerEventType::pointer_up); }
    void on_pointer_click(const PointerEvent& e) override { run(PointerEventType::pointer_click); }
    void on_begin_drag(const PointerEvent& e) override { run(PointerEventType::begin_drag); }
    void on_drag(const PointerEvent& e) override { run(PointerEventType::drag); }
    void on_end_drag(const PointerEvent& e) override { run(PointerEventType::end_drag); }

private:
    void run(PointerEventType type);
};

}  // namespace engine
