#pragma once
// The notice that progress is not being saved: a small strip ("progress is not being saved:
// disk full") shown while the preference store cannot write, on a canvas above every other, in a
// place the scene picks where it covers no control. It takes no presses. The log says when
// saving works again (the store writes that line).

#include <string>

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class SaveNotice : public engine::Component {
public:
    engine::Ref<engine::GameObject> notice;  // the strip, shown while saving fails
    engine::Ref<engine::Text> notice_text;

    // Builds the notice's canvas with the strip centred at `at` (canvas pixels from the middle)
    // and `width` wide, hidden until needed.
    static SaveNotice& place(engine::Vec2 at, float width);

    void start() override;
    void update() override;

private:
    void show(const std::string& problem);
    std::string shown_;
};

}  // namespace game
