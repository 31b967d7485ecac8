/*
 * Supplies the cross-promotion adverts with slot texts, slot icons and a slot to show. A caller
 * fills its arrays from a game list text and then lays the downloaded slots over them, so
 * downloaded entries win where a picture exists. The draw works on the links of those arrays, and
 * decoded pictures become sprites through a texture cache. The built-in list and that cache live
 * in file statics, which the static reset clears together.
 */
#include "game/services/cross_promo.hpp"

#include <map>
#include <optional>

#include "engine/json_check.hpp"
#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "game/services/store_links.hpp"

namespace game {

namespace {
std::optional<std::string> builtin;
struct Converted {
    std::weak_ptr<const sdk::DecodedImage> source;
    std::shared_ptr<const engine::Texture> texture;
};
// Keyed by the picture's address, which a later picture may reuse once the first is freed. The
// weak source tells the two apart without keeping the picture alive.
std::map<const sdk::DecodedImage*, Converted> converted;
const engine::StaticReset reset_cross_promo{[] {
    builtin.reset();
    converted.clear();
}};

std::shared_ptr<const engine::Texture> texture_of(const std::shared_ptr<const sdk::DecodedImage>& image) {
    if (!image) return nullptr;
    auto it = converted.find(image.get());
    if (it != converted.end() && it->second.source.lock() == image) return it->second.texture;
    auto tex = std::make_shared<engine::Texture>();
    // A refused picture is not cached, so the next request for it tries the conversion again.
    if (!tex->set_pixels(image->width, image->height, image->rgba)) return nullptr;
    // Pictures no longer held anywhere go with their textures, so the list stays as short as the
    // pictures in use.
    std::erase_if(converted, [](const auto& entry) { return entry.second.source.expired(); });
    converted[image.get()] = {image, tex};
    return tex;
}
}  // namespace

const std::string& builtin_game_list() {
    if (builtin) return *builtin;
    // The empty text is stored before reading, so a refused file gives "" and is not read again
    // until the static reset.
    builtin.emplace();
    namespace jc = engine::json_check;
    try {
        // As bounded as a downloaded list.
        *builtin = jc::read_text(engine::runtime().content_dir() / "promo_games.txt", jc::Where{"content/promo_games.txt"},
                                 64 * 1024);
    } catch (const jc::Refused& refused) {
        engine::log().warning(std::string("cross-promotion: ") + refused.what());
    }
    while (!builtin->empty() && (builtin->back() == '\n' || builtin->back() == '\r')) builtin->pop_back();
    return *builtin;
}

void read_game_list(std::string_view text, SlotTexts& names, SlotTexts& links) {
    GameList list = Get_Data_From_Server::parse_game_list(text);
    for (std::size_t k = 1; k <= 16; ++k)
        if (list.filled[k]) {
            names[k] = list.names[k];
            links[k] = list.links[k];
        }
}

void apply_downloaded_slots(const Get_Data_From_Server& s, SlotTexts& names, SlotTexts& links, SlotImages& images) {
    for (std::size_t k = 1; k <= 16; ++k) {
        if (!s.native_images[k]) continue;
        images[k] = promo_sprite(s.native_images[k]);
        links[k] = s.native_links[k];
        names[k] = s.native_names[k];
    }
}

std::string own_store_link() { return store_link(engine::app().identifier()); }

// Counts the slots that link elsewhere, then walks to the picked one, so each has the same chance.
// With slots 1 to 4 and slot 2 linking here there are 3 candidates; a pick of 1 passes slot 1,
// skips slot 2 without counting down, and returns slot 3.
int draw_other_game(const std::string* links, int first, int last) {
    const std::string own = own_store_link();
    int candidates = 0;
    for (int k = first; k <= last; ++k)
        if (links[k] != own) ++candidates;
    if (candidates == 0) return 0;
    int pick = engine::random().range(0, candidates);
    for (int k = first; k <= last; ++k)
        if (links[k] != own && pick-- == 0) return k;
    return 0;
}

engine::Sprite promo_sprite(const std::shared_ptr<const sdk::DecodedImage>& image) {
    auto tex = texture_of(image);
    if (!tex) return {};
    return engine::Sprite("promotion", tex);
}

engine::Sprite promo_sprite(const PromoTile& tile) {
    auto tex = texture_of(tile.sheet);
    if (!tex) return {};
    // Tiles count from the sheet's top left; sprite regions from its bottom left.
    const float x = static_cast<float>(tile.x);
    // In a sheet 256 high, a tile at y 0 with height 64 starts at 192 from the bottom.
    const float y = static_cast<float>(tex->height - tile.y - tile.h);
    return engine::Sprite("promo_tile", tex, engine::Rect::from_size({x, y}, {float(tile.w), float(tile.h)}));
}

}  // namespace game
