#include "engine/ui/event_system.hpp"

namespace engine {

UiEvents::UiEvents(Runtime& runtime) : runtime_(runtime) {}
UiEvents::~UiEvents() = default;
void UiEvents::process() {}

}  // namespace engine
