#pragma once
// The loading panel of the main menu and the level scene. "start_loading" (scene name) or
// "start_loading_loaded" (the scene in view) loads the scene in the background behind a fill
// bar and a percentage, holds "99%" for 15 frames once the load is ready, then lets it replace
// the current scene.

#include <string>

#include "engine/component.hpp"

namespace engine {
class Text;
class Image;
}

namespace game {

class loading_text : public engine::Component {
public:
    engine::Ref<engine::Text> percentage_loaded;
    engine::Ref<engine::Image> loading_bar;
    bool loaded = false;
    bool next_pressed = false;
    int counter = 0;
    int changer = 0;
    int looper = 0;

    static constexpr int hold_frames = 15;

    void start_loading(std::string scene_name);
    void start_loading_loaded();
    void onlick_next_pressed();
    engine::Routine AsynchronousLoad(std::string scene);

    void on_enable() override { loaded = false; }
    void update() override;
    const engine::OpTable& operations() const override;
};

}  // namespace game
