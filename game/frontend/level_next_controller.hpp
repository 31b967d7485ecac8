#pragma once
// The level-selection pager: pages of `how_many_level_in_one_panel` levels, paged with arrow
// buttons or a swipe of more than 500 screen pixels; entry 1 of `panels` is the page shown
// (`page_label` names its levels), the length of `panels` - 1 is the number of pages, and
// entry 0 is never shown. A page is drawn for the map on screen from that map's own progress,
// and its row (`rows`, one per map) is scrolled to the page's first level; the start page is
// the one that holds the map's newest open level. Only a touch that began on this screen can
// swipe it (one that began on the map selection and ends here is a tap of a map).

#include <vector>

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace engine {
class ScrollRect;
class Text;
}  // namespace engine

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
    std::vector<engine::Ref<engine::ScrollRect>> rows;  // each map's level row, index = map
    engine::Ref<engine::Text> page_label;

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
    static int shown_map();
    bool touch_began_ = false;  // the touch now down began while this screen was shown
    void start_page();
    void page_changed(const char* trigger);
    void swipe_ended(engine::Vec2 position);
};

}  // namespace game
