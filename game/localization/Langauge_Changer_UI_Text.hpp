#pragma once
// A translated label: the text authored on the label is its key, captured the first time the
// label is shown; every show displays the translation of that key.

#include <string>

#include "engine/component.hpp"

namespace game {

class Langauge_Changer_UI_Text : public engine::Component {
public:
    std::string temp;
    bool save_orignal_word = false;

    void on_enable() override;
};

}  // namespace game
