#pragma once
// Store and publisher links, built from content/links.json. Identifiers from downloads go into
// query values percent-encoded; links are opened with engine::Application::open_url, which
// starts the browser without a shell.

#include <string>
#include <string_view>

namespace game {

// Percent-encodes everything but A-Z a-z 0-9 - . _ ~
std::string percent_encode(std::string_view text);
// The platform store's app-details page of a package ("" for an empty identifier).
std::string store_link(std::string_view package_id);
// The Apple app-store page of an app number.
std::string apple_store_link(std::string_view app_number);
// The Amazon store's app page of a package; with all = true the publisher's other apps too.
std::string amazon_store_link(std::string_view package_id, bool all);
// Any other entry of links.json by name ("" when missing).
std::string content_link(std::string_view name);

}  // namespace game
