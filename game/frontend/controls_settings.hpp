#pragma once
// The settings' controls page: the on-screen controls (auto, on, off), the look inverted or
// not, the scope on hold or toggle, and the controller in use. Each choice is stored at once;
// a level reads them as it starts.

#include <vector>

#include "engine/component.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class controls_settings : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> on_screen_choices;  // auto, on, off
    std::vector<engine::Ref<engine::Image>> invert_choices;     // off, on
    std::vector<engine::Ref<engine::Image>> scope_choices;      // toggle, hold
    engine::Ref<engine::Text> controller_name;
    engine::Ref<engine::Text> controller_keys;  // the controller's buttons, as the start panel shows them

    void set_on_screen_controls(int mode);
    void set_invert_y(int on);
    void set_scope_hold(int hold);

    void on_enable() override;
    void update() override;
    const engine::OpTable& operations() const override;

private:
    void refresh();
    bool pad_shown_ = false;
};

}  // namespace game
