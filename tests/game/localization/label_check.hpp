#pragma once
// Walks a built scene's texts for the translation checks: the texts with words that carry no
// translation, the texts with Arabic letters that were not shaped for display, and the keys of
// the translated labels that a language table lacks.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime.hpp"
#include "engine/ui/text.hpp"
#include "game/localization/Langauge_Changer_UI_Text.hpp"
#include "sdk/localize.hpp"
#include "sdk/rtl_shaper.hpp"

namespace label_check {

inline std::string path_of(const engine::GameObject& o) {
    std::string path = o.name();
    for (const engine::GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Two letters or more (any non-ASCII byte counts as one): a word, not a number or a symbol.
inline bool has_words(const std::string& text) {
    return std::count_if(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) || c >= 0x80; }) > 1;
}

// "path: text" of every text with words that is neither translated (by a table, by the
// localisation package, or made in code from a translation, which in Arabic holds Arabic
// letters) nor one of `names` (as shown: shaped when right to left).
inline std::vector<std::string> untranslated(engine::Runtime& rt, const std::set<std::string>& names) {
    std::vector<std::string> out;
    for (auto& o : rt.objects()) {
        const auto* text = o->get<engine::Text>();
        if (!text || o->get<game::Langauge_Changer_UI_Text>() || o->get<sdk::Localize>()) continue;
        if (has_words(text->text) && !sdk::has_rtl_letters(text->text) && !names.contains(text->text)) out.push_back(path_of(*o) + ": \"" + text->text + "\"");
    }
    return out;
}

// "path: text" of every text that holds a joining Arabic letter in its plain form (U+0622 to
// U+064A but the tatweel), which shaping turns into a presentation form: a text that reached
// its label unshaped. (The hamza joins nothing and stays as it is.)
inline std::vector<std::string> unshaped(engine::Runtime& rt) {
    std::vector<std::string> out;
    for (auto& o : rt.objects()) {
        const auto* text = o->get<engine::Text>();
        if (!text) continue;
        const std::string& s = text->text;
        for (std::size_t i = 0; i + 1 < s.size(); ++i) {
            const auto a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(s[i + 1]);
            const unsigned c = ((a & 0x1Fu) << 6) | (b & 0x3Fu);
            if ((a == 0xD8 || a == 0xD9) && b >= 0x80 && b <= 0xBF && c >= 0x622 && c <= 0x64A && c != 0x640) {
                out.push_back(path_of(*o) + ": \"" + s + "\"");
                break;
            }
        }
    }
    return out;
}

// The key of every translated label (shown once, so that it has captured its key).
inline std::vector<std::string> translated_keys(engine::Runtime& rt) {
    std::vector<std::string> keys;
    for (auto& o : rt.objects())
        if (auto* t = o->get<game::Langauge_Changer_UI_Text>())  // labels shown before the manager keep their text
            keys.push_back(t->save_orignal_word ? t->temp : o->get<engine::Text>()->text);
    return keys;
}

// Fails for each key that a table of content/lang lacks; returns the number of tables read.
inline int expect_keys_in_every_table(const std::filesystem::path& dir, const std::vector<std::string>& keys) {
    int tables = 0;
    for (auto& file : std::filesystem::directory_iterator(dir)) {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_file(file.path().c_str())) << file.path();
        ++tables;
        for (const std::string& key : keys)
            EXPECT_TRUE(doc.document_element().find_child_by_attribute("key", key.c_str())) << file.path().filename() << ": " << key;
    }
    return tables;
}

}  // namespace label_check
