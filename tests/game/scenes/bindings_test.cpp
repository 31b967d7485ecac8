// Every way the game names an operation reaches one that a component registers: the buttons,
// sliders, pointer triggers and animation events of every scene as built, the named messages of
// game/core/Messages.hpp, and the names the sources pass to sends, calls and deferred calls.
//
// The operations are read from the sources' operation tables (one line per operation, so a
// component that no scene places yet still counts), checked against the tables of every
// component the built scenes hold. The sources are read without comments; a send must name its
// message by a constant of game/core/Messages.hpp, and a deferred call names an operation of the
// component of its own file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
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
const std::map<std::string, std::string> unreceived_messages = {};

// Wrappers that pass a message on to a send or a call: their call sites are checked like a send
// (the message is argument `argument`), and the send inside passes on their parameter.
struct Forwarder {
    std::string file;
    std::string function;
    std::size_t argument;
    std::string parameter;
};
const std::vector<Forwarder> forwarders = {
    {"game/level/GameManager.cpp", "hud_call", 1, "op"},  // hud_call(gm, msg::game_is_ended, won)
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

bool is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::size_t skip_spaces(const std::string& s, std::size_t i) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}

// The identifier that ends just before `end`.
std::string word_before(const std::string& s, std::size_t end) {
    std::size_t b = end;
    while (b > 0 && is_word_char(s[b - 1])) --b;
    return s.substr(b, end - b);
}

std::string word_at(const std::string& s, std::size_t i) {
    std::size_t e = i;
    while (e < s.size() && is_word_char(s[e])) ++e;
    return s.substr(i, e - i);
}

// The text of the string literal that starts at `i` (a quote), and the position after it.
std::pair<std::string, std::size_t> literal_at(const std::string& s, std::size_t i) {
    std::size_t e = i + 1;
    while (e < s.size() && s[e] != '"') e += s[e] == '\\' ? 2 : 1;
    return {s.substr(i + 1, e - i - 1), e + 1};
}

// The text of `a` when it is exactly one string literal.
std::optional<std::string> as_literal(const std::string& a) {
    if (a.size() < 2 || a.front() != '"') return std::nullopt;
    auto [text, end] = literal_at(a, 0);
    if (end != a.size()) return std::nullopt;
    return text;
}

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
    const std::string marker = "::operations() const";
    for (const SourceFile& f : files) {
        const std::string& s = f.code;
        for (std::size_t at = s.find(marker); at != std::string::npos; at = s.find(marker, at + 1)) {
            if (s[skip_spaces(s, at + marker.size())] != '{') continue;  // a declaration
            const std::size_t open = s.find('{', s.find("OpTable", at));
            int depth = 0;
            std::size_t close = open;
            for (; close < s.size(); ++close)
                if (s[close] == '{')
                    ++depth;
                else if (s[close] == '}' && --depth == 0)
                    break;
            auto& names = t.by_class[word_before(s, at)];
            // Each entry: { "name", &Class::operation }
            for (std::size_t e = s.find('{', open + 1); e < close; e = s.find('{', e + 1)) {
                const std::size_t q = skip_spaces(s, e + 1);
                if (s[q] != '"') continue;
                auto [name, after] = literal_at(s, q);
                if (s[skip_spaces(s, after)] != ',') continue;
                names.insert(name);
                t.all.insert(name);
                t.by_file_stem[fs::path(f.path).replace_extension().generic_string()].insert(name);
            }
        }
    }
    return t;
}

// The constants of game/core/Messages.hpp, by name.
std::map<std::string, std::string> message_constants() {
    std::map<std::string, std::string> out;
    const std::string s = without_comments(read_file(bindings_source_dir / "game/core/Messages.hpp"));
    const std::string marker = "inline constexpr std::string_view ";
    for (std::size_t at = s.find(marker); at != std::string::npos; at = s.find(marker, at + 1)) {
        const std::string name = word_at(s, at + marker.size());
        const std::size_t q = s.find_first_not_of(" =", at + marker.size() + name.size());
        if (q != std::string::npos && s[q] == '"') out[name] = literal_at(s, q).first;
    }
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
    // The calls that take an operation's name; a match must not be the tail of a longer name.
    std::vector<std::string> calls = {"send_message",  "send_to_main_camera", "send_to_tag", "invoke",
                                      "cancel_invoke", "is_invoking",         ".call",       "operations().find",
                                      "on_click.add",  "on_value_changed.add"};
    for (const Forwarder& w : forwarders) calls.push_back(w.function);
    for (const SourceFile& f : files) {
        const std::string& s = f.code;
        for (const std::string& fn : calls)
            for (std::size_t at = s.find(fn); at != std::string::npos; at = s.find(fn, at + 1)) {
                const std::size_t paren = skip_spaces(s, at + fn.size());
                if (paren >= s.size() || s[paren] != '(') continue;
                if (fn[0] != '.' && at > 0 && is_word_char(s[at - 1])) continue;
                if (fn[0] != '.' && is_word_char(s[at + fn.size()])) continue;
                // A definition or declaration: the name follows a return type.
                const std::size_t type_end = at > 0 ? s.find_last_not_of(" \t", at - 1) : std::string::npos;
                if (type_end != std::string::npos) {
                    const std::string type = word_before(s, type_end + 1);
                    if (type == "void" || type == "bool" || type == "auto") continue;
                }
                const std::vector<std::string> args = call_arguments(s, paren);
                const std::string where = f.path + ":" + std::to_string(line_at(s, at)) + " " + fn + "(";
                auto named = [](const std::string& a) { return a.starts_with("msg::") || a.starts_with('"'); };
                auto add = [&](NameSite::Kind kind, std::size_t i) {
                    if (i < args.size()) out.push_back({kind, where + args[i] + ")", f.path, args[i]});
                };
                if (fn == "send_message")
                    add(NameSite::message, !args.empty() && named(args[0]) ? 0 : 1);
                else if (fn == "send_to_main_camera" || fn == "operations().find")
                    add(NameSite::message, 0);
                else if (fn == "send_to_tag" || fn == ".call")
                    add(NameSite::message, 1);
                else if (fn == "invoke" && args.size() == 2)
                    add(NameSite::deferred, 0);  // an action list's invoke has no name
                else if ((fn == "cancel_invoke" || fn == "is_invoking") && args.size() == 1)
                    add(NameSite::deferred, 0);
                else if (fn.ends_with(".add") && args.size() >= 2)
                    add(NameSite::binding, 1);
                for (const Forwarder& w : forwarders)
                    if (fn == w.function) add(NameSite::message, w.argument);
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
        if (auto* a = o->get<engine::Animator>())
            for (const auto& state : a->states)
                if (!state.end_message.empty())
                    check(*o, "animation event", {engine::Binding{o.get(), state.end_message, {}}}, false);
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
    int sites = 0;
    const std::vector<NameSite> all_sites = name_sites(files);
    for (const NameSite& site : all_sites) {
        ++sites;
        const std::optional<std::string> literal = as_literal(site.argument);
        switch (site.kind) {
            case NameSite::message: {
                if (std::any_of(forwarders.begin(), forwarders.end(),
                                [&](const Forwarder& w) { return w.file == site.file && w.parameter == site.argument; }))
                    break;
                if (site.argument.find('"') != std::string::npos) {
                    ADD_FAILURE() << site.where << ": a literal message; send a constant of game/core/Messages.hpp";
                    break;
                }
                int refs = 0;
                const std::string& a = site.argument;
                for (std::size_t at = a.find("msg::"); at != std::string::npos; at = a.find("msg::", at + 1), ++refs) {
                    const std::string name = word_at(a, at + 5);
                    const std::size_t next = skip_spaces(a, at + 5 + name.size());
                    const bool function = next < a.size() && a[next] == '(';
                    EXPECT_TRUE(function ? message_functions.contains(name) : constants.contains(name))
                        << site.where << ": msg::" << name << " is not a message of game/core/Messages.hpp";
                }
                EXPECT_GT(refs, 0) << site.where << ": the message is computed; send a constant of game/core/Messages.hpp";
                break;
            }
            case NameSite::deferred: {
                ASSERT_TRUE(literal) << site.where << ": a deferred call names its operation as written";
                const std::string stem = fs::path(site.file).replace_extension().generic_string();
                const auto own = tables.by_file_stem.find(stem);
                EXPECT_TRUE(own != tables.by_file_stem.end() && own->second.contains(*literal))
                    << site.where << ": the component of " << stem << " registers no operation " << *literal;
                break;
            }
            case NameSite::binding:
                // Built bindings are checked above on their targets; a named one must exist.
                EXPECT_TRUE(!literal || tables.all.contains(*literal)) << site.where << ": no component registers " << *literal;
                break;
        }
    }
    EXPECT_GT(sites, 100) << "the sources name fewer operations than they do";
    for (const Forwarder& w : forwarders)
        EXPECT_TRUE(std::any_of(all_sites.begin(), all_sites.end(),
                                [&](const NameSite& site) {
                                    return site.file == w.file && site.where.find(" " + w.function + "(") != std::string::npos;
                                }))
            << w.function << " is no longer called in " << w.file << ": its forwarded messages would go unchecked";
}

}  // namespace
