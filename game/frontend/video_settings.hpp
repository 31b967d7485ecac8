#pragma once
// The settings' video page: full screen or a window, the window's size (from the sizes that fit
// the screen), vsync, the frame cap (30, 60, 120, 144, none), the field of view (60 to 110
// degrees), the frame-rate readout and the graphics quality (low or high). A change is applied at once (the
// window takes the video settings on its next frame) and stored; the next level takes the field
// of view (from the picture's top to its bottom).

#include <vector>

#include "engine/component.hpp"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class video_settings : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> display_choices;  // window, full screen
    std::vector<engine::Ref<engine::Image>> vsync_choices;    // off, on
    std::vector<engine::Ref<engine::Image>> readout_choices;  // off, on
    std::vector<engine::Ref<engine::Image>> quality_choices;  // low, high
    engine::Ref<engine::Text> size_text, cap_text, fov_text;
    engine::Ref<engine::Slider> fov_slider;  // 60 .. 110, whole degrees

    void set_fullscreen(int on);
    // The next (1) or previous (-1) window size, or frame cap.
    void step_window_size(int direction);
    void step_frame_cap(int direction);
    void set_vsync(int on);
    void on_fov_changed(float degrees);
    void set_frame_rate_readout(int on);
    // The graphics quality: 0 low, 1 high (the window draws the next frame with it).
    void set_quality(int high);

    void on_enable() override;
    void update() override;
    const engine::OpTable& operations() const override;

private:
    void refresh();
    bool shown_fullscreen_ = false;
};

}  // namespace game
