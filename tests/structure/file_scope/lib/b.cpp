namespace game {
namespace {
/* namespace { int hidden_in_a_comment(); } */
void helper(int) {}
using json = int;
namespace sc = game;
}  // namespace

static int count_things = 2;
}  // namespace game
