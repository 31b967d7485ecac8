#pragma once
// A level row that scrolls itself towards its end until the newest open level's button meets
// the collider in the middle of the view, then keeps the row inside its ends like a snapping
// list. Buttons before the newest level give up their 2D physics while it runs.

#include <vector>

#include "engine/component.hpp"
#include "game/frontend/selectType.hpp"

namespace engine {
class RectTransform;
class Button;
class BoxCollider2D;
}

namespace game {

class levelSelection_Scroll : public engine::Component {
public:
    selectType Scroll_Type = selectType::HORIZONTAL;
    engine::Ref<engine::BoxCollider2D> mid_coll;
    std::vector<engine::Ref<engine::GameObject>> unlocked;
    engine::Ref<engine::RectTransform> panel;
    std::vector<engine::Ref<engine::Button>> bttn;
    engine::Ref<engine::RectTransform> center;
    bool dragging = false;
    int unlocked_level_number = 0;
    float coll_size_x = 0, coll_size_y = 0;
    float speed = 0.2f;
    bool start = false;

    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }
    void LerpToBttn(float position);

    void on_enable() override;
    void update() override;
    void on_disable() override;
    const engine::OpTable& operations() const override;

private:
    engine::GameObject* button(int k) const;
    int axis() const { return Scroll_Type == selectType::VERTICAL ? 1 : 0; }
};

}  // namespace game
