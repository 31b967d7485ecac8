/*
 * Each handler for the window copies the display's settings, alters one part and hands the copy
 * back through change(). Field of view, readout and quality go to their own stores instead. Every
 * handler then calls refresh(), which reads the values back rather than trusting the argument, so
 * the page shows what was kept. The buttons also send a click; the slider does not.
 */
#include "game/frontend/video_settings.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/quality.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/core/Messages.hpp"
#include "game/core/desktop_settings.hpp"
#include "game/frontend/settings_tabs.hpp"

namespace game {

namespace {

void video_settings_click() { engine::send_to_main_camera(msg::Click); }

}  // namespace

void video_settings::refresh() {
    const engine::VideoSettings& v = engine::display().settings();
    // Kept for update(), which compares it with the live setting to notice a switch made
    // elsewhere.
    shown_fullscreen_ = v.fullscreen;
    settings_tabs::light(display_choices, v.fullscreen ? 1 : 0);
    settings_tabs::light(vsync_choices, v.vsync ? 1 : 0);
    settings_tabs::light(readout_choices, desktop::show_frame_rate() ? 1 : 0);
    settings_tabs::light(quality_choices, engine::stored_quality(engine::prefs()) == engine::Quality::high ? 1 : 0);
    if (engine::Text* t = size_text.get()) t->text = std::to_string(v.width) + " x " + std::to_string(v.height);
    if (engine::Text* t = cap_text.get()) t->text = v.frame_cap > 0 ? std::to_string(v.frame_cap) : desktop::translated("NO LIMIT");
    const int fov = desktop::field_of_view();
    if (engine::Text* t = fov_text.get()) t->text = std::to_string(fov) + "\u00b0";
    // on_fov_changed() itself calls refresh(), so a notifying set here would lead straight back
    // into it.
    if (engine::Slider* s = fov_slider.get()) s->set_value_without_notify(float(fov));
}

void video_settings::set_fullscreen(int on) {
    engine::VideoSettings v = engine::display().settings();
    v.fullscreen = on != 0;
    engine::display().change(v);
    refresh();
    video_settings_click();
}

void video_settings::step_window_size(int direction) {
    const std::vector<engine::WindowSize> sizes = engine::display().window_sizes();
    engine::VideoSettings v = engine::display().settings();
    // The size after (or before) the current one; a size not in the list steps from the nearest.
    int at = -1;
    // Leaves `at` on the last size no wider than the current one, or at -1 if all are wider. This
    // relies on the sizes being sorted by rising width.
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i].width <= v.width) at = int(i);
    const bool listed = at >= 0 && sizes[std::size_t(at)].width == v.width && sizes[std::size_t(at)].height == v.height;
    // With widths 1280, 1600 and 1920, an unlisted 1400 has `at` 0: up gives 1600, down gives 1280
    // itself. From a listed 1600, down goes one further back, to 1280.
    int next = direction > 0 ? at + 1 : (listed ? at - 1 : at);
    // A step past either end stays on that end, and an `at` of -1 becomes the smallest size.
    next = std::clamp(next, 0, int(sizes.size()) - 1);
    v.width = sizes[std::size_t(next)].width;
    v.height = sizes[std::size_t(next)].height;
    engine::display().change(v);
    refresh();
    video_settings_click();
}

void video_settings::step_frame_cap(int direction) {
    const auto& caps = engine::Display::frame_caps;
    engine::VideoSettings v = engine::display().settings();
    const auto it = std::find(caps.begin(), caps.end(), v.frame_cap);
    // A cap that is not in the list counts as index 1, so up leads to index 2 and down to index 0.
    int at = it == caps.end() ? 1 : int(it - caps.begin());
    at = std::clamp(at + (direction > 0 ? 1 : -1), 0, int(caps.size()) - 1);
    v.frame_cap = caps[std::size_t(at)];
    engine::display().change(v);
    refresh();
    video_settings_click();
}

void video_settings::set_vsync(int on) {
    engine::VideoSettings v = engine::display().settings();
    v.vsync = on != 0;
    engine::display().change(v);
    refresh();
    video_settings_click();
}

void video_settings::on_fov_changed(float degrees) {
    // lround has no usable result for NaN or infinity, so such a value is dropped before the
    // conversion.
    if (!std::isfinite(degrees)) return;
    desktop::set_field_of_view(int(std::lround(degrees)));
    refresh();
}

void video_settings::set_frame_rate_readout(int on) {
    desktop::set_show_frame_rate(on != 0);
    refresh();
    video_settings_click();
}

void video_settings::set_quality(int high) {
    engine::store_quality(engine::prefs(), high != 0 ? engine::Quality::high : engine::Quality::low);
    refresh();
    video_settings_click();
}

// The settings can change while the page is hidden, so they are read again at each showing.
void video_settings::on_enable() { refresh(); }

void video_settings::update() {
    // F11 changes it while the page shows.
    if (engine::display().settings().fullscreen != shown_fullscreen_) refresh();
}

const engine::OpTable& video_settings::operations() const {
    static const engine::OpTable table{
        {"set_fullscreen", &video_settings::set_fullscreen},
        {"step_window_size", &video_settings::step_window_size},
        {"step_frame_cap", &video_settings::step_frame_cap},
        {"set_vsync", &video_settings::set_vsync},
        {"on_fov_changed", &video_settings::on_fov_changed},
        {"set_frame_rate_readout", &video_settings::set_frame_rate_readout},
        {"set_quality", &video_settings::set_quality},
    };
    return table;
}

}  // namespace game
