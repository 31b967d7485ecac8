// The menu's settings, on four pages behind tabs: general (music and sound switches, volume,
// look sensitivity and player speed sliders), controls (the on-screen controls, the inverted
// look, the scope on hold or toggle, the controller), keys (the key map) and video (full screen,
// window size, vsync, frame cap, field of view, frame-rate readout); and the language picker
// (pages of language buttons).

#include <string>

#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/music_value.hpp"
#include "game/audio/sound_value.hpp"
#include "game/core/GameActions.hpp"
#include "game/core/desktop_settings.hpp"
#include "game/frontend/PlayerSpeedSlider.hpp"
#include "game/frontend/controls_settings.hpp"
#include "game/frontend/key_map_settings.hpp"
#include "game/frontend/settings_tabs.hpp"
#include "game/frontend/video_settings.hpp"
#include "game/frontend/sensitivity_value.hpp"
#include "game/frontend/sprite_switch.hpp"
#include "game/localization/LangHandler.hpp"
#include "game/scenes/menu_build.hpp"

namespace game::menu_build {

using engine::GameObject;
using engine::Vec2;

namespace {

// The pages' rows: a caption on the left, the row's controls from x = 0 to the right.
constexpr float settings_caption_x = -300;
// Centred on x = -300, a caption spans -500 to -100, which leaves 100 units free before the row's
// controls begin at 0.
constexpr engine::Vec2 settings_caption_size{400, 50};

// The page functions pass the same y here and to the row's controls, so a row is moved by changing
// both.
void settings_caption(std::string name, GameObject& page, float y, std::string caption) {
    kit::label(std::move(name), page, {settings_caption_x, y}, settings_caption_size, std::move(caption), 24, menu_text);
}

// A row of choices, each bound to `operation` with its number; returns their pictures, which
// the page lights.
std::vector<engine::Ref<engine::Image>> settings_choices(const std::string& name, GameObject& page, float y,
                                                         const std::vector<std::string>& captions, float width,
                                                         const engine::Ref<GameObject>& target, const std::string& operation) {
    // Entry i of the result is the picture of choice i. The page can light a choice by its number
    // as long as this order holds.
    std::vector<engine::Ref<engine::Image>> out;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // The first button's left edge falls on x = 0, with gaps of 20 after it: at width 180 the
        // centres are 90, 290 and 490, so three choices end at x = 580.
        const float x = width / 2 + float(i) * (width + 20);
        // The operation receives the position of the caption in the list, so reordering the
        // captions changes what a press means.
        engine::Button& b = kit::button(name + "_" + std::to_string(i), page, {x, y}, {width, 52}, captions[i], menu_look, target,
                                        operation, int(i));
        if (engine::Text* t = kit::caption_of(b)) t->font_size = 22;
        out.emplace_back(b.game_object().get<engine::Image>());
    }
    return out;
}

// "<", the value, ">": the arrows step `operation` by -1 and 1.
engine::Text& settings_stepper(const std::string& name, GameObject& page, float y, const engine::Ref<GameObject>& target,
                               const std::string& operation) {
    // The three parts span 0 to 60, 90 to 370 and 400 to 460, so a value wider than 280 needs the
    // right arrow moved too.
    kit::button(name + "_previous", page, {30, y}, {60, 52}, "<", menu_symbol_look, target, operation, -1);
    // Made empty: the page keeps the returned text and has to write the current value into it.
    engine::Text& value = kit::text(name + "_value", page, {230, y}, {280, 50}, "", 24, menu_text);
    kit::button(name + "_next", page, {430, y}, {60, 52}, ">", menu_symbol_look, target, operation, 1);
    return value;
}

// The first page: music and sound, their volumes, the look sensitivity and the player's speed.
void settings_general(Menu& m, GameObject& p) {
    GameObject* ctl = m.menu_object;
    engine::Button& music = kit::button("music_clicked", p, {-200, 130}, {220, 80}, "MUSIC", menu_look, ctl, "music_clicked");
    // The operation's argument is the button's own object, which exists only once kit::button has
    // returned. back() is the binding that call has just made, so this must come before another
    // binding is added.
    music.on_click.bindings.back().argument = engine::Value(music.game_object());
    auto& ms = music.game_object().add<sprite_switch>();
    ms.image_1 = "music_on";
    ms.image_2 = "music_off";
    engine::Button& sound = kit::button("sound_clicked", p, {200, 130}, {220, 80}, "SOUND", menu_look, ctl, "sound_clicked");
    sound.on_click.bindings.back().argument = engine::Value(sound.game_object());
    auto& ss = sound.game_object().add<sprite_switch>();
    ss.image_1 = "sound_on";
    ss.image_2 = "sound_off";
    // Both switches use the same component; this flag and the pictures are what set the sound one
    // apart from the music one.
    ss.watches_sound = true;

    engine::Slider& mv = kit::slider_row("music_value", p, 40, "MUSIC VOLUME", menu_text);
    // The value component lives on the slider's own object and is handed the slider; the event
    // then finds it there by the operation's name. The sound and sensitivity rows are wired the
    // same way.
    mv.game_object().add<music_value>().sen_slider = &mv;
    mv.on_value_changed.add(&mv.game_object(), "on_slider_change");
    engine::Slider& sv = kit::slider_row("sound_value", p, -40, "SOUND VOLUME", menu_text);
    sv.game_object().add<sound_value>().sen_slider = &sv;
    sv.on_value_changed.add(&sv.game_object(), "on_slider_change");
    engine::Slider& sens = kit::slider_row("sensitivity_value", p, -120, "LOOK SENSITIVITY", menu_text);
    sens.game_object().add<sensitivity_value>().sen_slider = &sens;
    sens.on_value_changed.add(&sens.game_object(), "on_slider_change");
    engine::Slider& speed = kit::slider_row("PlayerSpeedSlider", p, -200, "PLAYER SPEED", menu_text);
    // This component is not handed its slider as the three above are, and its operation is spelled
    // OnSliderChange. The string below has to match that spelling.
    speed.game_object().add<PlayerSpeedSlider>();
    speed.on_value_changed.add(&speed.game_object(), "OnSliderChange");
}

// Fills the controls page. The component sits on the page's own object, so that object is the
// target of the choices, and the component gets the pictures and texts it must keep up to date.
void settings_controls(GameObject& p) {
    auto& page = p.add<controls_settings>();
    const engine::Ref<GameObject> self(&p);
    settings_caption("on_screen_label", p, 150, "ON-SCREEN CONTROLS");
    // Three states rather than a switch: the operation gets 0 for AUTO, 1 for ON and 2 for OFF, so
    // 0 does not mean off here as it does in the row below.
    page.on_screen_choices = settings_choices("on_screen", p, 150, {"AUTO", "ON", "OFF"}, 180, self, "set_on_screen_controls");
    settings_caption("invert_label", p, 80, "INVERT MOUSE Y");
    page.invert_choices = settings_choices("invert_y", p, 80, {"OFF", "ON"}, 180, self, "set_invert_y");
    settings_caption("scope_label", p, 10, "SCOPE");
    // TOGGLE comes first so that the number reads as the answer to "hold": 0 for no, 1 for yes.
    page.scope_choices = settings_choices("scope_hold", p, 10, {"TOGGLE", "HOLD"}, 180, self, "set_scope_hold");
    settings_caption("controller_label", p, -60, "CONTROLLER");
    page.controller_name = kit::text("controller_name", p, {290, -60}, {580, 50}, "", 22, menu_text);
    // The controller's buttons, as the level's start panel shows them with one in use.
    page.controller_keys = kit::text("controller_keys", p, {0, -160}, {1120, 80}, "", 18, kit::hint_yellow);
}

// Fills the keys page from key_map_rows(): one caption and two key buttons for each action. A
// button carries just a number, which is an index into page.places, where the action and slot are
// found.
void settings_keys(GameObject& p) {
    auto& page = p.add<key_map_settings>();
    const engine::Ref<GameObject> self(&p);
    const auto rows = key_map_rows();
    // Two columns, the left one the longer, clear of BACK and RESET KEYS at the foot.
    const std::size_t per_column = (rows.size() + 1) / 2;
    // The half is rounded up, so 15 rows give 8 on the left and 7 on the right.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float column = i < per_column ? -570 : 0;  // the column's left edge
        // The remainder starts the second column at the top again: with 8 to a column, row 7 is at
        // 160 - 294 = -134 and row 8 is back at 160.
        const float y = 160 - 42 * float(i % per_column);
        const std::string action(rows[i].action);
        kit::label("caption_" + action, p, {column + 145, y}, {230, 40}, std::string(rows[i].caption), 18, menu_text);
        for (int slot = 0; slot < 2; ++slot) {
            // Taken before the push below, so it is the index that this button's place is about to
            // get. Row 3, slot 1 has seven places before it and gets 7.
            const int index = int(page.places.size());
            // In the left column the two buttons span -305 to -165 and -155 to -15, just short of
            // the right column's edge at 0.
            engine::Button& b = kit::button("key_" + action + "_" + std::to_string(slot), p, {column + 335 + 150 * float(slot), y},
                                            {140, 38}, "-", menu_symbol_look, self, "rebind", index);
            engine::Text* t = kit::caption_of(b);
            if (t) t->font_size = 16;
            // The place is stored even when the button has no caption to write to; skipping it
            // would shift the numbers of the buttons that follow.
            page.places.push_back({action, slot, t});
        }
    }
    kit::button("reset_keys", p, {500, -300}, {240, 70}, "RESET KEYS", menu_look, self, "reset_keys");
    // The wait for a key, a dialog over the page: nothing behind it is pressed meanwhile.
    GameObject& prompt_box = kit::dialog("key_prompt", p, {0, -10}, {760, 240}, kit::night(0.95f));
    GameObject& prompt = prompt_box;
    kit::label("title", prompt, {0, 60}, {720, 50}, "PRESS A KEY", 32, kit::white);
    page.prompt_action = kit::text("action", prompt, {0, 5}, {720, 44}, "", 26, kit::hint_yellow);
    kit::label("hint", prompt, {0, -60}, {720, 40}, "ESC CANCELS, BACKSPACE CLEARS", 20, menu_text);
    // The page keeps the parent of the box rather than the box, so that switching it takes in the
    // whole dialog.
    page.prompt = prompt_box.parent();
}

// Fills the video page, with rows 62 apart from 150 down to -222. Choices send their number and
// steppers send -1 or 1; the component on the page receives both.
void settings_video(GameObject& p) {
    auto& page = p.add<video_settings>();
    const engine::Ref<GameObject> self(&p);
    settings_caption("display_label", p, 150, "DISPLAY");
    page.display_choices = settings_choices("display", p, 150, {"WINDOW", "FULL SCREEN"}, 260, self, "set_fullscreen");
    settings_caption("window_size_label", p, 88, "WINDOW SIZE");
    page.size_text = settings_stepper("window_size", p, 88, self, "step_window_size");
    settings_caption("vsync_label", p, 26, "VSYNC");
    page.vsync_choices = settings_choices("vsync", p, 26, {"OFF", "ON"}, 180, self, "set_vsync");
    settings_caption("frame_cap_label", p, -36, "FRAME CAP");
    page.cap_text = settings_stepper("frame_cap", p, -36, self, "step_frame_cap");
    settings_caption("fov_label", p, -98, "FIELD OF VIEW");
    engine::Slider& fov = engine::make_slider("field_of_view", p, {210, -98}, {360, 30});
    // The limits come from the desktop settings, so the slider and the stored value share one
    // range. Change them there, not here.
    fov.min_value = float(desktop::min_fov);
    fov.max_value = float(desktop::max_fov);
    fov.whole_numbers = true;
    // Bound to the page's component, unlike the general page's sliders, which have a component of
    // their own.
    fov.on_value_changed.add(self, "on_fov_changed");
    page.fov_slider = fov;
    page.fov_text = kit::text("fov_value", p, {470, -98}, {100, 50}, "", 24, menu_text);
    settings_caption("frame_rate_label", p, -160, "SHOW FRAME RATE");
    page.readout_choices = settings_choices("frame_rate", p, -160, {"OFF", "ON"}, 180, self, "set_frame_rate_readout");
    settings_caption("quality_label", p, -222, "GRAPHICS");
    page.quality_choices = settings_choices("quality", p, -222, {"LOW", "HIGH"}, 180, self, "set_quality");
}

}  // namespace

// Makes the tabs with their empty pages first, then fills the pages. It needs m.menu_object set,
// as BACK and the two switches are bound to it.
void build_settings(Menu& m, GameObject& p) {
    GameObject* ctl = m.menu_object;
    kit::label("settings_title", p, {0, 290}, {800, 70}, "SETTINGS", 44, menu_text);
    // The pages behind their tabs; the general one is the settings as they always were.
    auto& tabs = p.add<settings_tabs>();
    const engine::Ref<GameObject> self(&p);
    const char* captions[] = {"GENERAL", "CONTROLS", "KEYS", "VIDEO"};
    const char* names[] = {"settings_general", "settings_controls", "settings_keys", "settings_video"};
    // Tab, page and the number sent to pick_page share the index i, so both name lists and the
    // four calls after the loop must keep one order. The tabs' centres are -375, -125, 125 and
    // 375.
    for (int i = 0; i < 4; ++i) {
        engine::Button& tab = kit::button(std::string("tab_") + names[i], p, {-375 + 250 * float(i), 218}, {230, 52}, captions[i],
                                          menu_look, self, "pick_page", i);
        if (engine::Text* t = kit::caption_of(tab)) t->font_size = 22;
        tabs.tabs.emplace_back(tab.game_object().get<engine::Image>());
        tabs.pages.emplace_back(&engine::make_rect(names[i], p, {0, 0}, kit::full_screen));
    }
    settings_general(m, *tabs.pages[0]);
    settings_controls(*tabs.pages[1]);
    settings_keys(*tabs.pages[2]);
    settings_video(*tabs.pages[3]);
    // A child of the panel and not of a page, so it does not go away with the page when another
    // tab is picked.
    engine::Button& back =
        kit::button("back_of_setting_pressed", p, {-520, -300}, {200, 70}, "BACK", menu_look, ctl, "back_of_setting_pressed");
    back.cancel = true;
}

// Builds one object for each page of languages and gives them to the picker in order. m.t and
// m.menu_object must be set first.
void build_languages(Menu& m, GameObject& p) {
    GameObject* ctl = m.menu_object;
    kit::label("language_title", p, {0, 290}, {800, 70}, "SELECT LANGUAGE", 44, menu_text);
    auto& picker = p.add<LangHandler>();
    // An empty, inactive page takes index 0, so the languages start at 1: language_pages[0]
    // becomes Langs_1. Without it the picker's numbers would all shift by one.
    GameObject& page0 = engine::make_rect("Langs_0", p, {0, 0}, {10, 10});
    page0.set_active(false);
    picker.Langs.emplace_back(&page0);
    for (std::size_t i = 0; i < m.t->language_pages.size(); ++i) {
        GameObject& page = engine::make_rect("Langs_" + std::to_string(i + 1), p, {0, 0}, {900, 400});
        const auto& ids = m.t->language_pages[i];
        for (std::size_t j = 0; j < ids.size(); ++j) {
            // The id is both the number sent to the menu and the index into language_names, so the
            // ids in the tables have to be valid positions in that list.
            const int id = ids[j];
            // Rows are 100 apart from the top: 150, 50, -50, -150. Four fill the page's height of
            // 400; a fifth would fall below it.
            const Vec2 pos{0, 150 - 100 * static_cast<float>(j)};
            kit::button("language_selection_panel_" + std::to_string(id), page, pos, {420, 80},
                        m.t->language_names[static_cast<std::size_t>(id)], menu_symbol_look, ctl, "language_selection_panel", id);
        }
        picker.Langs.emplace_back(&page);
    }
    // The arrows go to the picker on this panel, while the languages and BACK go to the menu's
    // object.
    GameObject* self = &p;
    kit::button("PreviouszPressed", p, {-520, 0}, {100, 100}, "<", menu_symbol_look, self, "PreviouszPressed");
    kit::button("NextPressed", p, {520, 0}, {100, 100}, ">", menu_symbol_look, self, "NextPressed");
    // BACK runs this operation whether or not a language was picked.
    kit::button("language_has_been_changed", p, {-520, -300}, {200, 70}, "BACK", menu_look, ctl, "language_has_been_changed")
        .cancel = true;
}

}  // namespace game::menu_build
