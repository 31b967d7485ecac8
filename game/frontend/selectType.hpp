#pragma once
// The scroll axis of a level row.

namespace game {

enum class selectType { HORIZONTAL = 0, VERTICAL = 1 };

}  // namespace game
