/*
 * Hands the message and store link to the Android share sheet, and returns at once on other
 * platforms.
 */
#include "game/frontend/NativeShare.hpp"

#include "engine/runtime.hpp"
#include "sdk/share_sheet.hpp"

namespace game {

void NativeShare::share_game() {
    if (engine::app().platform() != engine::Platform::android) return;
    // The link also goes separately, besides ending the text.
    sdk::ShareSheet::instance().share({subject, title + ": " + message + store_link, store_link});
}

const engine::OpTable& NativeShare::operations() const {
    static const engine::OpTable table{{"share_game", &NativeShare::share_game}};
    return table;
}

}  // namespace game
