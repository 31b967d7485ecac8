/*
 * Holds one language table in memory and answers lookups from it. The first manager to awake
 * becomes the shared instance and loads the table whose position equals the stored language
 * number. parse_table() fills one map with the table's own ID and another with its entries.
 * Lookups reread the stored language and answer only if that ID is loaded, so after a change of
 * language language_has_been_changed() must run before translations are found again.
 */
#include "game/localization/Language_Changer_Manager.hpp"

#include <pugixml.hpp>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "game/core/PrefKeys.hpp"
#include "sdk/rtl_shaper.hpp"

namespace game {

bool Language_Changer_Manager::objCreated = false;

namespace {
engine::Ref<Language_Changer_Manager> instance;
// The flag and the reference are cleared together: with objCreated left true, the next manager to
// awake would destroy itself.
const engine::StaticReset reset_Language_Changer_Manager{[] {
    Language_Changer_Manager::objCreated = false;
    instance.reset();
}};

// The whole string must be a number that fits an int: "5" passes, while "5x", " 5", "+5" and ""
// fail.
bool parse_int(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}
}  // namespace

Language_Changer_Manager* Language_Changer_Manager::Instance() { return instance.get(); }

void Language_Changer_Manager::awake() {
    // A later manager removes its whole object, and returns before it can replace the shared
    // instance or load a table.
    if (objCreated) {
        engine::destroy(game_object());
        return;
    }
    instance = this;
    engine::runtime().dont_destroy_on_load(game_object());
    objCreated = true;
    load_table();
}

void Language_Changer_Manager::language_has_been_changed() { load_table(); }

void Language_Changer_Manager::load_table() {
    Current_Language_Number = engine::prefs().get_int(keys::language_selected);
    // Clearing first means that a language number without a table leaves both maps empty, not
    // filled with the previous language.
    lang_dictionary.clear();
    key_text_dictionary.clear();
    for (std::size_t position = 0; position < languageFiles.size(); ++position)
        if (static_cast<int>(position) == Current_Language_Number) parse_table(languageFiles[position]);
}

bool Language_Changer_Manager::parse_table(const TextAsset& asset) {
    // Entries read before the fault are already in the map, so a refusal has to empty both maps to
    // leave no half-loaded table.
    auto refuse = [&](const std::string& fault) {
        engine::log().error("language table " + asset.name + ": " + fault);
        lang_dictionary.clear();
        key_text_dictionary.clear();
        return false;
    };
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(asset.text.data(), asset.text.size());
    if (!parsed) return refuse(std::string("not XML (") + parsed.description() + " at byte " + std::to_string(parsed.offset) + ")");
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "Language") return refuse("the root element is not <Language>");
    pugi::xml_attribute id_attr = root.attribute("ID");
    int id = 0;
    if (!id_attr) return refuse("the root has no ID");
    if (!parse_int(id_attr.value(), id)) return refuse(std::string("ID \"") + id_attr.value() + "\" is not a number");
    // The table was picked by position, but lookups test this ID, so the two must agree: a table
    // at position 2 with ID 3 answers nothing while language 2 is selected.
    lang_dictionary[id] = root.attribute("LANG").value();
    for (pugi::xml_node entry = root.first_child(); entry; entry = entry.next_sibling()) {
        if (entry.type() != pugi::node_element) continue;
        pugi::xml_attribute key = entry.attribute("key");
        if (!key) return refuse(std::string("an entry <") + entry.name() + "> has no key");
        // emplace() keeps the first entry when the key already exists and reports it through
        // `fresh`.
        auto [it, fresh] = key_text_dictionary.emplace(key.value(), entry.text().get());
        if (!fresh) return refuse(std::string("the key \"") + key.value() + "\" appears twice");
    }
    return true;
}

std::string Language_Changer_Manager::GetText(const std::string& key) {
    Current_Language_Number = engine::prefs().get_int(keys::language_selected);
    // The map keeps the text unshaped; shaping is applied to the returned string on each call.
    if (lang_dictionary.count(Current_Language_Number)) {
        if (auto it = key_text_dictionary.find(key); it != key_text_dictionary.end())
            return Current_Language_Number == rtl_language ? sdk::shape_rtl(it->second) : it->second;
    }
    auto& app = engine::app();
    if (app.debug_build() || app.platform() == engine::Platform::editor) return "Undefined";
    return key;
}

// The pointer leads into the map and is valid only until the next load_table() clears it, so
// callers should copy the text rather than keep the pointer.
const std::string* Language_Changer_Manager::find_translation(const std::string& key) {
    Current_Language_Number = engine::prefs().get_int(keys::language_selected);
    if (!lang_dictionary.count(Current_Language_Number)) return nullptr;
    auto it = key_text_dictionary.find(key);
    return it == key_text_dictionary.end() ? nullptr : &it->second;
}

std::string Language_Changer_Manager::translated(std::string_view key, std::string_view value) {
    Language_Changer_Manager* manager = Instance();
    // This lookup also refreshes Current_Language_Number, which the shaping test below relies on.
    // A non-null result implies a manager, so that test may dereference it.
    const std::string* found = manager ? manager->find_translation(std::string(key)) : nullptr;
    std::string text = found ? *found : std::string(key);
    // Only the first "{0}" is replaced: "LEVEL {0}" with "3" becomes "LEVEL 3", and an empty value
    // just removes the placeholder.
    if (std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    // The value goes in before shaping, so a number takes its place in the reading order.
    return found && manager->Current_Language_Number == rtl_language ? sdk::shape_rtl(text) : text;
}

std::vector<Language_Changer_Manager::TextAsset> Language_Changer_Manager::read_tables(
    const std::string& folder, const std::vector<std::string>& file_names, std::size_t max_bytes) {
    std::vector<TextAsset> out;
    for (const std::string& name : file_names) {
        TextAsset asset{name, {}};
        std::filesystem::path file = std::filesystem::path(folder) / name;
        std::error_code ec;
        // The error_code form reports a missing file through `ec` instead of throwing, so one bad
        // file does not stop the others from being read.
        auto size = std::filesystem::file_size(file, ec);
        if (ec) {
            engine::log().error("language table " + name + ": cannot be read (" + ec.message() + ")");
        } else if (size > max_bytes) {
            engine::log().error("language table " + name + ": larger than " + std::to_string(max_bytes) + " bytes");
        } else {
            std::ifstream in(file, std::ios::binary);
            asset.text.resize(size);
            in.read(asset.text.data(), static_cast<std::streamsize>(size));
            if (!in) {
                engine::log().error("language table " + name + ": cannot be read");
                asset.text.clear();
            }
        }
        // Failed files are added too, with empty text, which parse_table() refuses as not XML if
        // that language is selected.
        out.push_back(std::move(asset));
    }
    return out;
}

const engine::OpTable& Language_Changer_Manager::operations() const {
    static const engine::OpTable table{
        {"language_has_been_changed", &Language_Changer_Manager::language_has_been_changed},
        {"GetText", &Language_Changer_Manager::GetText},
    };
    return table;
}

}  // namespace game
