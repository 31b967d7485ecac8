#pragma once
// The language picker: pages of language choices, paged with arrow buttons or a sideways swipe.
// Entry 0 of `Langs` is never shown.

#include <vector>

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace game {

class LangHandler : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Langs;
    int curr = 1;
    engine::Vec2 firstPressPos{0};
    engine::Vec2 secondPressPos{0};
    engine::Vec2 currentSwipe{0};

    void NextPressed();
    void PreviouszPressed();
    void Swipe();

    void on_enable() override;
    void update() override { Swipe(); }
    const engine::OpTable& operations() const override;

private:
    void hide_all();
    void show(int index);
};

}  // namespace game
