#pragma once
// The start-up scene's loading bar: fills over `timeToLoad` seconds of game time from the moment
// its panel is shown, shows the whole percentage, and tells the controller when it is full.

#include "engine/component.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class preloadingscene;

class loading_timer : public engine::Component {
public:
    engine::Ref<engine::Text> PercentageText;
    float timeToLoad = 5;
    engine::Ref<engine::Image> buttonToLoad;
    bool canRun = true;
    float originalTime = 0;
    engine::Ref<preloadingscene> preloadingscene_script;

    void on_enable() override;
    void update() override;
};

}  // namespace game
