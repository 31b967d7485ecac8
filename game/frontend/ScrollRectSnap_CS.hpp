#pragma once
// Keeps a horizontal button list inside its ends once the player lets go: the content panel
// eases back to the first or the last item. Eases by a fifth of the way per frame while paused.

#include <vector>

#include "engine/component.hpp"

namespace engine {
class RectTransform;
class Button;
}

namespace game {

class ScrollRectSnap_CS : public engine::Component {
public:
    engine::Ref<engine::RectTransform> panel;
    std::vector<engine::Ref<engine::Button>> bttn;
    engine::Ref<engine::RectTransform> center;
    std::vector<float> distance, distReposition;
    bool dragging = false;
    int bttnDistance = 0;
    int minButtonNum = 0;
    int bttnLength = 0;

    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }
    void LerpToBttn(float position);

    void awake() override;
    void update() override;
    const engine::OpTable& operations() const override;
};

}  // namespace game
