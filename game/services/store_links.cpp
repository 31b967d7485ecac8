#include "game/services/store_links.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <optional>

#include "engine/runtime.hpp"
#include "engine/statics.hpp"

namespace game {

namespace {
std::optional<std::map<std::string, std::string, std::less<>>> links_table;
const engine::StaticReset reset_store_links{[] { links_table.reset(); }};

const std::map<std::string, std::string, std::less<>>& link_table() {
    if (links_table) return *links_table;
    links_table.emplace();
    auto file = engine::runtime().content_dir() / "links.json";
    std::ifstream in(file);
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::log().warning("links: cannot read " + file.string());
        return *links_table;
    }
    for (auto& [k, v] : j.items())
        if (v.is_string()) (*links_table)[k] = v.get<std::string>();
    return *links_table;
}
}  // namespace

std::string percent_encode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string content_link(std::string_view name) {
    auto& l = link_table();
    auto it = l.find(name);
    return it == l.end() ? std::string() : it->second;
}

std::string store_link(std::string_view package_id) {
    if (package_id.empty()) return {};
    return content_link("store_app_page") + percent_encode(package_id);
}

std::string apple_store_link(std::string_view app_number) {
    if (app_number.empty()) return {};
    return content_link("apple_app_page") + percent_encode(app_number);
}

std::string amazon_store_link(std::string_view package_id, bool all) {
    std::string link = content_link("amazon_app_page") + percent_encode(package_id);
    if (all) link += "&showAll=1";
    return link;
}

}  // namespace game
