/*
 * Parses a button's caption strictly into a non-negative amount and gives an empty result, with a
 * log entry naming the buyer, for everything else.
 */
#include "game/armory/price_text.hpp"

#include <charconv>
#include <string>

#include "engine/runtime.hpp"
#include "engine/ui/text.hpp"

namespace game {

std::optional<int> read_price(const engine::Text* price_text, std::string_view buyer) {
    if (!price_text) {
        engine::log().error(std::string(buyer) + ": no price text");
        return std::nullopt;
    }
    std::string_view s = price_text->text;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character that does not fit, so the end test refuses "250
    // coins" and "1,000". Overflow sets ec, "-5" fails the sign test, and "0" passes.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || value < 0) {
        engine::log().error(std::string(buyer) + ": the price \"" + price_text->text + "\" is not a number; nothing bought");
        return std::nullopt;
    }
    return value;
}

}  // namespace game
