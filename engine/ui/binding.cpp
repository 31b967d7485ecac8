/*
 * Resolves a control's binding to a component and calls the named operation on it. The lookup is
 * repeated on each run, so it follows the components the target has at that moment.
 */
#include "engine/ui/binding.hpp"

#include "engine/runtime.hpp"

namespace engine {

Component* Binding::receiver() const {
    GameObject* o = target.get();
    if (!o) return nullptr;
    for (Component* c : o->get_all<Component>())
        if (c->operations().find(operation)) return c;
    return nullptr;
}

bool Binding::run(const Value& event_value) const {
    Runtime& rt = runtime();
    GameObject* o = target.get();
    if (!o) {
        rt.log().error("binding " + operation + ": the target object no longer exists");
        return false;
    }
    Component* c = receiver();
    if (!c) {
        rt.log().error("binding " + operation + ": no component of '" + o->name() + "' has that operation");
        return false;
    }
    const OpEntry* op = c->operations().find(operation);
    // A fixed argument wins. The event value goes only to an operation whose parameter is a real;
    // otherwise the stored argument is passed, even when it is none.
    const bool pass_event = argument.is_none() && !event_value.is_none() && op->takes_argument() &&
                            op->parameter() == ValueKind::real;
    return rt.call(*c, operation, pass_event ? event_value : argument);
}

}  // namespace engine
