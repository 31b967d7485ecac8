/*
 * Builds JSON text from the current state of a running game, one function for each kind of state.
 * A dump walks the runtime's own container, copies what it needs into a json value and hands that
 * to one shared writer, so layout and the treatment of bad text are the same everywhere. The
 * object tree is built by recursion from the root objects, and the sound list joins the history of
 * started clips with the voices still known. Nothing is kept between calls.
 */
#include "engine/scenario/dumps.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "engine/values.hpp"

namespace engine::scenario {

namespace {

using nlohmann::json;

// Indent -1 puts the document on one line. The replace handler matters because the library's
// default throws on invalid UTF-8.
std::string text(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

json from_value(const Value& v) {
    switch (v.kind()) {
        case ValueKind::none: return nullptr;
        case ValueKind::boolean: return v.as_bool();
        case ValueKind::integer: return v.as_int();
        case ValueKind::real: return v.as_float();
        case ValueKind::string: return v.as_string();
        case ValueKind::object: return v.to_string();
    }
    return nullptr;
}

// Four decimals: enough to read a placement, without float noise (0.30000001).
double rounded(float v) {
    // Rounds in double: 1.23456 becomes 1.2346. A tiny negative such as -0.00001 rounds to -0.0,
    // which the next line turns into plain 0.0.
    double r = std::round(double(v) * 1e4) / 1e4;
    return r == 0 ? 0.0 : r;
}
json triple(Vec3 v) { return json::array({rounded(v.x), rounded(v.y), rounded(v.z)}); }

json object_json(const GameObject& o) {
    json components = json::array();
    for (auto& c : o.components()) components.push_back(std::string(c->type_name()));
    json children = json::array();
    // An object waiting to be destroyed is left out with its whole subtree; dump_tree does the
    // same for roots.
    for (GameObject* child : o.transform().children())
        if (!child->pending_destroy()) children.push_back(object_json(*child));
    const Transform& t = o.transform();
    return json{{"name", o.name()},
                {"active", o.active_in_hierarchy()},
                {"active_self", o.active_self()},
                {"tag", o.tag()},
                {"layer", o.layer()},
                {"position", triple(t.position())},
                {"rotation", triple(t.euler_angles())},
                {"scale", triple(t.lossy_scale())},
                {"components", std::move(components)},
                {"children", std::move(children)}};
}

}  // namespace

std::string dump_prefs(Runtime& runtime) {
    json out = json::object();
    for (auto& [key, stored] : runtime.prefs().snapshot()) {
        // Floats are not rounded here, so a stored 0.1f is written as 0.10000000149011612.
        if (auto* i = std::get_if<int>(&stored)) out[key] = *i;
        else if (auto* f = std::get_if<float>(&stored)) out[key] = *f;
        else if (auto* s = std::get_if<std::string>(&stored)) out[key] = *s;
    }
    return text(out);
}

std::string dump_tree(Runtime& runtime) {
    json out = json::array();
    // Only roots are added here, since object_json reaches the children; otherwise a child would
    // appear twice.
    for (auto& o : runtime.objects())
        if (!o->parent() && !o->pending_destroy()) out.push_back(object_json(*o));
    return text(out);
}

std::string dump_log(Runtime& runtime) {
    json out = json::array();
    for (auto& line : runtime.log().lines()) out.push_back(line);
    return text(out);
}

std::string dump_sounds(Runtime& runtime) {
    const Audio& audio = runtime.audio();
    // Read once, so that all entries are judged at the same moment.
    const double now = runtime.time().real_time();
    json out = json::array();
    for (const Audio::Played& p : audio.history()) {
        const Audio::Voice* v = audio.voice(p.voice);
        bool playing = v && Audio::sounding_at(*v, now);
        json entry{{"clip", p.clip},         {"source", p.source},      {"at", rounded(float(p.at))},
                   {"one_shot", p.one_shot}, {"volume", rounded(p.volume)}, {"muted", p.muted},
                   {"playing", playing}};
        // What it sounds like now, when the source changed since (music turned down or muted).
        if (playing)
            if (const AudioSource* s = v->source.get()) {
                // Left out when the source is gone, even if the voice still plays. A source at 0.5
                // with a voice scale of 0.5 gives 0.25.
                entry["volume_now"] = rounded(s->volume * v->volume_scale);
                entry["muted_now"] = s->mute;
            }
        out.push_back(std::move(entry));
    }
    return text(out);
}

std::string dump_values(Runtime& runtime) {
    json out = json::object();
    for (auto& [name, entry] : runtime.values().all()) out[name] = from_value(entry.get());
    return text(out);
}

}  // namespace engine::scenario
