#pragma once
// Term localisation: a component that shows the translation of a term in the text on its
// object. Translations come from content/terms.json ({"LANGUAGE": {"TERM": "text", ...}, ...}),
// read once when first needed (at most 1 MB); a term without a translation in the current
// language shows the term itself. The table is process-wide; tests may fill it by hand.
//
//   auto& l = label.add<sdk::Localize>();
//   l.set_term("Objective/Level_3");

#include <map>
#include <string>
#include <string_view>

#include "engine/component.hpp"

namespace sdk {

class Terms {
public:
    static Terms& instance();
    // The translation of `term` in the current language, or the term itself.
    std::string translate(std::string_view term);
    const std::string& language() const { return language_; }
    void set_language(std::string language) { language_ = std::move(language); }
    void add(const std::string& language, const std::string& term, std::string text);
    // Forgets the table (the next lookup reads content/terms.json again) and the language.
    void reset();

private:
    void load();
    bool loaded_ = false;
    std::string language_ = "English";
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> table_;
};

class Localize : public engine::Component {
public:
    std::string term;

    void set_term(std::string new_term);
    // Shows the translation of `term` again (after a change of language).
    void on_localize();

    void on_enable() override { on_localize(); }
    const engine::OpTable& operations() const override;
};

}  // namespace sdk
