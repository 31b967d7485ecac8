#pragma once
// The publisher's own banner: a strip with a game's icon and name that changes every 6 s of
// game time (so it stands still while the game is paused), shown when the advert manager raises
// On_Show_Custom_Banner. The component sits on an object that stays active; `banner_obj` is
// the strip. Its object is tagged "custom_banner_timer".
//
// A slot promoting this game itself is never drawn; when every slot does, the strip hides.

#include <string>

#include "engine/component.hpp"
#include "game/services/cross_promo.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class custom_banner_timer : public engine::Component {
public:
    std::string MyTextFile;  // the built-in game list
    engine::Ref<engine::GameObject> banner_obj;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> game_name;
    SlotTexts game_names, games_links;
    SlotImages game_images;
    bool CanShowCustomBanner = true;
    bool Called = false;  // a rotation is running
    int rand = 0;         // the slot on screen

    engine::Ref<engine::GameObject> ads_obj;
    engine::Ref<Get_Data_From_Server> server;

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void start() override;

    void on_btn_banner();
    void close_btn_banner();
    void open_link();

    const engine::OpTable& operations() const override;

private:
    engine::Routine rotation();
    engine::RoutineId rotation_id_ = 0;
};

}  // namespace game
