// Two helpers of this file whose names other files of the library use too.
#include "lib/c.hpp"

namespace game {

namespace {
const char* note = "namespace { int not_a_name() { return 0; } }";  // a string, not code
int helper() { return 1; }
void show(int) {}
}  // namespace

static int count_things() { return helper(); }

}  // namespace game
