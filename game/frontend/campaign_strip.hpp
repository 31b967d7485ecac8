#pragma once
// The map selection's strip of every level of the campaign, map after map: each mark shows
// whether its level is won, the newest open one (glowing) or still shut, and an open one
// takes the player to its map's levels. Painted from the stored progress each time it shows.

#include <vector>

#include "engine/component.hpp"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class campaign_strip : public engine::Component {
public:
    std::vector<engine::Ref<engine::Button>> marks;  // entry k - 1 for the campaign's level k
    std::vector<engine::Ref<engine::Button>> cards;  // entry m: map m's card on the map selection
    engine::Ref<engine::GameObject> glow;             // put on the newest open level's mark

    // Opens map m's levels as its card does (nothing while its card is shut).
    void open_map(int m);

    void on_enable() override;
    const engine::OpTable& operations() const override;
};

}  // namespace game
