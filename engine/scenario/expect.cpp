/*
 * Compares values held by the game with the words of a script, words the mismatches, and turns
 * scenario paths into objects. The lookups split a path with tag_of: a non-empty tag goes to the
 * runtime's tag search, anything else to Runtime::find_path. A missing tagged object is reported
 * through Context::expected, while a path that names nothing is thrown as Malformed, so the runner
 * can tell the two apart.
 */
#include "engine/scenario/expect.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/runtime.hpp"

namespace engine::scenario {

std::string in_quotes(std::string_view text) {
    std::string s = "\"";
    s.append(text);
    s += '"';
    return s;
}

std::string describe(const Value& value) {
    switch (value.kind()) {
        case ValueKind::none: return "nothing";
        case ValueKind::string: return in_quotes(value.as_string()) + " (string)";
        case ValueKind::object: return value.to_string() + " (object)";
        default: return value.to_string() + " (" + kind_name(value.kind()) + ")";
    }
}

namespace {
// True when the whole text is one number of type T. from_chars takes no leading plus sign, so one
// is skipped first. "3.0" read as an int stops at the dot, leaving r.ptr short of e, and is
// refused.
template <class T>
bool read_number(const std::string& t, T& out) {
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    return !t.empty() && r.ec == std::errc() && r.ptr == e;
}
}  // namespace

bool matches(const Value& actual, const Word& expected) {
    const std::string& t = expected.text;
    switch (actual.kind()) {
        // A quoted "none" does not match here, since quotes mark it as text; an empty word
        // matches, quoted or not.
        case ValueKind::none: return t.empty() || (!expected.quoted && t == "none");
        case ValueKind::boolean: {
            if (expected.quoted) return false;
            bool yes = t == "yes" || t == "true" || t == "1";
            bool no = t == "no" || t == "false" || t == "0";
            return actual.as_bool() ? yes : no;
        }
        case ValueKind::integer: {
            int v = 0;
            return !expected.quoted && read_number(t, v) && v == actual.as_int();
        }
        case ValueKind::real: {
            double v = 0;
            if (expected.quoted || !read_number(t, v) || !std::isfinite(v)) return false;
            // Compare as the game stores it: the expected figure rounded to a 32-bit float.
            return std::fabs(double(actual.as_float()) - double(float(v))) <= 1e-4;
        }
        case ValueKind::string: return actual.as_string() == t;
        case ValueKind::object: return actual.to_string() == t;
    }
    return false;
}

// For example, -4.37114e-08 scales to about -0.000437, rounds to -0 and stays -0 when divided
// back. That compares equal to 0, so the assignment below puts in the positive zero and the text
// is "0".
std::string number(double v) {
    // Four decimals, so float noise (-4.37114e-08, 0.30000001) reads as the figure it is.
    if (std::fabs(v) < 1e12) v = std::round(v * 1e4) / 1e4;
    if (v == 0) v = 0;  // no "-0"
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string describe(Vec3 v) { return "(" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + ")"; }
std::string describe(Vec4 v) {
    return "(" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + ", " + number(v.w) + ")";
}

namespace {
// "tag:T" or "tag:T/a/b": the tag and the path below the tagged object.
struct TagPath {
    std::string_view tag, rest;
};
// For "tag:T/a/b" the tag is "T" and the rest "a/b". The views point into path, so that string
// must outlive the result. "tag:" alone gives an empty tag, which callers treat as an ordinary
// path.
TagPath tag_of(const std::string& path) {
    if (!path.starts_with("tag:")) return {};
    std::string_view p = std::string_view(path).substr(4);
    std::size_t slash = p.find('/');
    if (slash == std::string_view::npos) return {p, {}};
    return {p.substr(0, slash), p.substr(slash + 1)};
}
// The tagged objects (or the object at `rest` below each), active ones in creation order.
std::vector<GameObject*> tagged(Runtime& runtime, TagPath t) {
    std::vector<GameObject*> all = runtime.find_all_with_tag(t.tag);
    if (t.rest.empty()) return all;
    // Tagged objects with no live object at rest are left out, so find_object can take the first
    // entry as its answer.
    std::vector<GameObject*> below;
    for (GameObject* o : all)
        if (GameObject* c = o->transform().find(t.rest); c && !c->pending_destroy()) below.push_back(c);
    return below;
}
std::string tag_noun(TagPath t) {
    std::string n = "an active object tagged " + std::string(t.tag);
    if (!t.rest.empty()) n += " holding " + std::string(t.rest);
    return n;
}
}  // namespace

GameObject* find_object(Runtime& runtime, const std::string& path) {
    if (TagPath t = tag_of(path); !t.tag.empty()) {
        if (t.rest.empty()) return runtime.find_with_tag(t.tag);
        auto all = tagged(runtime, t);
        return all.empty() ? nullptr : all.front();
    }
    return runtime.find_path(path);
}

GameObject& object_at(Context& ctx, const std::string& path) {
    if (TagPath t = tag_of(path); !t.tag.empty()) {
        GameObject* o = find_object(ctx.runtime(), path);
        // The dereference after this relies on expected() not returning.
        if (!o) ctx.expected(tag_noun(t), "none");
        return *o;
    }
    GameObject* o = ctx.runtime().find_path(path);
    if (!o) throw Malformed("no object at " + path);
    return *o;
}

std::vector<GameObject*> objects_at(Context& ctx, const std::string& path) {
    if (TagPath t = tag_of(path); !t.tag.empty()) {
        std::vector<GameObject*> all = tagged(ctx.runtime(), t);
        if (all.empty()) ctx.expected(tag_noun(t), "none");
        return all;
    }
    return {&object_at(ctx, path)};
}

std::string component_list(const GameObject& object) {
    // An empty out marks the first named component, which gets the heading; later ones get a
    // comma.
    std::string out;
    for (auto& c : object.components())
        if (!c->type_name().empty()) out += (out.empty() ? "components: " : ", ") + std::string(c->type_name());
    return out.empty() ? "no components" : out;
}

}  // namespace engine::scenario
