/*
 * Turns the text of three JSON tables into typed values, or into one message saying what was
 * refused. A load function reads its file with a size limit and passes the text to the matching
 * parse function, which runs its work inside guarded. There small readers fetch a field, check it
 * and convert it, while a Where carried along says which entry a message is about. The first bad
 * value throws Refused, which unwinds the whole parse, so a caller gets a complete table or an
 * error. No state is kept between calls.
 */
#include "game/level/level_content.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace game::content {

using nlohmann::json;

namespace {

constexpr std::uintmax_t max_file_bytes = 1 << 20;

// Thrown inside the parsers only; turned into the Loaded error.
struct Refused {
    std::string message;
};

// The place in a table that a message speaks of. An empty entry stands for the top of the
// document, so the text is then the table and the reason alone.
struct Where {
    std::string table;
    std::string entry;
    [[noreturn]] void refuse(const std::string& what) const {
        throw Refused{table + ": " + (entry.empty() ? "" : entry + ": ") + what};
    }
    // Returns a narrower place and leaves this one as it was. From entry "level 7", sub("wave 2")
    // gives "level 7, wave 2", and a refusal there reads "content/levels.json: level 7, wave 2: a
    // soldier count is negative".
    Where sub(const std::string& e) const { return {table, entry.empty() ? e : entry + ", " + e}; }
};

// The typed readers below go through here, so a missing field or a parent that is no object is
// refused before a value is touched. The result is a reference into the parsed document and is
// valid only while that document lives.
const json& level_field(const json& o, const char* key, const Where& w) {
    if (!o.is_object()) w.refuse("expected an object");
    auto it = o.find(key);
    if (it == o.end()) w.refuse(std::string("missing \"") + key + "\"");
    return *it;
}

float level_number(const json& o, const char* key, const Where& w) {
    const json& v = level_field(o, key, w);
    if (!v.is_number()) w.refuse(std::string("\"") + key + "\" is not a number");
    double d = v.get<double>();
    // The range is tested on the double, before narrowing, so that the float returned is finite
    // and within a million either way.
    if (!std::isfinite(d) || std::fabs(d) > 1e6) w.refuse(std::string("\"") + key + "\" is out of range");
    return float(d);
}

int level_integer(const json& o, const char* key, const Where& w) {
    const json& v = level_field(o, key, w);
    // The JSON spelling decides: 3 is accepted, while 3.0 is stored as a floating value and
    // refused.
    if (!v.is_number_integer()) w.refuse(std::string("\"") + key + "\" is not a whole number");
    auto i = v.get<long long>();
    if (i < -1000000 || i > 1000000) w.refuse(std::string("\"") + key + "\" is out of range");
    return int(i);
}

std::string level_text(const json& o, const char* key, const Where& w) {
    const json& v = level_field(o, key, w);
    if (!v.is_string() || v.get_ref<const std::string&>().empty())
        w.refuse(std::string("\"") + key + "\" is not a non-empty text");
    return v.get<std::string>();
}

template <int N>
glm::vec<N, float> vec(const json& o, const char* key, const Where& w) {
    const json& v = level_field(o, key, w);
    if (!v.is_array() || v.size() != N) w.refuse(std::string("\"") + key + "\" must list " + std::to_string(N) + " numbers");
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i) {
        if (!v[std::size_t(i)].is_number()) w.refuse(std::string("\"") + key + "\" must list numbers");
        double d = v[std::size_t(i)].get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 1e6) w.refuse(std::string("\"") + key + "\" is out of range");
        out[i] = float(d);
    }
    return out;
}

engine::Vec3 colour(const json& o, const char* key, const Where& w) {
    engine::Vec3 c = vec<3>(o, key, w);
    for (int i = 0; i < 3; ++i)
        if (c[i] < 0 || c[i] > 1) w.refuse(std::string("\"") + key + "\" must hold values from 0 to 1");
    return c;
}

const json& level_array(const json& o, const char* key, const Where& w) {
    const json& v = level_field(o, key, w);
    if (!v.is_array()) w.refuse(std::string("\"") + key + "\" is not a list");
    return v;
}

json parse(std::string_view text, const std::string& table) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw Refused{table + ": not valid JSON"};
    if (!doc.is_object()) throw Refused{table + ": expected an object at the top"};
    return doc;
}

engine::Surface surface_named(const std::string& name, const Where& w) {
    for (std::size_t i = 0; i < engine::kSurfaceCount; ++i)
        if (name == engine::surface_name(engine::Surface(i))) return engine::Surface(i);
    w.refuse("\"" + name + "\" is no surface");
}

fps::PropStyle style_named(const std::string& name, const Where& w) {
    fps::PropStyle s;
    if (!fps::parse_prop_style(name, s)) w.refuse("\"" + name + "\" is no prop style");
    return s;
}

// The part of an obstacle's name before its number ("crate_5" -> "crate").
std::string obstacle_kind(const std::string& name) {
    // Cutting at the last underscore keeps earlier ones in the kind: "big_crate_12" gives
    // "big_crate". A name with no underscore, with nothing after it, or with a non-digit in the
    // tail, such as "crate_5a", is its own kind.
    auto cut = name.find_last_of('_');
    if (cut == std::string::npos || cut + 1 >= name.size()) return name;
    for (std::size_t i = cut + 1; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return name;
    return name.substr(0, cut);
}

// Starts from the defaults in Look and overwrites just the groups present in the object, so an
// absent key keeps its default. A group that is present must be complete: a sun without a colour
// is refused.
Look look_of(const json& o, const Where& w) {
    Look look;
    if (!o.is_object()) w.refuse("expected an object");
    if (o.contains("ground")) look.ground = surface_named(level_text(o, "ground", w), w.sub("ground"));
    if (o.contains("styles")) {
        const json& styles = level_field(o, "styles", w);
        if (!styles.is_object()) w.refuse("\"styles\" is not an object");
        for (auto it = styles.begin(); it != styles.end(); ++it) {
            Where sw = w.sub("styles." + it.key());
            std::vector<fps::PropStyle> list;
            // A lone name becomes a list of one. An empty list is refused because
            // parse_environments later takes a turn number modulo the list's size.
            if (it->is_string()) list.push_back(style_named(it->get<std::string>(), sw));
            else if (it->is_array() && !it->empty() && it->size() <= 16)
                for (const json& n : *it) {
                    if (!n.is_string()) sw.refuse("must list style names");
                    list.push_back(style_named(n.get<std::string>(), sw));
                }
            else sw.refuse("must be a style name or a list of them");
            look.styles.emplace_back(it.key(), std::move(list));
        }
    }
    if (o.contains("sun")) {
        const json& sun = level_field(o, "sun", w);
        Where sw = w.sub("sun");
        look.sun_pitch = level_number(sun, "pitch", sw);
        look.sun_yaw = level_number(sun, "yaw", sw);
        if (look.sun_pitch < 5 || look.sun_pitch > 90) sw.refuse("pitch must be from 5 to 90 degrees");
        look.sun_color = colour(sun, "color", sw);
    }
    if (o.contains("clouds")) {
        look.clouds = level_number(o, "clouds", w);
        if (look.clouds < 0 || look.clouds > 1) w.refuse("\"clouds\" must be from 0 to 1");
    }
    if (o.contains("fog")) {
        engine::Vec2 fog = vec<2>(o, "fog", w);
        if (fog.x < 0 || fog.y <= fog.x) w.refuse("\"fog\" must be a start and a farther end");
        look.fog_start = fog.x;
        look.fog_end = fog.y;
    }
    if (o.contains("scatter")) {
        const json& list = level_array(o, "scatter", w);
        for (std::size_t i = 0; i < list.size(); ++i) {
            Where sw = w.sub("scatter[" + std::to_string(i) + "]");
            Scatter s;
            s.style = style_named(level_text(list[i], "style", sw), sw);
            s.count = level_integer(list[i], "count", sw);
            s.from = level_number(list[i], "from", sw);
            s.to = level_number(list[i], "to", sw);
            s.size = vec<3>(list[i], "size", sw);
            s.color = engine::Vec4(colour(list[i], "color", sw), 1);
            if (s.count < 0 || s.count > 500) sw.refuse("count must be from 0 to 500");
            if (s.from < 0 || s.to < s.from) sw.refuse("from and to must make a ring (0 <= from <= to)");
            if (s.size.x <= 0 || s.size.y <= 0 || s.size.z <= 0) sw.refuse("size must be positive");
            look.scatter.push_back(s);
        }
    }
    return look;
}

// Reads one level's numbers, for the numbered levels and for the tutorial alike. The tutorial
// needs no "level" key and is given number 1.
LevelEntry level_entry(const json& o, const Where& w, bool tutorial) {
    LevelEntry e;
    e.level = tutorial ? 1 : level_integer(o, "level", w);
    const json& waves = level_array(o, "waves", w);
    if (waves.empty()) w.refuse("has no waves");
    if (waves.size() > 100) w.refuse("has more than 100 waves");
    for (std::size_t i = 0; i < waves.size(); ++i) {
        Where ww = w.sub("wave " + std::to_string(i + 1));
        Waves wave{level_integer(waves[i], "assault", ww), level_integer(waves[i], "snipers", ww)};
        if (wave.NumOfEnemiesInWave < 0 || wave.NumOfSniperEnemies < 0) ww.refuse("a soldier count is negative");
        if (wave.NumOfEnemiesInWave > 200 || wave.NumOfSniperEnemies > 200) ww.refuse("more than 200 soldiers");
        e.waves.NumOfWaves.push_back(wave);
    }
    e.min_distance = level_number(o, "min_distance", w);
    e.max_distance = level_number(o, "max_distance", w);
    if (e.min_distance < 0) w.refuse("min_distance is negative");
    if (e.max_distance < 0) w.refuse("max_distance is negative");
    // A maximum of 0 means no upper bound, so it is let through before the comparison: min 20 with
    // max 0 passes, 20 with 20 passes, 20 with 10 is refused.
    if (e.max_distance != 0 && e.max_distance < e.min_distance) {
        std::ostringstream m;
        m << "max_distance " << e.max_distance << " is below min_distance " << e.min_distance;
        w.refuse(m.str());
    }
    e.time = level_number(o, "time", w);
    if (e.time <= 0) w.refuse("time must be positive");
    e.enemies = level_integer(o, "enemies", w);
    if (e.enemies < 0) w.refuse("enemies is negative");
    // When the key is absent the default of 0 stands. A given interval may also be 0, but nothing
    // between 0 and 2 seconds.
    if (o.contains("rockets")) {
        e.rockets = level_number(o, "rockets", w);
        if (e.rockets != 0 && (e.rockets < 2 || e.rockets > 600)) w.refuse("rockets must be 0 or from 2 to 600 seconds");
    }
    return e;
}

// Reads a list of named places and keeps its order. Uniqueness holds within this one list, so a
// spawn point and a sniper post may share a name or a position.
std::vector<Place> places(const json& o, const char* key, const Where& w) {
    const json& list = level_array(o, key, w);
    std::vector<Place> out;
    std::set<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Where pw = w.sub(std::string(key) + "[" + std::to_string(i) + "]");
        Place p{level_text(list[i], "name", pw), vec<3>(list[i], "position", pw), level_number(list[i], "yaw", pw)};
        if (!names.insert(p.name).second) pw.refuse("\"" + p.name + "\" is listed twice");
        // Compares against the places accepted so far; anything nearer than 0.01 units counts as
        // the same spot, so tiny differences do not hide a duplicate.
        for (const Place& q : out)
            if (glm::distance(q.position, p.position) < 0.01f)
                pw.refuse("\"" + p.name + "\" stands on the same place as \"" + q.name + "\"");
        out.push_back(std::move(p));
    }
    return out;
}

// Reads a single place that is found by its key, and the key doubles as the name, so the object
// itself needs just a position and a yaw.
Place place(const json& o, const char* key, const Where& w) {
    const json& v = level_field(o, key, w);
    Where pw = w.sub(key);
    return Place{key, vec<3>(v, "position", pw), level_number(v, "yaw", pw)};
}

// Returns the file's bytes and reports failure through error, which is left untouched on success.
// Callers therefore pass in an empty string and test it afterwards.
std::string read_level_file(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = file.string() + ": cannot be read";
        return {};
    }
    if (size > max_file_bytes) {
        error = file.string() + ": larger than 1 MB";
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    // A file that could not be opened leaves the stream failed without end-of-file, and that case
    // is caught here.
    if (!in && !in.eof()) error = file.string() + ": cannot be read";
    return s.str();
}

// Runs a parser and turns its exceptions into the error side of Loaded. The value is stored only
// when f finishes, so whatever it had half built is dropped with its locals.
template <class T, class F>
Loaded<T> guarded(F&& f) {
    try {
        return {f(), {}};
    } catch (const Refused& r) {
        // Refused does not derive from std::exception, so it needs this handler of its own.
        return {std::nullopt, r.message};
    } catch (const std::exception& e) {
        return {std::nullopt, e.what()};
    }
}

}  // namespace

// Clamps the number into the table: with 10 levels, 0 gives level 1 and 12 gives level 10. The
// table must hold at least level 1, which parse_levels ensures. The reference points into this
// table.
const LevelEntry& LevelTables::at(int level) const {
    int i = level < 1 ? 1 : (level > last_level() ? last_level() : level);
    return levels[std::size_t(i)];
}

Loaded<LevelTables> parse_levels(std::string_view source, const std::string& table) {
    return guarded<LevelTables>([&] {
        json doc = parse(source, table);
        Where top{table, {}};
        const json& list = level_array(doc, "levels", top);
        // Indexed by level number, with slot 0 left empty. The optional tells a slot not yet
        // filled from one that holds an entry, which is how repeats and gaps are found.
        std::vector<std::optional<LevelEntry>> by_number;
        for (std::size_t i = 0; i < list.size(); ++i) {
            Where w{table, "levels[" + std::to_string(i) + "]"};
            int number = level_integer(list[i], "level", w);
            Where lw{table, "level " + std::to_string(number)};
            // Must come before the number is used as an index: a negative one would turn into a
            // huge unsigned size, and the cap of 10000 bounds the resize below.
            if (number < 1 || number > 10000) w.refuse("level number " + std::to_string(number) + " is out of range");
            LevelEntry e = level_entry(list[i], lw, false);
            // Grows just as far as needed, so entries may come in any order. Levels 1 and 3 alone
            // leave four slots with slot 2 empty, and the loop further down then refuses with "no
            // entry for level 2".
            if (std::size_t(number) >= by_number.size()) by_number.resize(std::size_t(number) + 1);
            if (by_number[std::size_t(number)]) lw.refuse("listed twice");
            by_number[std::size_t(number)] = std::move(e);
        }
        if (by_number.size() < 2) top.refuse("no levels");
        LevelTables t;
        t.levels.resize(by_number.size());
        for (std::size_t n = 1; n < by_number.size(); ++n) {
            if (!by_number[n]) top.refuse("no entry for level " + std::to_string(n));
            t.levels[n] = std::move(*by_number[n]);
        }
        t.tutorial = level_entry(level_field(doc, "tutorial", top), Where{table, "tutorial"}, true);
        return t;
    });
}

Loaded<Environments> parse_environments(std::string_view source, const std::string& table) {
    return guarded<Environments>([&] {
        json doc = parse(source, table);
        Where top{table, {}};
        const json& list = level_array(doc, "environments", top);
        if (list.size() != std::size_t(map_count))
            top.refuse("needs " + std::to_string(map_count) + " environments, one per map, found " + std::to_string(list.size()));
        Environments out;
        std::set<std::string> names;
        for (std::size_t i = 0; i < list.size(); ++i) {
            Where w{table, "environments[" + std::to_string(i) + "]"};
            Environment e;
            e.name = level_text(list[i], "name", w);
            w = Where{table, "environment " + std::to_string(i) + " (" + e.name + ")"};
            if (!names.insert(e.name).second) w.refuse("the name is used twice");
            e.ground = engine::Vec4(colour(list[i], "ground", w), 1);
            e.ground_size = vec<2>(list[i], "ground_size", w);
            if (e.ground_size.x <= 0 || e.ground_size.y <= 0) w.refuse("ground_size must be positive");
            e.sky_top = colour(list[i], "sky_top", w);
            e.sky_horizon = colour(list[i], "sky_horizon", w);
            e.fog_color = colour(list[i], "fog_color", w);
            e.spawn_points = places(list[i], "spawn_points", w);
            if (e.spawn_points.size() < 2) w.refuse("needs at least two spawn points (the player's and the soldiers')");
            e.sniper_posts = places(list[i], "sniper_posts", w);
            // The look has to be read before the obstacles, whose styles are picked from it. The
            // contains check also guards the const operator[], which needs the key to exist.
            if (list[i].contains("look")) e.look = look_of(list[i]["look"], w.sub("look"));
            std::vector<std::pair<std::string, std::size_t>> turns;  // each kind's next style
            const json& obstacles = level_array(list[i], "obstacles", w);
            for (std::size_t k = 0; k < obstacles.size(); ++k) {
                Where ow = w.sub("obstacles[" + std::to_string(k) + "]");
                Obstacle ob{level_text(obstacles[k], "name", ow), vec<3>(obstacles[k], "position", ow),
                            vec<3>(obstacles[k], "size", ow), engine::Vec4(colour(obstacles[k], "color", ow), 1)};
                if (ob.size.x <= 0 || ob.size.y <= 0 || ob.size.z <= 0) ow.refuse("size must be positive");
                // A style of its own wins over the look and takes no turn from its kind. With
                // neither, the obstacle keeps the default, a plain box.
                if (obstacles[k].contains("style")) {
                    ob.style = style_named(level_text(obstacles[k], "style", ow), ow);
                } else {
                    std::string kind = obstacle_kind(ob.name);
                    for (const auto& [name, styles] : e.look.styles) {
                        if (name != kind) continue;
                        std::size_t turn = 0;
                        // Turns are counted per kind within this environment. The first crate
                        // creates the counter at 1 and uses 0; later ones use the count and then
                        // raise it. With two styles, three crates take turns 0, 1 and 2, which
                        // modulo 2 pick the first, the second and the first again.
                        auto t = std::find_if(turns.begin(), turns.end(), [&](const auto& p) { return p.first == kind; });
                        if (t == turns.end()) turns.emplace_back(kind, 1);
                        else turn = t->second++;
                        ob.style = styles[turn % styles.size()];
                    }
                }
                e.obstacles.push_back(std::move(ob));
            }
            out.maps.push_back(std::move(e));
        }
        const json& tut = level_field(doc, "tutorial", top);
        Where tw{table, "tutorial"};
        out.tutorial_player = place(tut, "player", tw);
        out.first_enemy = place(tut, "first_enemy", tw);
        out.assault_enemy = place(tut, "assault_enemy", tw);
        out.sniper_enemy = place(tut, "sniper_enemy", tw);
        return out;
    });
}

Loaded<Soldiers> parse_soldiers(std::string_view source, const std::string& table) {
    return guarded<Soldiers>([&] {
        json doc = parse(source, table);
        Soldiers out;
        // Shared by both templates so that they obey the same rules. It writes into the
        // default-built definition and does not touch kind, which keeps the value set in Soldiers.
        auto read = [&](const char* key, fps::SoldierDef& def) {
            const json& o = level_field(doc, key, Where{table, {}});
            Where w{table, key};
            def.health = level_number(o, "health", w);
            def.view_distance = level_number(o, "view_distance", w);
            def.accuracy = level_number(o, "accuracy", w);
            def.damage_per_shot = level_number(o, "damage_per_shot", w);
            def.fire_interval = level_number(o, "fire_interval", w);
            def.move_speed = level_number(o, "move_speed", w);
            def.corpse_seconds = level_number(o, "corpse_seconds", w);
            // Zero is refused for health, view_distance and fire_interval, but accepted for
            // damage, speed and corpse time.
            if (def.health <= 0) w.refuse("health must be positive");
            if (def.view_distance <= 0) w.refuse("view_distance must be positive");
            if (def.accuracy < 0 || def.accuracy > 1) w.refuse("accuracy must be from 0 to 1");
            if (def.damage_per_shot < 0) w.refuse("damage_per_shot is negative");
            if (def.fire_interval <= 0) w.refuse("fire_interval must be positive");
            if (def.move_speed < 0) w.refuse("move_speed is negative");
            if (def.corpse_seconds < 0) w.refuse("corpse_seconds is negative");
        };
        read("assault", out.assault);
        read("sniper", out.sniper);
        return out;
    });
}

// A read error names the actual path, while messages from the parser use the fixed name
// "content/soldiers.json" whatever content_dir is. The two loaders below work the same way.
Loaded<Soldiers> load_soldiers(const std::filesystem::path& content_dir) {
    std::string error;
    std::string source = read_level_file(content_dir / "soldiers.json", error);
    if (!error.empty()) return {std::nullopt, error};
    return parse_soldiers(source, "content/soldiers.json");
}

Loaded<LevelTables> load_levels(const std::filesystem::path& content_dir) {
    std::string error;
    std::string source = read_level_file(content_dir / "levels.json", error);
    if (!error.empty()) return {std::nullopt, error};
    return parse_levels(source, "content/levels.json");
}

Loaded<Environments> load_environments(const std::filesystem::path& content_dir) {
    std::string error;
    std::string source = read_level_file(content_dir / "environments.json", error);
    if (!error.empty()) return {std::nullopt, error};
    return parse_environments(source, "content/environments.json");
}

}  // namespace game::content
