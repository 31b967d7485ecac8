// Every content file, mutated a few thousand times in all (values of another type, fields
// removed, huge and negative numbers, long texts, grown lists, cut and garbled bytes): each is
// read by the game's own reader, which takes it or refuses it with a message naming the file,
// and never throws or crashes. A sample of the mutations is then played through the start-up
// scene, the menu and a level, where no component may throw.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content_dir.hpp"
#include "engine/registrations.hpp"
#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "engine/ui/build.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/level/GameManager.hpp"
#include "game/localization/Language_Changer_Manager.hpp"
#include "game/register_game.hpp"
#include "game/scenes/level_build.hpp"
#include "game/level/level_content.hpp"
#include "game/scenes/menu_content.hpp"
#include "game/scenes/promo_parts.hpp"
#include "game/services/Get_Data_From_Server.hpp"
#include "game/services/cross_promo.hpp"
#include "game/services/store_links.hpp"
#include "sdk/localize.hpp"
#include "sdk/purchasing.hpp"
#include "sdk/remote_config.hpp"
#include "sdk/settings.hpp"
#include "sdk/web.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Damages content files one at a time and checks that the game's readers cope. fuzz_files() pairs
// each file with the reader the game uses, FuzzContent supplies a temporary folder in which one
// file can be swapped, and fuzz_faults() searches the log for trouble. The first test makes random
// damage from a fixed seed and plays a few of the results through the scenes; the second puts one
// chosen wrong value in a field and expects a given message. In both, the damaged file is put in
// place before the read and restored before the next file's turn.
constexpr int fuzz_mutations_per_file = 150;  // 22 files: about 3,300 reads
// Mutations 0 and 1 of each file are the ones played; the rest are only read.
constexpr int fuzz_plays_per_file = 2;        // of those, played through the scenes

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// which the first test asserts against.
std::string fuzz_read(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The path is usually a link to the real content file. Opening it for writing would follow the
// link and overwrite the original, so the link is removed first.
void fuzz_write(const fs::path& f, const std::string& bytes) {
    fs::remove(f);
    std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
}

// --- mutations --------------------------------------------------------------------------------

// Every value of the document, by JSON pointer (the top itself excluded).
void fuzz_paths(const json& j, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    // A parent is listed before its children: {"a": [1]} gives /a and then /a/0. Plain values end
    // the recursion.
    if (j.is_object())
        for (auto& [k, v] : j.items()) {
            out.push_back(at / k);
            fuzz_paths(v, at / k, out);
        }
    else if (j.is_array())
        for (std::size_t i = 0; i < j.size(); ++i) {
            out.push_back(at / i);
            fuzz_paths(j[i], at / i, out);
        }
}

json fuzz_other_value(std::mt19937& rng) {
    // Kept as JSON text so that the parser picks the number type: 9223372036854775807 is the
    // largest signed 64-bit value, while 18446744073709551615 fits only an unsigned one.
    static const std::array<const char*, 16> values = {
        "\"x\"", "\"\"", "0", "-1", "1e300", "-1e300", "9223372036854775807", "18446744073709551615",
        "-9223372036854775808", "2.5", "true", "false", "null", "[]", "{}", "[1, \"two\", null]"};
    std::string v = values[rng() % values.size()];
    // One time in eight a text of 5,000 letters replaces the value drawn above. That value is
    // drawn first either way, which keeps the order of the random draws fixed.
    if (rng() % 8 == 0) return json(std::string(5000, 'W'));
    return json::parse(v);
}

// Makes one structural change and writes the document out again, so the result is still valid JSON
// and gets past the parser to the reader's own checks. The original must parse, or this throws.
std::string fuzz_mutate_json(const std::string& original, std::mt19937& rng) {
    json doc = json::parse(original);
    std::vector<json::json_pointer> paths;
    fuzz_paths(doc, json::json_pointer(), paths);
    if (paths.empty()) return "{}";
    // All values are equally likely, so a file with long lists is mostly damaged inside them and
    // seldom at its top fields.
    const json::json_pointer at = paths[rng() % paths.size()];
    json& v = doc[at];
    switch (rng() % 7) {
        case 0:
        case 1: v = fuzz_other_value(rng); break;  // a value of another type (or another value)
        case 2: {                                  // removed
            // The pointer's last part is a key in an object but an index written as text in a
            // list, hence the conversion. Erasing destroys the value v refers to, so v must not be
            // used after this.
            json& parent = doc[at.parent_pointer()];
            if (parent.is_object()) parent.erase(at.back());
            else if (parent.is_array() && !parent.empty()) parent.erase(parent.begin() + long(std::stoul(at.back())));
            break;
        }
        case 3:  // a huge or negative number in place of a number
            if (v.is_number()) {
                // The picks are doubles, so a whole number may also turn into a floating one.
                // 2147483648 and -2147483649 lie one step outside the 32-bit range, and a value of
                // 500 can become -500 or 5e11.
                const double picks[] = {1e308, -1e308, 2147483648.0, -2147483649.0, -v.get<double>(), v.get<double>() * 1e9};
                v = picks[rng() % 6];
            } else {
                v = -7;
            }
            break;
        case 4:  // a list grown fifty-fold, or a text made long
            if (v.is_array() && !v.empty()) {
                // The list cannot be the source of its own insertion, so a copy feeds it. Fifty
                // rounds turn 3 entries into 153.
                json copy = v;
                for (int i = 0; i < 50; ++i) v.insert(v.end(), copy.begin(), copy.end());
            } else if (v.is_string()) {
                v = v.get<std::string>() + std::string(3000, 'L');
            } else {
                v = json::array();
            }
            break;
        case 5:  // emptied
            if (v.is_object()) v = json::object();
            else if (v.is_array()) v = json::array();
            else if (v.is_string()) v = "";
            else v = 0;
            break;
        default: {  // a key renamed (a typo)
            json& parent = doc[at.parent_pointer()];
            if (parent.is_object()) {
                // The value is moved out before its key is erased, since v refers into the parent.
                // A field "price" comes back as "price_", so the reader finds the field missing
                // and an unknown one in its place.
                json moved = std::move(v);
                parent.erase(at.back());
                parent[at.back() + "_"] = std::move(moved);
            } else {
                v = fuzz_other_value(rng);
            }
            break;
        }
    }
    return doc.dump(1);
}

// Byte and line damage, for every kind of file.
std::string fuzz_mutate_bytes(std::string s, std::mt19937& rng) {
    // Guards the remainder below, which is undefined for a size of 0, and hands back a byte that
    // is never valid in UTF-8.
    if (s.empty()) return "\xff";
    const std::size_t at = rng() % s.size();
    switch (rng() % 7) {
        case 0: return s.substr(0, at);                     // cut short
        case 1: s[at] = char(rng()); return s;              // a byte flipped
        // The length is passed explicitly because the text contains a zero byte, at which it would
        // otherwise end.
        case 2: s.insert(at, "\"<>{}[],\0\xc3", 10); return s;  // garbage in the middle
        case 3: return "";                                  // empty
        case 4: {                                           // a line repeated a hundred times
            // Finds the line around the chosen byte: in "ab\ncd\n" with at = 4, b is 3 and e is 6,
            // which gives "cd\n". If the byte is itself a newline, b and e meet and the text stays
            // as it was.
            std::size_t b = s.rfind('\n', at);
            b = b == std::string::npos ? 0 : b + 1;
            std::size_t e = s.find('\n', at);
            e = e == std::string::npos ? s.size() : e + 1;
            const std::string line = s.substr(b, e - b);
            for (int i = 0; i < 100; ++i) s.insert(b, line);
            return s;
        }
        case 5: {  // a line removed
            std::size_t b = s.rfind('\n', at);
            b = b == std::string::npos ? 0 : b + 1;
            std::size_t e = s.find('\n', at);
            e = e == std::string::npos ? s.size() : e + 1;
            s.erase(b, e - b);
            return s;
        }
        default:  // a digit made a word, a quote doubled
            // Takes the first digit at or after the chosen byte, so 25 may become abc5. Only when
            // no digit follows is a stray quote inserted instead.
            for (std::size_t i = at; i < s.size(); ++i)
                if (s[i] >= '0' && s[i] <= '9') {
                    s.replace(i, 1, "abc");
                    return s;
                }
            s.insert(at, "\"");
            return s;
    }
}

std::string fuzz_mutate(const std::string& name, const std::string& original, std::mt19937& rng) {
    const bool is_json = name.size() > 5 && name.ends_with(".json");
    // JSON files get structural damage three times in four and byte damage otherwise; byte damage
    // alone would mostly stop at the parser. Other files get only byte damage.
    if (is_json && rng() % 4 != 0) return fuzz_mutate_json(original, rng);
    return fuzz_mutate_bytes(original, rng);
}

// --- the readers ------------------------------------------------------------------------------

// Reads the file as the game does; returns the refusal a reader hands back rather than logs.
using Reader = std::function<std::string(const fs::path& content)>;

// The name serves both as the path inside the content folder and, by its last part, as the text a
// refusal must contain.
struct ContentFile {
    std::string name;  // under content/, "lang/lang_3.xml"
    Reader read;
};

// Reads all seven tables but selects the damaged one, so the language change and the lookup work
// on it. A runtime must exist, because the folder, the preferences and the object come from it.
std::string fuzz_read_language(const std::string& table) {
    auto& o = engine::create_object("Language_Changer_Manager");
    auto& m = o.add<game::Language_Changer_Manager>();
    m.languageFiles = game::Language_Changer_Manager::read_tables(
        (engine::runtime().content_dir() / "lang").string(), {"lang_0.xml", "lang_1.xml", "lang_2.xml", "lang_3.xml",
                                                              "lang_4.xml", "lang_5.xml", "lang_6.xml"});
    // The fifth character from the end is the digit before ".xml": "lang/lang_3.xml" gives '3' -
    // '0' = 3. This works only for single-digit tables.
    engine::prefs().set_int(game::keys::language_selected, table[table.size() - 5] - '0');
    m.language_has_been_changed();
    (void)m.GetText("play");
    // Reads share one runtime, so the manager is removed again and does not pile up over the
    // mutations.
    engine::destroy(o);
    return {};
}

// Readers that ignore the folder argument find their file through the current runtime, so that
// runtime must have been built on the same folder. Those that return an empty string have no
// refusal to hand back, and their problems are looked for in the log.
std::vector<ContentFile> fuzz_files() {
    std::vector<ContentFile> files = {
        {"accounts.json", [](const fs::path&) { return (void)game::Get_Data_From_Server::account_table(), std::string(); }},
        {"environments.json", [](const fs::path& d) { return game::content::load_environments(d).error; }},
        {"guns.json",
         [](const fs::path& d) {
             // A refusal of the menu is returned in place of the guns' own. While guns.json is the
             // damaged file, menu.json is still the real one, so the guns are reached.
             const std::string menu = game::content::load_menu(d).error;
             return menu.empty() ? game::content::load_guns(d).error : menu;
         }},
        {"levels.json", [](const fs::path& d) { return game::content::load_levels(d).error; }},
        {"links.json", [](const fs::path&) { return (void)game::store_link("com.example.game"), std::string(); }},
        {"menu.json", [](const fs::path& d) { return game::content::load_menu(d).error; }},
        {"promo_games.txt",
         [](const fs::path&) {
             game::SlotTexts names, links;
             game::read_game_list(game::builtin_game_list(), names, links);
             return std::string();
         }},
        {"promo_inst.txt",
         [](const fs::path&) {
             // The scope lives until the function returns, so it covers both the canvas and the
             // interstitial built on it.
             engine::Runtime::Construction scope(engine::runtime());
             game::build_promo_interstitial(engine::make_canvas("PromoCanvas", 15));
             return std::string();
         }},
        {"remote_config.json",
         [](const fs::path&) {
             auto& r = sdk::RemoteConfig::instance();
             // The source is named before the fetch, so the configuration is read from the content
             // file, and poll() runs before a value is asked for.
             sdk::settings().set("remote_config.source", "remote_config.json");
             r.fetch_configs({}, {});
             r.poll();
             (void)r.get_int("Priority", 0);
             return std::string();
         }},
        {"settings.json",
         [](const fs::path&) {
             // Asks for a number, a text, a list and a flag, so that a value of the wrong type is
             // met by each kind of accessor.
             auto& s = sdk::settings();
             (void)s.number("adverts.fill_rate", 1);
             (void)s.text("adverts.game_id");
             (void)s.list("adverts.rewarded_placements");
             (void)s.flag("purchasing.available", true);
             (void)sdk::WebLimits::for_image();
             return std::string();
         }},
        {"soldiers.json", [](const fs::path& d) { return game::content::load_soldiers(d).error; }},
        {"store_catalogue.json",
         [](const fs::path& d) {
             // This reader reports through an out parameter, which is handed on as the refusal.
             std::string problem;
             (void)sdk::Purchasing::read_catalogue(d / "store_catalogue.json", &problem);
             return problem;
         }},
        {"terms.json", [](const fs::path&) { return (void)sdk::Terms::instance().translate("Objective/Hold"), std::string(); }},
        {"voice_cues.json", [](const fs::path&) { return (void)game::level_build::load_voice_cues(), std::string(); }},
    };
    for (int n = 0; n <= 6; ++n) {
        const std::string name = "lang/lang_" + std::to_string(n) + ".xml";
        // The name is captured by value, because the loop's string is gone by the time the reader
        // is called.
        files.push_back({name, [name](const fs::path&) { return fuzz_read_language(name); }});
    }
    return files;
}

// A content folder of links to the real one, with `name` a real file of `bytes`.
struct FuzzContent {
    fs::path dir;
    fs::path source;
    FuzzContent() {
        // mkdtemp replaces the six X's in place, so dir can be taken from the pattern only after
        // the call.
        std::string pattern = (fs::temp_directory_path() / "ws-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        source = engine::content_dir_beside_executable();
        for (auto& e : fs::directory_iterator(source))
            if (e.path().filename() != "lang") fs::create_symlink(e.path(), dir / e.path().filename());
        // A real folder, with links only to the files inside. Were lang itself a link, putting a
        // damaged table would delete and rewrite the file in the source folder.
        fs::create_directory(dir / "lang");
        for (auto& e : fs::directory_iterator(source / "lang")) fs::create_symlink(e.path(), dir / "lang" / e.path().filename());
    }
    ~FuzzContent() {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do. It deletes the links and leaves their targets alone.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void put(const std::string& name, const std::string& bytes) { fuzz_write(dir / name, bytes); }
    void restore(const std::string& name) {
        // A link cannot be created where a file already exists, so the damaged copy goes first.
        fs::remove(dir / name);
        fs::create_symlink(source / name, dir / name);
    }
};

// What went wrong since log line `from`: an exception the engine caught from a component (a
// reader let one through), or, for a read on its own, a problem line that does not name the file.
std::vector<std::string> fuzz_faults(const engine::Log& log, std::uint64_t from, const std::string& name, bool played) {
    const std::string base = fs::path(name).filename().string();
    std::vector<std::string> out;
    // The log may hold fewer lines than were ever written. With 1,000 written and 200 kept, the
    // first kept is number 800, so a start at 750 moves up to 800 and reads index 0.
    const std::uint64_t first_kept = log.written() - log.lines().size();
    for (std::uint64_t n = std::max(from, first_kept); n < log.written(); ++n) {
        const std::string& line = log.lines()[std::size_t(n - first_kept)];
        if (line.find("threw") != std::string::npos) out.push_back(line);
        // rfind with position 0 tests only the start of the line, so the word "error:" further
        // along does not count.
        const bool problem = line.rfind("warning:", 0) == 0 || line.rfind("error:", 0) == 0;
        // Applies to bare reads only. A played run goes through whole scenes, where a warning need
        // not be about the damaged file; there only "threw" counts.
        if (!played && problem && line.find(base) == std::string::npos) out.push_back("unnamed: " + line);
    }
    return out;
}

// Plays the start-up scene into the menu and then a level, a few seconds each.
void fuzz_play(engine::Runtime& rt) {
    rt.prefs().set_int(game::keys::PlayerConsent, 1);
    rt.scenes().load(rt.scenes().first());
    // Allows up to 400 frames, under 7 seconds, and leaves early once the menu is up. The menu
    // must be reached even when the damaged file was refused.
    for (int f = 0; f < 400 && rt.scenes().active_name() != "main_menu"; ++f) rt.frame(1.0 / 60);
    EXPECT_EQ(rt.scenes().active_name(), "main_menu");
    for (int f = 0; f < 30; ++f) rt.frame(1.0 / 60);
    rt.prefs().set_int(game::keys::TutFirstLevel, 1);
    rt.prefs().set_int(game::keys::TutSecondLevel, 1);
    game::GameManager::level_no = 2;
    rt.scenes().load("1");
    for (int f = 0; f < 90; ++f) rt.frame(1.0 / 60);
    EXPECT_EQ(rt.scenes().active_name(), "1");
    // Sets the time scale back to 1, so the last second of play advances even if the level had
    // paused or slowed itself.
    rt.time().set_time_scale(1);
    for (int f = 0; f < 60; ++f) rt.frame(1.0 / 60);
}

// For each file, 150 damaged versions are put in place one after another and read or played, and
// each run is judged by the log lines it added and the refusal it returned. A failure prints the
// damaged text, so a case can be studied without running the test again.
TEST(ContentFuzz, EveryContentFileMutatedIsTakenOrRefusedByNameAndNeverCrashesTheGame) {
    const unsigned seed = 20261225;
    SCOPED_TRACE("seed " + std::to_string(seed));
    // One generator serves all files in turn, so a mutation depends on every draw before it.
    // Changing the number of mutations or the order of files gives different damage from there on.
    std::mt19937 rng(seed);
    FuzzContent content;
    engine::Registrations parts;
    game::register_game(parts);
    const auto began = std::chrono::steady_clock::now();
    int reads = 0, refused = 0, plays = 0;
    for (const ContentFile& file : fuzz_files()) {
        SCOPED_TRACE(file.name);
        const std::string original = fuzz_read(content.source / file.name);
        ASSERT_FALSE(original.empty()) << "no " << file.name << " in " << content.source;
        // Declared inside the file loop, so no runtime outlives the file it was built for.
        std::optional<engine::Runtime> player, reader;
        for (int m = 0; m < fuzz_mutations_per_file; ++m) {
            const std::string mutated = fuzz_mutate(file.name, original, rng);
            content.put(file.name, mutated);
            const bool play = m < fuzz_plays_per_file;
            // A play gets a fresh runtime; reads share one, every process-wide cache reset, as a
            // fresh process would start.
            if (play || !reader) {
                // Both are cleared first, so the old runtime is gone before the new one is built.
                // Mutations 0 and 1 each get a player, mutation 2 replaces it with the reader, and
                // 3 to 149 reuse that reader with its statics reset.
                player.reset();
                reader.reset();
                (play ? player : reader).emplace(engine::RuntimeConfig{.content_dir = content.dir, .seed = seed + unsigned(m),
                                                                       .log_echo = false});
                parts.install(play ? *player : *reader);
            } else {
                engine::reset_statics();
            }
            engine::Runtime& rt = play ? *player : *reader;
            // Set after either branch, so the override holds for a new runtime and after a reset
            // alike. It keeps requests for the site on this machine.
            sdk::settings().set("publisher.site_root_override", "http://127.0.0.1:1/");
            // Taken after installation, so lines logged while the parts were set up are not blamed
            // on the mutation.
            const std::uint64_t before = rt.log().written();
            std::string refusal;
            if (play) {
                fuzz_play(rt);
                ++plays;
            } else {
                refusal = file.read(content.dir);
            }
            ++reads;
            auto faults = fuzz_faults(rt.log(), before, file.name, play);
            if (!refusal.empty() && refusal.find(fs::path(file.name).filename().string()) == std::string::npos)
                faults.push_back("unnamed refusal: " + refusal);
            // Adds at most one per mutation, for a returned refusal or any new log line. The count
            // is only printed and decides nothing.
            refused += !refusal.empty() || rt.log().written() > before;
            if (!faults.empty()) {
                ADD_FAILURE() << "mutation " << m << (play ? " (played)" : "") << ": " << faults.front()
                              << "\n--- the file ---\n"
                              << mutated.substr(0, 2000);
                // One failure ends this file's mutations but not the test; the file is still
                // restored below and the next one begins.
                break;
            }
        }
        content.restore(file.name);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("content fuzz: %d mutations (%d played through the scenes), %d with a problem logged, %.1f s\n", reads,
                plays, refused, seconds);
    // Fourteen named files and seven language tables at 150 each make 3,150 reads, so the floor
    // allows for one file's worth missing but not two.
    EXPECT_GE(reads, 3000);
}

// One field of the wrong type (or out of its range) in each file: the file is refused whole with
// one message naming the file and the field, and the game plays on with the reader's fallback.
TEST(ContentTypes, AWrongTypedFieldRefusesTheFileNamingFileAndField) {
    // Pointers count from 0, while some messages count from 1: /levels/0 is reported as "level 1",
    // but /maps/0 as "map 0". In a pointer ~1 stands for a slash, so Objective~1Hold is the key
    // "Objective/Hold".
    const struct {
        const char* file;
        const char* pointer;
        const char* value;  // JSON
        const char* message;
        bool play;  // also played through the scenes
    } cases[] = {
        {"accounts.json", "/accounts/3/code", "5", "content/accounts.json: accounts[3].code: expected a text, got a whole number", true},
        {"store_catalogue.json", "/products/0/type", "3", "content/store_catalogue.json: products[0].type: expected a text", true},
        {"store_catalogue.json", "/products/1/price", "1.99", "content/store_catalogue.json: products[1].price: expected a text, got a number", true},
        {"store_catalogue.json", "/products/2/coins", "-5", "products[2].coins: -5 is outside 0 to 100000000", false},
        {"links.json", "/store_app_page", "7", "content/links.json: store_app_page: expected a text", false},
        {"terms.json", "/English/Objective~1Hold", "[]", "content/terms.json: English.Objective/Hold: expected a text, got a list", false},
        {"voice_cues.json", "/clips/head_shot", "\"../../secret\"", "content/voice_cues.json: clips.head_shot: not a plain clip name", true},
        {"voice_cues.json", "/lists/mans_left", "{}", "content/voice_cues.json: lists.mans_left: expected a list", false},
        {"settings.json", "/adverts/fill_rate", "\"lots\"", "settings.json: adverts.fill_rate: expected a number", true},
        {"remote_config.json", "/Priority", "\"high\"", "content/remote_config.json: the configuration's \"Priority\" is not a 32-bit whole number", false},
        {"levels.json", "/levels/0/time", "\"long\"", "content/levels.json: level 1: \"time\" is not a number", true},
        {"menu.json", "/maps/0/name", "1", "content/menu.json: map 0: \"name\" is not a text", true},
        {"guns.json", "/guns/0/price", "\"free\"", "content/guns.json: gun 1: \"price\" is not a whole number", false},
        {"soldiers.json", "/assault/health", "1e300", "content/soldiers.json: assault: \"health\" is out of range", false},
        {"environments.json", "/environments/0/spawn_points", "{}", "\"spawn_points\" is not a list", false},
    };
    FuzzContent content;
    engine::Registrations parts;
    game::register_game(parts);
    // Building the list calls no reader, so it can be made before any runtime exists.
    const auto files = fuzz_files();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + c.pointer);
        json doc = json::parse(fuzz_read(content.source / c.file));
        // Indexing with a pointer would quietly create a missing field, and the case would then
        // test something the reader never looks at.
        ASSERT_TRUE(doc.contains(json::json_pointer(c.pointer))) << "the shipped file has no such field";
        doc[json::json_pointer(c.pointer)] = json::parse(c.value);
        content.put(c.file, doc.dump(1));
        // The first pass is always a bare read; the second plays the scenes where the case asks
        // for it and otherwise repeats the read in a fresh runtime.
        for (bool play : {false, c.play}) {
            engine::Runtime rt{engine::RuntimeConfig{.content_dir = content.dir, .log_echo = false}};
            parts.install(rt);
            sdk::settings().set("publisher.site_root_override", "http://127.0.0.1:1/");
            std::string said;
            if (play) {
                fuzz_play(rt);
            } else {
                for (const ContentFile& f : files)
                    if (f.name == c.file) said = f.read(content.dir);
            }
            for (const std::string& line : rt.log().lines()) {
                // Some readers return their refusal and others log it, so both are gathered in one
                // text before the message is searched for.
                said += "\n" + line;
                EXPECT_EQ(line.find("threw"), std::string::npos) << line;
            }
            EXPECT_NE(said.find(c.message), std::string::npos) << (play ? "played: " : "read: ") << said.substr(0, 3000);
            if (!play) {
                // Refused whole: one message, not one per entry.
                std::size_t n = 0;
                // Counts how often the file is named. Two are allowed, because one refusal may be
                // both returned and logged; a message for each bad entry would soon go over.
                for (std::size_t at = said.find(c.file); at != std::string::npos; at = said.find(c.file, at + 1)) ++n;
                EXPECT_LE(n, 2u) << said;
            }
        }
        // Later cases may use the same file or load it in a played run, so the real one goes back
        // first.
        content.restore(c.file);
    }
}

}  // namespace
