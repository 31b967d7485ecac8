#pragma once
// The language manager: one scene-surviving object that holds the text table of the selected
// language ("language_selected") and answers lookups by key. Table n of `languageFiles` is the
// table of language n; language 5 reads right to left and is shaped for display.
//
// A table is an XML document: root <Language ID="n" LANG="name">, one child per entry with
// attribute `key` and the translation as its text. A table that breaks the format (not XML,
// no usable ID, an entry without key, a key twice) is refused whole: the log names the file
// and the fault, and every lookup fails as for a missing table.

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/component.hpp"

namespace game {

class Language_Changer_Manager : public engine::Component {
public:
    struct TextAsset {
        std::string name;  // file name, for the log
        std::string text;
    };

    std::vector<TextAsset> languageFiles;
    int Current_Language_Number = 0;
    std::map<int, std::string> lang_dictionary;
    std::unordered_map<std::string, std::string> key_text_dictionary;

    static bool objCreated;
    static Language_Changer_Manager* Instance();

    void language_has_been_changed();
    // The translation of `key` for the selected language; on failure "Undefined" in a debug
    // build or the editor, else the key itself.
    std::string GetText(const std::string& key);
    // The translation of `key` as its table holds it (not shaped), or nullptr; like GetText, it
    // answers for the selected language only.
    const std::string* find_translation(const std::string& key);

    // A text that code puts on a label, from a translation key in which "{0}" stands for
    // `value` ("LEVEL {0}"): the translation, else the key itself in every build, with the
    // value put in, then shaped for the right-to-left language. Without a manager, the key with
    // the value.
    static std::string translated(std::string_view key, std::string_view value = {});

    void awake() override;
    const engine::OpTable& operations() const override;

    // The right-to-left language.
    static constexpr int rtl_language = 5;
    // Reads the tables named in `file_names` from `folder`, in order. A file that is missing or
    // larger than `max_bytes` becomes an empty table (logged), so later positions keep their numbers.
    static std::vector<TextAsset> read_tables(const std::string& folder, const std::vector<std::string>& file_names,
                                              std::size_t max_bytes = 1 << 20);

private:
    void load_table();
    bool parse_table(const TextAsset& asset);
};

}  // namespace game
