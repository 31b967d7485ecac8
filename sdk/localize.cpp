/*
 * Looks terms up in a process-wide table and puts the result in the text component on the same
 * object. The first translate() loads the table from disk, unless add() has already filled it.
 * Localize calls translate() when it is enabled and when its term is set; set_language() alone
 * touches no text, so on_localize() has to be called after it.
 */
#include "sdk/localize.hpp"

#include "engine/json_check.hpp"
#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "engine/ui/text.hpp"

namespace sdk {

namespace {
const engine::StaticReset reset_terms{[] { Terms::instance().reset(); }};
constexpr std::size_t max_table_bytes = 1 << 20;
}  // namespace

Terms& Terms::instance() {
    static Terms terms;
    return terms;
}

void Terms::reset() {
    loaded_ = false;
    table_.clear();
    language_ = "English";
}

void Terms::add(const std::string& language, const std::string& term, std::string text) {
    loaded_ = true;  // a table filled by hand is not replaced by the file
    table_[language][term] = std::move(text);
}

void Terms::load() {
    // Set before anything can fail, so a missing or refused file is tried once and not at every
    // lookup.
    loaded_ = true;
    if (!engine::Runtime::exists()) return;
    const auto file = engine::runtime().content_dir() / "terms.json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;  // no table: every term shows as itself
    namespace jc = engine::json_check;
    const jc::Where top{"content/terms.json"};
    try {
        const jc::json doc = jc::read_file(file, top, max_table_bytes);
        // Filled on the side and moved in only when the whole file has passed, so a refusal
        // halfway leaves no partial table.
        std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> table;
        for (auto& [language, terms] : doc.items()) {
            if (language.rfind('_', 0) == 0) continue;  // a note for people ("_about")
            const jc::Where lw = top.field(language);
            for (auto& [term, value] : lw.object(terms).items()) table[language][term] = lw.field(term).text(value);
        }
        table_ = std::move(table);
    } catch (const jc::Refused& refused) {
        engine::log().warning(std::string("terms: ") + refused.what() + "; terms show untranslated");
    }
}

std::string Terms::translate(std::string_view term) {
    if (!loaded_) load();
    // No other language is tried: a term found only under another one comes back as itself.
    if (auto lang = table_.find(language_); lang != table_.end())
        if (auto it = lang->second.find(term); it != lang->second.end()) return it->second;
    return std::string(term);
}

void Localize::set_term(std::string new_term) {
    term = std::move(new_term);
    on_localize();
}

void Localize::on_localize() {
    // An empty term leaves the text as the object has it.
    if (term.empty()) return;
    if (auto* text = game_object().get<engine::Text>()) text->text = Terms::instance().translate(term);
}

const engine::OpTable& Localize::operations() const {
    static const engine::OpTable table{
        {"set_term", &Localize::set_term},
        {"on_localize", &Localize::on_localize},
    };
    return table;
}

}  // namespace sdk
