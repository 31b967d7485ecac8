// The same names in another namespace, and aliases alike in two files: no clash.
namespace game::inner {
namespace {
int helper() { return 3; }
}  // namespace
}  // namespace game::inner

namespace game {
namespace {
using json = int;
namespace sc = game;
}  // namespace
void Panel_use() {
    auto show = [] {};  // inside a function body
    show();
}
}  // namespace game
