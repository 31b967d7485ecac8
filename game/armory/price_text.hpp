#pragma once
// Prices are read back from the text shown on a button. A text that is not a whole decimal
// number of coins is refused (logged), so nothing is bought with a made-up price.

#include <optional>
#include <string_view>

namespace engine {
class Text;
}

namespace game {

std::optional<int> read_price(const engine::Text* price_text, std::string_view buyer);

}  // namespace game
