/*
 * Writes the pack's price on its label once, at awake.
 */
#include "game/armory/purchase_meta.hpp"

#include <string>

#include "engine/ui/text.hpp"

namespace game {

void purchase_meta::awake() {
    if (text_label) text_label->text = std::to_string(price);
}

}  // namespace game
