#pragma once
// Pieces the cross-promotion adverts share: the built-in game list, slot arrays filled from it
// and from the download service, the draw of a slot that never lands on this game's own page,
// and downloaded pictures as interface sprites.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/texture.hpp"
#include "game/services/Get_Data_From_Server.hpp"

namespace game {

using SlotTexts = std::array<std::string, 17>;   // slots 1 to 16; slot 0 unused
using SlotImages = std::array<engine::Sprite, 17>;

// The built-in game list (content/promo_games.txt), read once per run; "" when missing.
const std::string& builtin_game_list();
// Names and store links of slots 1 to 16 from a game list text; slots it lacks are left as they are.
void read_game_list(std::string_view text, SlotTexts& names, SlotTexts& links);
// Every slot whose downloaded icon exists takes the downloaded icon, link and name.
void apply_downloaded_slots(const Get_Data_From_Server& service, SlotTexts& names, SlotTexts& links, SlotImages& images);

// The store page of this game.
std::string own_store_link();
// A uniformly drawn slot in [first, last] whose link is not this game's own page; 0 when every
// slot links to this game (there is nothing else to promote).
int draw_other_game(const std::string* links, int first, int last);

// A downloaded picture, or a tile of one, as a sprite (converted once per picture and run).
engine::Sprite promo_sprite(const std::shared_ptr<const sdk::DecodedImage>& image);
engine::Sprite promo_sprite(const PromoTile& tile);

}  // namespace game
