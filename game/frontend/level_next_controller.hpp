#pragma once
// The level-selection pager: pages of `how_many_level_in_one_panel` levels, drawn into entry 1
// of `panels`, paged with arrow buttons or a swipe of more than 500 screen pixels. Entry 0 of
// `panels` is never shown.

#include <vector>

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace engine {
class ScrollRect;
}

namespace game {

class level_next_controller : public engine::Component {
public:
    engine::Vec3 LastMousePos{0};
    std::vector<engine::Ref<engine::GameObject>> panels;
    int level_no = 0;
    float panel_no = 0;
    int count = 0;
    int how_many_level_in_one_panel = 5;
    engine::Ref<engine::ScrollRect> scrollrect;

    static constexpr float swipe_threshold = 500;

    void pre_btn_click();
    void next_btn_click();
    void off_panels();
    void CheckLoackUnlock(int PanelNo);
    void CheckLockUnlockPlease();

    void awake() override;
    void on_enable() override;
    void update() override;
    void on_pointer_down(const engine::PointerEvent& e) override;
    void on_pointer_up(const engine::PointerEvent& e) override;
    const engine::OpTable& operations() const override;

private:
    void start_page();
    void page_changed(const char* trigger);
    void swipe_ended(engine::Vec2 position);
};

}  // namespace game
