#pragma once
// The icon advert: one of the publisher's games, icon and name, changing every 3 s of game
// time. It hides itself without internet. The rotation stops on a slot that has no icon.

#include <string>

#include "engine/component.hpp"
#include "game/services/cross_promo.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class native_icon_ad : public engine::Component {
public:
    std::string MyTextFile;        // the built-in game list
    bool server_games_off = false;  // ignore downloaded content
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> game_name;
    SlotTexts game_names, games_links;
    SlotImages game_images;
    int rand = 0;

    engine::Ref<Get_Data_From_Server> server;

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    void open_link();
    void open_sponsored_link();

    const engine::OpTable& operations() const override;

private:
    engine::Routine rotation();
};

}  // namespace game
