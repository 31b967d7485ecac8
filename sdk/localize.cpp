#include "sdk/localize.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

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
    loaded_ = true;
    if (!engine::Runtime::exists()) return;
    const auto file = engine::runtime().content_dir() / "terms.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) return;  // no table: every term shows as itself
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    if (text.size() > max_table_bytes) {
        engine::log().warning("terms: " + file.string() + " is larger than 1 MB; terms show untranslated");
        return;
    }
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::log().warning("terms: " + file.string() + " is not a JSON object of languages; terms show untranslated");
        return;
    }
    for (auto& [language, terms] : j.items()) {
        if (!terms.is_object()) continue;
        for (auto& [term, value] : terms.items())
            if (value.is_string()) table_[language][term] = value.get<std::string>();
    }
}

std::string Terms::translate(std::string_view term) {
    if (!loaded_) load();
    if (auto lang = table_.find(language_); lang != table_.end())
        if (auto it = lang->second.find(term); it != lang->second.end()) return it->second;
    return std::string(term);
}

void Localize::set_term(std::string new_term) {
    term = std::move(new_term);
    on_localize();
}

void Localize::on_localize() {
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
