#pragma once
// The start panel's line of keys: what each action of play is on, from the key map as the
// player has it, in the language in use. With a controller in use it shows the controller's
// buttons instead; while a finger plays it hides. The right-to-left language reads each line
// from the right.

#include <span>
#include <string>
#include <string_view>

#include "engine/component.hpp"

namespace engine {
class Input;
class Text;
}  // namespace engine

namespace game {

class keys_help : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    // The strip behind the text, hidden with it.
    engine::Ref<engine::GameObject> strip;

    // The first key of each action as the key map has it, joined by spaces ("W A S D"; "-" for
    // none), and the controller's buttons for them ("" for none).
    static std::string keys_of(const engine::Input& input, std::span<const std::string_view> actions);
    static std::string pads_of(const engine::Input& input, std::span<const std::string_view> actions);
    // The line for the keyboard and mouse, or for a controller.
    static std::string keyboard_line(const engine::Input& input);
    static std::string controller_line(const engine::Input& input);

    void on_enable() override;
    void update() override;

private:
    void refresh();
    int device_ = -1;
};

}  // namespace game
