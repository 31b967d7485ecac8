/*
 * Forwards a component's requests to the runtime of its owning object, so no schedule or routine
 * list is kept here. The calls reach the runtime through owner_, which starts out null, so none of
 * them can be made before the component is attached, not even from its constructor.
 */
#include "engine/component.hpp"

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

void Component::set_enabled(bool enabled) { owner_->runtime().set_enabled(*this, enabled); }

bool Component::is_active_and_enabled() const { return enabled_ && owner_->active_in_hierarchy() && !destroyed_; }

void Component::invoke(std::string_view operation, float delay_seconds) {
    // The lookup goes through the virtual operations(), so the derived class's table decides. An
    // unknown name is logged and dropped, with nothing scheduled.
    const OpEntry* op = operations().find(operation);
    // A deferred call carries no argument, so only operations without parameters qualify.
    if (!op || (op->takes_argument() && op->parameter() != ValueKind::object)) {
        owner_->runtime().log().error("Trying to Invoke method: " + std::string(type_name_) + "." +
                                      std::string(operation) + " couldn't be called.");
        return;
    }
    owner_->runtime().schedule_invoke(*this, *op, delay_seconds);
}

void Component::cancel_invoke(std::string_view operation) { owner_->runtime().cancel_invokes(*this, operation); }
void Component::cancel_invoke() { owner_->runtime().cancel_invokes(*this, {}); }
bool Component::is_invoking(std::string_view operation) const { return owner_->runtime().has_invoke(*this, operation); }

RoutineId Component::start_routine(Routine routine) { return owner_->runtime().start_routine(*this, routine.release()); }
void Component::stop_routine(RoutineId id) { owner_->runtime().stop_routine(id); }
void Component::stop_all_routines() { owner_->runtime().stop_routines_of(*this); }

}  // namespace engine
