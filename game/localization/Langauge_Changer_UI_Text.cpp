/*
 * Replaces a label's text with its translation on enabling; the key is saved before the first
 * overwrite, because later lookups would otherwise use already translated text.
 */
#include "game/localization/Langauge_Changer_UI_Text.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/text.hpp"
#include "game/localization/Language_Changer_Manager.hpp"

namespace game {

void Langauge_Changer_UI_Text::on_enable() {
    Language_Changer_Manager* manager = Language_Changer_Manager::Instance();
    if (!manager) return;
    auto* label = game_object().get<engine::Text>();
    if (!label) return;
    if (!save_orignal_word) {
        temp = label->text;
        save_orignal_word = true;
    }
    label->text = manager->GetText(temp);
}

}  // namespace game
