#pragma once
namespace game {
void show(int visible);
struct Panel {
    void helper();  // a member, not a namespace-scope name
};
}  // namespace game
