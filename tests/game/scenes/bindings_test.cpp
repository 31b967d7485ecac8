// Every way the game names an operation reaches one that a component registers: the buttons,
// sliders and pointer triggers of every scene as built, the named messages of
// game/core/Messages.hpp, and the names the sources pass to sends, calls and deferred calls.
//
// The operations are read from the sources' operation tables (one line per operation, so a
// component that no scene places yet still counts), checked against the tables of every
// component the built scenes hold. The sources are read without comments; a send must name its
// message by a constant of game/core/Messages.hpp, and a deferred call names an operation of the
// component of its own file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/slider.hpp"
#include "game/core/Messages.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/game_starter.hpp"
#include "game/register_game.hpp"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::ValueKind;

const fs::path bindings_source_dir = WS_SOURCE_DIR;

// Messages the game sends on purpose with no receiving component.
const std::map<std::string, std::string> unreceived_messages = {
    {"change_tex", "the texture relay (texture_no) tells scene content, which no component of the game provides"},
};

// Names that are passed on to a checked call by a wrapper, whose own call sites are checked.
const std::set<std::pair<std::string, std::string>> forwarded_names = {
    {"game/level/GameManager.cpp", "op"},  // hud_call(gm, msg::..., arg)
};

// Functions of game/core/Messages.hpp that give a message, and the messages they give.
const std::map<std::string, std::vector<std::string>> message_functions = {
    {"buy_cash_pack", {"buy_cash_pack_1", "buy_cash_pack_2", "buy_cash_pack_3", "buy_cash_pack_4", "buy_cash_pack_5"}},
};

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text with comments blanked out (line breaks kept, so positions keep their line numbers).
std::string without_comments(const std::string& s) {
    std::string out = s;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"' || s[i] == '\'') {
            const char q = s[i];
            for (++i; i < s.size() && s[i] != q; ++i)
                if (s[i] == '\\') ++i;
        } else if (s.compare(i, 2, "//") == 0) {
            for (; i < s.size() && s[i] != '\n'; ++i) out[i] = ' ';
        } else if (s.compare(i, 2, "/*") == 0) {
            const std::size_t end = s.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? s.size() : end + 2;
            for (; i < stop; ++i)
                if (out[i] != '\n') out[i] = ' ';
            --i;
        }
    }
    return out;
}

// The arguments of the call whose opening parenthesis is at `open`, split at top-level commas.
std::vector<std::string> call_arguments(const std::string& s, std::size_t open) {
    std::vector<std::string> args;
    std::string cur;
    int depth = 0;
    for (std::size_t i = open; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            const std::size_t start = i;
            for (++i; i < s.size() && s[i] != c; ++i)
                if (s[i] == '\\') ++i;
            cur += s.substr(start, i - start + 1);
            continue;
        }
        if (c == '(' || c == '{' || c == '[') {
            if (depth++ == 0) continue;
        } else if (c == ')' || c == '}' || c == ']') {
            if (--depth == 0) break;
        } else if (c == ',' && depth == 1) {
            args.push_back(cur);
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (cur.find_first_not_of(" \t\n") != std::string::npos) args.push_back(cur);
    for (auto& a : args) {
        a.erase(0, a.find_first_not_of(" \t\n"));
        a.erase(a.find_last_not_of(" \t\n") + 1);
    }
    return args;
}

int line_at(const std::string& s, std::size_t pos) { return 1 + int(std::count(s.begin(), s.begin() + long(pos), '\n')); }

struct SourceFile {
    std::string path;  // relative to the checkout
    std::string code;  // without comments
};

std::vector<SourceFile> sources_in(std::initializer_list<const char*> folders) {
    std::vector<SourceFile> out;
    for (const char* folder : folders)
        for (const auto& e : fs::recursive_directory_iterator(bindings_source_dir / folder))
            if (e.path().extension() == ".cpp" || e.path().extension() == ".hpp")
                out.push_back(
                    {fs::relative(e.path(), bindings_source_dir).generic_string(), without_comments(read_file(e.path()))});
    std::sort(out.begin(), out.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return out;
}

// The operations each class's table lists, and the operations of the tables of each file.
struct OperationTables {
    std::map<std::string, std::set<std::string>> by_class;
    std::map<std::string, std::set<std::string>> by_file_stem;  // "game/level/GameManager"
    std::set<std::string> all;
};

OperationTables operation_tables(const std::vector<SourceFile>& files) {
    OperationTables t;
    static const std::regex table_start(R"re((\w+)::operations\(\)\s*const\s*\{)re");
    static const std::regex entry(R"re(\{\s*"([^"]+)"\s*,)re");
    for (const SourceFile& f : files) {
        const std::string& s = f.code;
        for (auto it = std::sregex_iterator(s.begin(), s.end(), table_start); it != std::sregex_iterator(); ++it) {
            const std::size_t open = s.find('{', s.find("OpTable", std::size_t(it->position())));
            int depth = 0;
            std::size_t close = open;
            for (; close < s.size(); ++close)
                if (s[close] == '{')
                    ++depth;
                else if (s[close] == '}' && --depth == 0)
                    break;
            const std::string body = s.substr(open, close - open + 1);
            auto& names = t.by_class[(*it)[1]];
            for (auto e = std::sregex_iterator(body.begin(), body.end(), entry); e != std::sregex_iterator(); ++e) {
                names.insert((*e)[1]);
                t.all.insert((*e)[1]);
                t.by_file_stem[fs::path(f.path).replace_extension().generic_string()].insert((*e)[1]);
            }
        }
    }
    return t;
}

// The constants of game/core/Messages.hpp, by name.
std::map<std::string, std::string> message_constants() {
    std::map<std::string, std::string> out;
    const std::string s = without_comments(read_file(bindings_source_dir / "game/core/Messages.hpp"));
    static const std::regex constant(R"re(inline constexpr std::string_view (\w+) = "([^"]*)";)re");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), constant); it != std::sregex_iterator(); ++it)
        out[(*it)[1]] = (*it)[2];
    return out;
}

// A place in the sources that names an operation.
struct NameSite {
    enum Kind { message, deferred, binding } kind;
    std::string where;  // "file:line call(...)"
    std::string file;
    std::string argument;  // the argument text that names the operation
};

std::vector<NameSite> name_sites(const std::vector<SourceFile>& files) {
    std::vector<NameSite> out;
    static const std::regex call(
        R"re((\b(?:send_message|send_to_main_camera|send_to_tag|hud_call|invoke|cancel_invoke|is_invoking)|\.call|operations\(\)\.find|\b(?:on_click|on_value_changed)\.add)\s*\()re");
    static const std::regex declaration(R"re((?:void|bool|auto)\s+$)re");
    for (const SourceFile& f : files) {
        const std::string& s = f.code;
        for (auto it = std::sregex_iterator(s.begin(), s.end(), call); it != std::sregex_iterator(); ++it) {
            const std::size_t at = std::size_t(it->position());
            const std::string before = s.substr(at >= 12 ? at - 12 : 0, at >= 12 ? 12 : at);
            if (std::regex_search(before, declaration)) continue;
            const std::string fn = (*it)[1];
            const std::vector<std::string> args = call_arguments(s, at + std::size_t(it->length()) - 1);
            const std::string where = f.path + ":" + std::to_string(line_at(s, at)) + " " + fn + "(";
            auto named = [](const std::string& a) { return a.starts_with("msg::") || a.starts_with('"'); };
            auto add = [&](NameSite::Kind kind, std::size_t i) {
                if (i < args.size()) out.push_back({kind, where + args[i] + ")", f.path, args[i]});
            };
            if (fn == "send_message")
                add(NameSite::message, !args.empty() && named(args[0]) ? 0 : 1);
            else if (fn == "send_to_main_camera" || fn == "operations().find")
                add(NameSite::message, 0);
            else if (fn == "send_to_tag" || fn == "hud_call" || fn == ".call")
                add(NameSite::message, 1);
            else if (fn == "invoke" && args.size() == 2)
                add(NameSite::deferred, 0);  // an action list's invoke has no name
            else if ((fn == "cancel_invoke" || fn == "is_invoking") && args.size() == 1)
                add(NameSite::deferred, 0);
            else if (fn.ends_with(".add") && args.size() >= 2)
                add(NameSite::binding, 1);
        }
    }
    return out;
}

std::string path_of(const GameObject& o) {
    std::string p = o.name();
    for (const GameObject* q = o.parent(); q; q = q->parent()) p = q->name() + "/" + p;
    return p;
}

// Why the binding would not run its operation, or "".
std::string binding_fault(const engine::Binding& b, bool passes_value) {
    if (!b.target) return "its target is gone";
    engine::Component* c = b.receiver();
    if (!c) return "no component of '" + b.target->name() + "' has the operation";
    const engine::OpEntry* op = c->operations().find(b.operation);
    const ValueKind arg = b.argument.kind();
    if (!op->takes_argument())
        return arg == ValueKind::none ? "" : std::string("a ") + engine::kind_name(arg) + " for an operation that takes none";
    const ValueKind want = op->parameter();
    const bool fits = arg == want || (want == ValueKind::real && arg == ValueKind::integer) ||
                      (arg == ValueKind::none && (want == ValueKind::object || (passes_value && want == ValueKind::real)));
    return fits ? "" : std::string(engine::kind_name(want)) + " wanted, given " + engine::kind_name(arg);
}

struct BuiltScene {
    std::string label;
    std::vector<std::string> faults;                          // bindings that would not run
    std::map<std::string, std::set<std::string>> components;  // type -> the operations of its table
    int bindings = 0;
};

// Builds `scene` after the start-up scene (as a player gets there, with the advert object),
// lets it run a few frames (and, in a level, starts play), then reads every binding.
BuiltScene build(const std::string& label, const std::string& scene, bool tutorial) {
    BuiltScene out{label, {}, {}, 0};
    engine::Runtime rt({.log_echo = false});
    game::install_game(rt);
    rt.prefs().set_int("PlayerConsent", 1);
    if (!tutorial) rt.prefs().set_int("TutFirstLevel", 1);
    game::GameManager::level_no = tutorial ? 1 : 7;
    game::GameManager::MapSelected = tutorial ? 0 : 2;
    rt.scenes().load(rt.scenes().first());
    rt.frame(1.0 / 60);
    if (scene != rt.scenes().first()) {
        rt.scenes().load(scene);
        rt.frame(1.0 / 60);
    }
    for (int i = 0; i < 3; ++i) rt.frame(1.0 / 60);
    if (auto* starter = rt.find_of_type<game::game_starter>()) {
        starter->start_the_game();
        for (int i = 0; i < 30; ++i) rt.frame(1.0 / 60);
    }
    EXPECT_EQ(rt.scenes().active_name(), scene) << label;
    auto check = [&](const GameObject& o, const char* control, const std::vector<engine::Binding>& bindings, bool passes_value) {
        for (const auto& b : bindings) {
            ++out.bindings;
            if (std::string why = binding_fault(b, passes_value); !why.empty())
                out.faults.push_back(label + ": " + control + " " + path_of(o) + " -> " + b.operation + ": " + why);
        }
    };
    for (const auto& o : rt.objects()) {
        if (o->pending_destroy()) continue;
        if (auto* b = o->get<engine::Button>()) check(*o, "button", b->on_click.bindings, false);
        if (auto* s = o->get<engine::Slider>()) check(*o, "slider", s->on_value_changed.bindings, true);
        if (auto* t = o->get<engine::EventTrigger>())
            for (const auto& e : t->entries) check(*o, "trigger", e.actions.bindings, false);
        for (const auto& c : o->components()) {
            auto& ops = out.components[std::string(c->type_name())];
            for (const auto& e : c->operations().entries()) ops.insert(std::string(e.name()));
        }
    }
    return out;
}

TEST(SceneBindings, EveryBindingAndEveryMessageReachesAnOperationAComponentRegisters) {
    const std::vector<SourceFile> files = sources_in({"game", "fps", "sdk"});
    const OperationTables tables = operation_tables(files);
    ASSERT_GT(tables.by_class.size(), 60u) << "the operation tables were not found in " << bindings_source_dir;

    // Every scene as built: every binding runs its operation with an argument it takes, and the
    // components' tables are the ones read from the sources.
    std::vector<std::string> names;
    {
        engine::Runtime rt({.log_echo = false});
        game::install_game(rt);
        names = rt.scenes().names();
    }
    std::vector<BuiltScene> scenes;
    for (const std::string& name : names) scenes.push_back(build(name, name, false));
    scenes.push_back(build("1 (tutorial)", "1", true));
    int bindings = 0;
    for (const BuiltScene& b : scenes) {
        bindings += b.bindings;
        for (const auto& f : b.faults) ADD_FAILURE() << f;
        for (const auto& [type, ops] : b.components) {
            if (auto t = tables.by_class.find(type); t != tables.by_class.end()) {
                EXPECT_EQ(ops, t->second) << type << ": its table as built differs from its table as read";
            } else {
                for (const auto& op : ops) EXPECT_TRUE(tables.all.contains(op)) << type << "." << op << " was not read";
            }
        }
    }
    EXPECT_GT(bindings, 300) << "the scenes hold fewer bindings than they should";

    // The registry of messages is the header's constants, and each is received, or sent on
    // purpose to no receiver.
    const std::map<std::string, std::string> constants = message_constants();
    std::set<std::string> registry;
    for (std::string_view m : game::msg::known_messages())
        EXPECT_TRUE(registry.insert(std::string(m)).second) << "listed twice: " << m;
    std::set<std::string> declared;
    for (const auto& [name, text] : constants) declared.insert(text);
    EXPECT_EQ(registry, declared) << "known_messages() and the constants of game/core/Messages.hpp differ";
    for (const std::string& m : registry)
        EXPECT_TRUE(unreceived_messages.contains(m) || tables.all.contains(m)) << "no component registers the message " << m;
    for (const auto& [m, why] : unreceived_messages) {
        EXPECT_TRUE(registry.contains(m)) << m << " is not a message of game/core/Messages.hpp";
        EXPECT_FALSE(tables.all.contains(m))
            << m << " has a receiver now: it no longer belongs among the unreceived (" << why << ")";
    }
    for (const auto& [fn, messages] : message_functions) {
        ASSERT_EQ(fn, "buy_cash_pack");
        for (int k = 0; k <= int(messages.size()) + 1; ++k) {
            const std::string given(game::msg::buy_cash_pack(k));
            EXPECT_EQ(given, k >= 1 && k <= int(messages.size()) ? messages[std::size_t(k - 1)] : "") << "pack " << k;
        }
        for (const auto& m : messages) EXPECT_TRUE(registry.contains(m)) << m;
    }

    // Every place in the sources that names an operation.
    static const std::regex literal(R"re("([^"\\]*)")re");
    static const std::regex message_ref(R"re(msg::(\w+)(\s*\()?)re");
    int sites = 0;
    for (const NameSite& site : name_sites(files)) {
        ++sites;
        std::smatch m;
        const bool is_literal = std::regex_match(site.argument, m, literal);
        switch (site.kind) {
            case NameSite::message: {
                if (forwarded_names.contains({site.file, site.argument})) break;
                if (std::regex_search(site.argument, literal)) {
                    ADD_FAILURE() << site.where << ": a literal message; send a constant of game/core/Messages.hpp";
                    break;
                }
                int refs = 0;
                for (auto it = std::sregex_iterator(site.argument.begin(), site.argument.end(), message_ref);
                     it != std::sregex_iterator(); ++it, ++refs) {
                    const std::string name = (*it)[1];
                    const bool function = (*it)[2].matched;
                    EXPECT_TRUE(function ? message_functions.contains(name) : constants.contains(name))
                        << site.where << ": msg::" << name << " is not a message of game/core/Messages.hpp";
                }
                EXPECT_GT(refs, 0) << site.where << ": the message is computed; send a constant of game/core/Messages.hpp";
                break;
            }
            case NameSite::deferred: {
                ASSERT_TRUE(is_literal) << site.where << ": a deferred call names its operation as written";
                const std::string stem = fs::path(site.file).replace_extension().generic_string();
                const auto own = tables.by_file_stem.find(stem);
                EXPECT_TRUE(own != tables.by_file_stem.end() && own->second.contains(m[1]))
                    << site.where << ": the component of " << stem << " registers no operation " << m[1];
                break;
            }
            case NameSite::binding:
                // Built bindings are checked above on their targets; a named one must exist.
                EXPECT_TRUE(!is_literal || tables.all.contains(m[1])) << site.where << ": no component registers " << m[1];
                break;
        }
    }
    EXPECT_GT(sites, 100) << "the sources name fewer operations than they do";
}

}  // namespace
