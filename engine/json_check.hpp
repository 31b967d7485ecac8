#pragma once
// Checked reading of the game's JSON tables (content/ and data that was downloaded or stored):
// every read names the file and the field it wanted and checks type and range, and a value that
// does not fit throws Refused with one message ("content/accounts.json: accounts[3].code: expected
// a text, got a number"). A reader catches it and refuses the file whole, never half-using it.
//
//   const json_check::Where top{"content/links.json"};
//   json doc = json_check::read_file(dir / "links.json", top, 1 << 20);
//   std::string url = top.text(doc, "store_app_page");

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::json_check {

using json = nlohmann::json;

struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "a text", "a number", "a list", ... for messages.
const char* kind_of(const json& v);

// A place in a file: the file's name and the path of the field.
class Where {
public:
    explicit Where(std::string file) : file_(std::move(file)) {}
    Where field(std::string_view key) const;  // ".key"
    Where item(std::size_t index) const;      // "[index]"
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

    [[noreturn]] void refuse(const std::string& what) const;

    // The member `key` of `o`, which must be an object holding it.
    const json& member(const json& o, const char* key) const;
    // The member when present, nullptr when absent (`o` must still be an object).
    const json* optional(const json& o, const char* key) const;

    // The value here, checked.
    const json& object(const json& v) const;
    const json& list(const json& v, std::size_t max_items) const;
    std::string text(const json& v, std::size_t max_bytes = 4096) const;
    long long whole(const json& v, long long min, long long max) const;
    double number(const json& v, double min, double max) const;
    bool flag(const json& v) const;

    // The member `key` of `o`, checked.
    const json& object(const json& o, const char* key) const { return field(key).object(member(o, key)); }
    const json& list(const json& o, const char* key, std::size_t max_items) const {
        return field(key).list(member(o, key), max_items);
    }
    std::string text(const json& o, const char* key, std::size_t max_bytes = 4096) const {
        return field(key).text(member(o, key), max_bytes);
    }
    long long whole(const json& o, const char* key, long long min, long long max) const {
        return field(key).whole(member(o, key), min, max);
    }
    double number(const json& o, const char* key, double min, double max) const {
        return field(key).number(member(o, key), min, max);
    }
    bool flag(const json& o, const char* key) const { return field(key).flag(member(o, key)); }

private:
    std::string file_;
    std::string path_;
};

// Parses `text` as a JSON document whose top is an object; refuses anything else.
json parse(std::string_view text, const Where& where);
// Reads and parses `file` (at most `max_bytes`); refuses a missing, oversized or malformed file.
json read_file(const std::filesystem::path& file, const Where& where, std::size_t max_bytes);
// Reads a text file of content whole (at most `max_bytes`); refuses a missing or oversized one.
std::string read_text(const std::filesystem::path& file, const Where& where, std::size_t max_bytes);

}  // namespace engine::json_check
