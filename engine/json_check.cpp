/*
 * Checks JSON values against an expected type and range and throws Refused at the first misfit.
 * Callers descend through field and item, which return extended copies, so the parent place stays
 * usable for its other members. Failed checks end in refuse, which never returns, so the lines
 * after a check can rely on it. For files, read_text bounds the size, parse insists on an object
 * at the top, and the typed checks then work on that document.
 */
#include "engine/json_check.hpp"

#include <cmath>
#include <fstream>
#include <sstream>

namespace engine::json_check {

const char* kind_of(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "an object";
        case json::value_t::array: return "a list";
        case json::value_t::string: return "a text";
        case json::value_t::boolean: return "true or false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "a whole number";
        case json::value_t::number_float: return "a number";
        case json::value_t::binary: return "binary data";
        case json::value_t::discarded: return "nothing";
    }
    return "something else";
}

Where Where::field(std::string_view key) const {
    Where w = *this;
    // The top has an empty path, so its first field gets no leading dot: "a", then "a.b".
    if (!w.path_.empty()) w.path_ += ".";
    w.path_ += key;
    return w;
}

Where Where::item(std::size_t index) const {
    Where w = *this;
    w.path_ += "[" + std::to_string(index) + "]";
    return w;
}

void Where::refuse(const std::string& what) const {
    throw Refused(file_ + ": " + (path_.empty() ? "" : path_ + ": ") + what);
}

// A wrong type of o is reported at this place, a missing key at the child's. The reference points
// into o, which must outlive it.
const json& Where::member(const json& o, const char* key) const {
    object(o);
    auto it = o.find(key);
    if (it == o.end()) field(key).refuse("missing");
    return *it;
}

const json* Where::optional(const json& o, const char* key) const {
    object(o);
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

const json& Where::object(const json& v) const {
    if (!v.is_object()) refuse(std::string("expected an object, got ") + kind_of(v));
    return v;
}

const json& Where::list(const json& v, std::size_t max_items) const {
    if (!v.is_array()) refuse(std::string("expected a list, got ") + kind_of(v));
    if (v.size() > max_items) refuse("more than " + std::to_string(max_items) + " entries");
    return v;
}

std::string Where::text(const json& v, std::size_t max_bytes) const {
    if (!v.is_string()) refuse(std::string("expected a text, got ") + kind_of(v));
    const std::string& s = v.get_ref<const std::string&>();
    if (s.size() > max_bytes) refuse("a text longer than " + std::to_string(max_bytes) + " bytes");
    return s;
}

long long Where::whole(const json& v, long long min, long long max) const {
    long long n = 0;
    // Tested first because is_number_integer is also true for unsigned values. A float such as 3.0
    // matches neither branch and is refused.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        // Compared while still unsigned: 18446744073709551615 cast first would become -1 and pass
        // a range of -1 to 10.
        if (u > static_cast<std::uint64_t>(max)) refuse(std::to_string(u) + " is above " + std::to_string(max));
        n = static_cast<long long>(u);
    } else if (v.is_number_integer()) {
        n = v.get<long long>();
    } else {
        refuse(std::string("expected a whole number, got ") + kind_of(v));
    }
    if (n < min || n > max)
        refuse(std::to_string(n) + " is outside " + std::to_string(min) + " to " + std::to_string(max));
    return n;
}

double Where::number(const json& v, double min, double max) const {
    if (!v.is_number()) refuse(std::string("expected a number, got ") + kind_of(v));
    const double d = v.get<double>();
    // NaN compares false against both bounds, so only the isfinite test stops it.
    if (!std::isfinite(d) || d < min || d > max) {
        std::ostringstream m;
        m << d << " is outside " << min << " to " << max;
        refuse(m.str());
    }
    return d;
}

bool Where::flag(const json& v) const {
    if (!v.is_boolean()) refuse(std::string("expected true or false, got ") + kind_of(v));
    return v.get<bool>();
}

json parse(std::string_view text, const Where& where) {
    // With exceptions off, malformed text gives a discarded value, so the caller sees Refused
    // rather than the library's own exception.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) where.refuse("not valid JSON");
    where.object(doc);
    return doc;
}

std::string read_text(const std::filesystem::path& file, const Where& where, std::size_t max_bytes) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) where.refuse("cannot be read (" + ec.message() + ")");
    if (size > max_bytes) where.refuse("larger than " + std::to_string(max_bytes) + " bytes");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    // A failed open sets failbit without eofbit and is caught here. An empty file sets failbit on
    // s, not on in, and comes back as empty text.
    if (!in && !in.eof()) where.refuse("cannot be read");
    std::string text = s.str();
    // The file may have grown since its size was taken.
    if (text.size() > max_bytes) where.refuse("larger than " + std::to_string(max_bytes) + " bytes");
    return text;
}

json read_file(const std::filesystem::path& file, const Where& where, std::size_t max_bytes) {
    return parse(read_text(file, where, max_bytes), where);
}

}  // namespace engine::json_check
