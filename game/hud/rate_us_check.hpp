#pragma once
// A rating button: players who said they like the game go to its store page, players who said
// they do not go to the publisher's more-games page (and the icon shows the more-games picture).
// The button's only click action is call_listner; Do_Rate_Us_Things rebinds it and runs when the
// component starts, whenever it is enabled, and after a "no" in the level.

#include "engine/component.hpp"
#include "engine/ui/texture.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class rate_us_check : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Sprite more_Games;
    engine::Ref<engine::Text> text;  // the first text below the button

    void Do_Rate_Us_Things();
    void call_listner();

    void on_enable() override;
    void start() override;
    const engine::OpTable& operations() const override;
};

}  // namespace game
