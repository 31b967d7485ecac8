// The menu's settings (music and sound switches, volume, look sensitivity and player speed
// sliders) and the language picker (pages of language buttons).

#include <string>

#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/music_value.hpp"
#include "game/audio/sound_value.hpp"
#include "game/frontend/PlayerSpeedSlider.hpp"
#include "game/frontend/sensitivity_value.hpp"
#include "game/frontend/sprite_switch.hpp"
#include "game/localization/LangHandler.hpp"
#include "game/scenes/menu_build.hpp"

namespace game::menu_build {

using engine::GameObject;
using engine::Vec2;

void build_settings(Menu& m, GameObject& p) {
    GameObject* ctl = m.menu_object;
    kit::label("settings_title", p, {0, 290}, {800, 70}, "SETTINGS", 44, menu_text);
    engine::Button& music = kit::button("music_clicked", p, {-200, 190}, {220, 80}, "MUSIC", menu_look, ctl, "music_clicked");
    music.on_click.bindings.back().argument = engine::Value(music.game_object());
    auto& ms = music.game_object().add<sprite_switch>();
    ms.image_1 = "music_on";
    ms.image_2 = "music_off";
    engine::Button& sound = kit::button("sound_clicked", p, {200, 190}, {220, 80}, "SOUND", menu_look, ctl, "sound_clicked");
    sound.on_click.bindings.back().argument = engine::Value(sound.game_object());
    auto& ss = sound.game_object().add<sprite_switch>();
    ss.image_1 = "sound_on";
    ss.image_2 = "sound_off";
    ss.watches_sound = true;

    engine::Slider& mv = kit::slider_row("music_value", p, 90, "MUSIC VOLUME", menu_text);
    mv.game_object().add<music_value>().sen_slider = &mv;
    mv.on_value_changed.add(&mv.game_object(), "on_slider_change");
    engine::Slider& sv = kit::slider_row("sound_value", p, 10, "SOUND VOLUME", menu_text);
    sv.game_object().add<sound_value>().sen_slider = &sv;
    sv.on_value_changed.add(&sv.game_object(), "on_slider_change");
    engine::Slider& sens = kit::slider_row("sensitivity_value", p, -70, "LOOK SENSITIVITY", menu_text);
    sens.game_object().add<sensitivity_value>().sen_slider = &sens;
    sens.on_value_changed.add(&sens.game_object(), "on_slider_change");
    engine::Slider& speed = kit::slider_row("PlayerSpeedSlider", p, -150, "PLAYER SPEED", menu_text);
    speed.game_object().add<PlayerSpeedSlider>();
    speed.on_value_changed.add(&speed.game_object(), "OnSliderChange");
    kit::button("back_of_setting_pressed", p, {-520, -300}, {200, 70}, "BACK", menu_look, ctl, "back_of_setting_pressed");
}

void build_languages(Menu& m, GameObject& p) {
    GameObject* ctl = m.menu_object;
    kit::label("language_title", p, {0, 290}, {800, 70}, "SELECT LANGUAGE", 44, menu_text);
    auto& picker = p.add<LangHandler>();
    GameObject& page0 = engine::make_rect("Langs_0", p, {0, 0}, {10, 10});
    page0.set_active(false);
    picker.Langs.emplace_back(&page0);
    for (std::size_t i = 0; i < m.t->language_pages.size(); ++i) {
        GameObject& page = engine::make_rect("Langs_" + std::to_string(i + 1), p, {0, 0}, {900, 400});
        const auto& ids = m.t->language_pages[i];
        for (std::size_t j = 0; j < ids.size(); ++j) {
            const int id = ids[j];
            const Vec2 pos{0, 150 - 100 * static_cast<float>(j)};
            kit::button("language_selection_panel_" + std::to_string(id), page, pos, {420, 80},
                        m.t->language_names[static_cast<std::size_t>(id)], menu_symbol_look, ctl, "language_selection_panel", id);
        }
        picker.Langs.emplace_back(&page);
    }
    GameObject* self = &p;
    kit::button("PreviouszPressed", p, {-520, 0}, {100, 100}, "<", menu_symbol_look, self, "PreviouszPressed");
    kit::button("NextPressed", p, {520, 0}, {100, 100}, ">", menu_symbol_look, self, "NextPressed");
    kit::button("language_has_been_changed", p, {-520, -300}, {200, 70}, "BACK", menu_look, ctl, "language_has_been_changed");
}

}  // namespace game::menu_build
