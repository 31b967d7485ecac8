#pragma once
// The publisher's own full-screen advert: a picture of one of its other games with a close
// countdown, shown when the advert manager raises On_Show_Custom_Interstitial (the "Server"
// source). The component sits on an object that stays active; `inst_bg`'s object is the
// picture that shows and hides. Slots 1 and 2 take the downloaded promotions when there are any.
//
// A promotion of this game itself is never drawn; when every slot promotes this game, nothing
// is shown at all (the request is dropped with a log line).

#include <array>
#include <string>

#include "engine/component.hpp"
#include "engine/ui/texture.hpp"
#include "game/services/AdManager.hpp"

namespace engine {
class Image;
}

namespace game {

class Get_Data_From_Server;

class Custom_Interstitial : public engine::Component {
public:
    // The level scene's panels that carry banner handlers (all six set: a level scene).
    engine::Ref<engine::GameObject> LevelStartPanel, PausePanel, VictoryPanel, FailPanel, SettingsPanel, RateUsPanel;
    engine::Ref<engine::GameObject> TimerImageObj;  // the close countdown (timer_counter)
    engine::Ref<engine::Image> inst_bg;             // the picture; its object is the visible advert
    std::array<engine::Sprite, 6> inst_images;      // slots 1 to 5
    std::array<std::string, 6> links;               // store links, slots 1 to 5
    bool IsInGame = false;
    std::string SelectedLink;

    // True while a cross-promotion interstitial is on screen.
    static bool custom_ins_started;

    engine::Ref<engine::GameObject> ads_obj;
    engine::Ref<Get_Data_From_Server> server;

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void start() override;

    void Show_Custom_Interstitial();
    void open_game();
    void UI_Close_btn();
    void open_privacy();
    void close_btn();
    void Show_Banner(BANNERTYPE type);
    void Hide_Banner();

    static void reset_statics() { custom_ins_started = false; }
    const engine::OpTable& operations() const override;
};

}  // namespace game
