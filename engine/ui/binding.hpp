#pragma once
// Bindings: what an interface control runs when it is used.
//
// A Binding names an object, an operation and an optional fixed argument; it runs the
// operation on the first component of the object that has it, whether the object is active
// or not (as a control's bound actions do). Without a fixed argument, an operation that takes a
// float receives the event's value (a slider passes its value).
//
// An ActionList holds a control's bindings (which tools can list and press) and code
// listeners. Bindings are the way to make an action visible to tools; code listeners are for
// behaviour that needs no name.

#include <functional>
#include <string>
#include <vector>

#include "engine/ref.hpp"
#include "engine/value.hpp"

namespace engine {

class GameObject;
class Component;

struct Binding {
    Ref<GameObject> target;
    std::string operation;
    Value argument;  // none: no fixed argument

    // False (and a log line) when the target is gone, no component has the operation or the
    // argument does not fit it.
    bool run(const Value& event_value = {}) const;
    // The component that run() would call, or nullptr.
    Component* receiver() const;
};

template <class... A>
class ActionList {
    static_assert(sizeof...(A) <= 1, "an interface event carries at most one value");

public:
    std::vector<Binding> bindings;

    void add(Binding b) { bindings.push_back(std::move(b)); }
    void add(Ref<GameObject> target, std::string operation, Value argument = {}) {
        bindings.push_back({target, std::move(operation), std::move(argument)});
    }
    void add_listener(std::function<void(A...)> listener) { listeners_.push_back(std::move(listener)); }
    // Every action goes: bindings and code listeners alike.
    void remove_all_listeners() {
        bindings.clear();
        listeners_.clear();
    }
    std::size_t listener_count() const { return listeners_.size(); }
    bool empty() const { return bindings.empty() && listeners_.empty(); }

    // Bindings first, in order, then code listeners. An action may change the list; the
    // actions added during a run wait for the next one.
    void invoke(A... args) {
        const std::size_t nb = bindings.size(), nl = listeners_.size();
        for (std::size_t i = 0; i < nb && i < bindings.size(); ++i) {
            Binding b = bindings[i];  // the action may replace the list under us
            b.run(Value(args...));
        }
        for (std::size_t i = 0; i < nl && i < listeners_.size(); ++i) {
            auto fn = listeners_[i];
            fn(args...);
        }
    }

private:
    std::vector<std::function<void(A...)>> listeners_;
};

}  // namespace engine
