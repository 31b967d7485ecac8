#pragma once
// Messages of the outside services. They go to the game's log; a service used while no runtime
// exists (tools, some tests) keeps notes to itself and sends warnings to stderr.

#include <string>

namespace sdk {

void service_note(const std::string& line);
void service_warning(const std::string& line);

}  // namespace sdk
