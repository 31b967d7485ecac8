/*
 * Builds outgoing links from a table of named addresses that is read from the content directory on
 * first use. The store functions join a table entry with a percent-encoded identifier, while
 * content_link() returns an entry as it stands. The table stays cached until the static reset
 * empties it, after which the next lookup reads the file again.
 */
#include "game/services/store_links.hpp"

#include <map>
#include <optional>

#include "engine/json_check.hpp"
#include "engine/runtime.hpp"
#include "engine/statics.hpp"

namespace game {

namespace {
std::optional<std::map<std::string, std::string, std::less<>>> links_table;
const engine::StaticReset reset_store_links{[] { links_table.reset(); }};

const std::map<std::string, std::string, std::less<>>& link_table() {
    if (links_table) return *links_table;
    // Cached as empty before the read, so a refused file gives one warning and empty lookups
    // rather than a new attempt each time.
    links_table.emplace();
    namespace jc = engine::json_check;
    const jc::Where top{"content/links.json"};
    try {
        const jc::json doc = jc::read_file(engine::runtime().content_dir() / "links.json", top, 64 * 1024);
        // Filled apart and moved in at the end: a refusal halfway leaves no partial table.
        std::map<std::string, std::string, std::less<>> table;
        for (auto& [k, v] : doc.items()) table[k] = top.field(k).text(v, 2048);
        *links_table = std::move(table);
    } catch (const jc::Refused& refused) {
        engine::log().warning(std::string("links: ") + refused.what() + "; the menus open no links");
    }
    return *links_table;
}
}  // namespace

std::string percent_encode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, because a negative char would be invalid for isalnum and would index outside hex.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            // High four bits first: '/' is 0x2F and becomes "%2F".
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
