#pragma once
// Process-wide state. Classes with static fields register a reset once, next to the fields:
//
//   static const engine::StaticReset reset_level_state{[] { GameManager::level_no = 1; }};
//
// reset_statics() runs every registered reset, so each test and each scenario starts as a
// fresh process would. The runtime calls it when it is created. Name the reset after its file:
// unity builds compile a folder's files together, so file-scope names must not repeat.
//
// Unlike scenes, commands and values (engine/registrations.hpp), resets stay static registrars:
// a reset lives in the file that defines its fields, so it is linked exactly when they are. A
// field defined in a header (an inline static) needs its reset instantiated by the code that
// uses the field, as game/core/Singleton.hpp does.

#include <functional>

namespace engine {

class StaticReset {
public:
    explicit StaticReset(std::function<void()> reset);
};

void reset_statics();

}  // namespace engine
