/*
 * Turns script text into a list of prepared steps and runs them against the game. compile cuts the
 * text into lines, split_words cuts a line into words, Registry::find picks the command, and the
 * command's prepare checks its Args and returns the Step to run later. Runner::run starts the
 * steps only if compile left no errors, so a malformed last line stops the script before its first
 * frame. The steps share one Context, which advances the game through the runner's frame function
 * and reports mismatches by exception.
 */
#include "engine/scenario/runner.hpp"

#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "engine/runtime.hpp"

namespace engine::scenario {

// ---------------------------------------------------------------------------------------------
// Words

std::vector<Word> split_words(std::string_view line) {
    // A line such as say "a b" "" gives three words: say, then a b and an empty word, both marked
    // as quoted. The mark matters later, because quoted words match no command name or choice and
    // are kept as strings by Args::value.
    std::vector<Word> words;
    std::size_t i = 0, n = line.size();
    auto space = [](char c) { return c == ' ' || c == '\t'; };
    while (i < n) {
        while (i < n && space(line[i])) ++i;
        if (i >= n) break;
        Word w;
        if (line[i] == '"') {
            w.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                w.text.push_back(c);
            }
            if (!closed) throw Malformed("unterminated quote");
            if (i < n && !space(line[i])) throw Malformed("text right after a closing quote; put a space between words");
        } else {
            while (i < n && !space(line[i])) {
                if (line[i] == '"') throw Malformed("a quote inside a word; quote the whole word");
                w.text.push_back(line[i++]);
            }
        }
        words.push_back(std::move(w));
    }
    return words;
}

// ---------------------------------------------------------------------------------------------
// Arguments

namespace {
constexpr std::size_t max_reported_errors = 50;

// Control bytes shown as \xNN; text (UTF-8 included) as it stands.
std::string printable(std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (char ch : text) {
        // Through unsigned char, since a plain char may be signed and the bytes of UTF-8 text
        // would then be negative and count as control bytes. Byte 0x1b comes out as \x1b: the high
        // half is 1, the low half 11, which is b.
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b == 0x7f) {
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string show(std::string_view word) {
    std::string s = "'";
    s.append(word);
    s += "'";
    return s;
}
}  // namespace

// The whole word has to be used up: "12x" parses as 12 but leaves r.ptr at the x and is refused. A
// number too large for int gets its own message, as from_chars reports it separately and leaves v
// unchanged.
int Args::integer(std::size_t i, std::string_view what) const {
    const std::string& t = text(i);
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    int v = 0;
    auto r = std::from_chars(b, e, v);
    if (t.empty() || r.ec == std::errc::result_out_of_range)
        malformed(std::string(what) + " is not a 32-bit whole number: " + show(t));
    if (r.ec != std::errc() || r.ptr != e) malformed(std::string(what) + " is not a whole number: " + show(t));
    return v;
}

int Args::count(std::size_t i, std::string_view what, int max) const {
    int v = integer(i, what);
    if (v < 0) malformed(std::string(what) + " must not be negative: " + show(text(i)));
    if (v > max) malformed(std::string(what) + " is more than " + std::to_string(max) + ": " + show(text(i)));
    return v;
}

float Args::real(std::size_t i, std::string_view what) const {
    const std::string& t = text(i);
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    float v = 0;
    // from_chars also reads "inf" and "nan", so the isfinite test is what keeps them out of
    // positions and tolerances.
    auto r = std::from_chars(b, e, v, std::chars_format::general);
    if (t.empty() || r.ec != std::errc() || r.ptr != e || !std::isfinite(v))
        malformed(std::string(what) + " is not a number: " + show(t));
    return v;
}

double Args::seconds(std::size_t i, std::string_view what) const {
    const std::string& t = text(i);
    const char* b = t.data();
    const char* e = b + t.size();
    double v = 0;
    auto r = std::from_chars(b, e, v, std::chars_format::general);
    if (t.empty() || r.ec != std::errc() || r.ptr != e || !std::isfinite(v))
        malformed(std::string(what) + " is not a number of seconds: " + show(t));
    if (v < 0) malformed(std::string(what) + " must not be negative: " + show(t));
    if (v > max_seconds) malformed(std::string(what) + " is more than " + std::to_string(int(max_seconds)) + " seconds: " + show(t));
    return v;
}

// Quotes force a string: "3" in quotes stays text, while a bare 3 goes through Value::parse.
Value Args::value(std::size_t i) const { return quoted(i) ? Value(text(i)) : Value::parse(text(i)); }

// Returns the position in options, which callers may use as an index, so the order of the list is
// part of the contract. The text for the error is gathered on the way and is complete by the time
// no option has matched. There is no return at the end because malformed() does not come back.
std::size_t Args::choice(std::size_t i, std::string_view what, std::initializer_list<std::string_view> options) const {
    std::size_t k = 0;
    std::string list;
    for (std::string_view o : options) {
        if (!quoted(i) && text(i) == o) return k;
        if (k) list += '|';
        list.append(o);
        ++k;
    }
    malformed(std::string(what) + " must be " + list + ", not " + show(text(i)));
}

Vec3 Args::vec3(std::size_t i, std::string_view what) const {
    std::string w(what);
    // A braced list is evaluated left to right, so when several coordinates are bad the message
    // names the first of them.
    return {real(i, w + " X"), real(i + 1, w + " Y"), real(i + 2, w + " Z")};
}

float Args::tolerance(std::size_t i, std::string_view what) const {
    float v = real(i, what);
    if (v < 0) malformed(std::string(what) + " must not be negative: " + show(text(i)));
    return v;
}

const std::string& Args::path(std::size_t i) const {
    const std::string& p = text(i);
    std::string_view rest = p;
    if (rest.starts_with("tag:")) {
        rest.remove_prefix(4);
        if (rest.empty() || rest.front() == '/') malformed("the path " + show(p) + " names no tag");
        if (rest.find('/') == std::string_view::npos) return p;
    } else if (rest.starts_with("*/")) {
        rest.remove_prefix(2);
    }
    if (rest.empty() || rest.front() == '/' || rest.back() == '/' || rest.find("//") != std::string_view::npos)
        malformed("the path " + show(p) + " has an empty name in it");
    return p;
}

// Lets a caller choose between a coordinate and a path before reading the word. An index past the
// end gives false, and a quoted number does not count, so an object whose name is a number can
// still be named in quotes.
bool Args::is_number(std::size_t i) const {
    if (i >= size() || quoted(i)) return false;
    const std::string& t = text(i);
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    float v = 0;
    auto r = std::from_chars(b, e, v, std::chars_format::general);
    return !t.empty() && r.ec == std::errc() && r.ptr == e;
}

// Reads words i and i + 1, with both edges of the picture allowed. The caller makes sure that the
// second word exists.
Vec2 Args::canvas_point(std::size_t i) const {
    Vec2 p{real(i, "X"), real(i + 1, "Y")};
    if (p.x < 0 || p.x > 1280) malformed("X must be within 0 to 1280 (the picture's width): " + show(text(i)));
    if (p.y < 0 || p.y > 720) malformed("Y must be within 0 to 720 (the picture's height): " + show(text(i + 1)));
    return p;
}

ScriptNames& Args::names() const { return names_ ? *names_ : scratch_; }

// ---------------------------------------------------------------------------------------------
// Context

void Context::run_frames(long long n) {
    for (long long i = 0; i < n; ++i) frame_(runtime_);
}

// Part of a frame counts as a whole one: at 60 frames a second 0.51 s is 30.6 frames and becomes
// 31.
long long Context::frames_for(double seconds) const {
    if (seconds <= 0) return 0;
    // A hair of slack so 0.5 s is 30 frames, not 31, despite rounding.
    return static_cast<long long>(std::ceil(seconds / frame_seconds_ - 1e-6));
}

// The condition is tested before the first frame, so one that already holds costs no frames, and a
// budget of 0 still gets one test.
bool Context::run_until(const std::function<bool()>& done, double seconds) {
    long long budget = frames_for(seconds);
    if (done()) return true;
    for (long long i = 0; i < budget; ++i) {
        frame_(runtime_);
        if (done()) return true;
    }
    return false;
}

// Like run_until, but limited by the wall clock, with frames paced at their real length. next is a
// fixed timetable rather than a pause after each frame, so the time a frame takes is absorbed:
// with a 16 ms slot, a 5 ms frame is followed by about 11 ms of sleep.
bool Context::run_real_until(const std::function<bool()>& done, double seconds) {
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    const auto end = start + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(seconds));
    const auto slot = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(frame_seconds_));
    auto next = start;
    if (done()) return true;
    while (clock::now() < end) {
        frame_(runtime_);
        if (done()) return true;
        next += slot;
        auto now = clock::now();
        if (next < now) next = now;  // a slow frame: carry on from now rather than rush
        if (next > end) next = end;
        std::this_thread::sleep_until(next);
    }
    // The condition may have come true during the last sleep, after the loop's own test.
    return done();
}

void Context::expected(std::string_view what, std::string_view got) const {
    std::string m = "expected ";
    m.append(what).append(", got ").append(got);
    fail(std::move(m));
}

// ---------------------------------------------------------------------------------------------
// Registry

const Registry& Registry::engine() {
    // Built on the first call and shared from then on; a function-local static is initialised once
    // even if several threads arrive together.
    static const Registry registry = [] {
        Registry r;
        add_engine_commands(r);
        return r;
    }();
    return registry;
}

void Registry::add_template(Prefab prefab) {
    for (auto& t : templates_)
        if (t.name() == prefab.name()) {
            t = std::move(prefab);
            return;
        }
    templates_.push_back(std::move(prefab));
}

// The pointer looks into the registry's own list, so a later add_template can change what it
// points to. Null means that no template has the name.
const Prefab* Registry::find_template(std::string_view name) const {
    for (auto& t : templates_)
        if (t.name() == name) return &t;
    return nullptr;
}

std::vector<std::string> Registry::template_names() const {
    std::vector<std::string> out;
    for (auto& t : templates_) out.push_back(t.name());
    return out;
}

// A command with a name already present takes the old one's place, so a later registration
// overrides an earlier one and keeps its position in help().
void Registry::add(Command command) {
    for (auto& c : commands_)
        if (c.name == command.name) {
            c = std::move(command);
            return;
        }
    commands_.push_back(std::move(command));
}

// The longest matching name wins. If both "expect" and "expect hit" were registered, the line
// expect hit 10 20 nothing would pick the second and set used to 2, leaving three arguments. With
// no match the result is null and used is 0.
const Command* Registry::find(const std::vector<Word>& words, std::size_t& used) const {
    const Command* best = nullptr;
    std::size_t best_words = 0;
    for (auto& c : commands_) {
        // Compare the command's words with the line's leading unquoted words.
        std::size_t k = 0, pos = 0;
        bool match = true;
        // The bound includes the size itself so that the last word is handled: for "expect hit",
        // pos goes 0, 7, 11 and stops past the length of 10.
        while (pos <= c.name.size()) {
            std::size_t end = c.name.find(' ', pos);
            if (end == std::string::npos) end = c.name.size();
            std::string_view part(c.name.data() + pos, end - pos);
            if (k >= words.size() || words[k].quoted || words[k].text != part) {
                match = false;
                break;
            }
            ++k;
            pos = end + 1;
        }
        if (match && k > best_words) {
            best = &c;
            best_words = k;
        }
    }
    used = best_words;
    return best;
}

std::vector<std::string> Registry::subcommands(std::string_view word) const {
    std::vector<std::string> out;
    // The added space keeps whole words apart: "expect" finds "expect hit" but not a name that
    // merely begins with those letters.
    std::string prefix(word);
    prefix += ' ';
    for (auto& c : commands_)
        if (c.name.starts_with(prefix)) out.push_back(c.name.substr(prefix.size()));
    return out;
}

std::string Registry::help() const {
    constexpr std::size_t column = 30;
    std::string out;
    for (auto& c : commands_) {
        std::string line = "  " + c.usage;
        // A usage of up to 27 characters shares its line with the help, as 2 for the indent and 1
        // for a gap bring it to 30. A longer one gets its own line, and the help starts at the
        // same column below it.
        if (line.size() + 1 > column) {
            out += line + "\n";
            line.clear();
        }
        line.resize(column, ' ');
        out += line + c.help + "\n";
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Scripts

namespace {

std::string plural(int n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

std::string describe_count(const Command& c) {
    // A negative max_args means no upper limit; compile applies the same rule when it counts
    // arguments.
    if (c.max_args < 0) return "at least " + plural(c.min_args, "argument");
    if (c.min_args == c.max_args) return c.min_args == 0 ? "no arguments" : plural(c.min_args, "argument");
    return std::to_string(c.min_args) + " to " + plural(c.max_args, "argument");
}

std::string trim(std::string_view s) {
    // A carriage return is dropped at the end as well, so scripts with CRLF line ends read like
    // those with LF.
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return std::string(s.substr(b, e - b));
}

// "#! seed N" on the first line.
void read_directive(std::string_view line, Program& program) {
    std::vector<Word> words = split_words(line.substr(2));
    if (words.size() != 2 || words[0].text != "seed")
        throw Malformed("the first-line directive must read \"#! seed N\"");
    const std::string& t = words[1].text;
    std::uint64_t seed = 0;
    // Parsing into an unsigned type refuses a minus sign, and a figure past the largest 64-bit
    // value comes back as an error instead of wrapping.
    auto r = std::from_chars(t.data(), t.data() + t.size(), seed);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
        throw Malformed("the seed must be a whole number from 0 to 18446744073709551615, not '" + t + "'");
    program.seed = seed;
}

}  // namespace

// Problems are caught line by line and added to errors, so one pass reports many of them. The
// program then holds just the lines that compiled, and a caller must look at errors before running
// it. It also keeps a pointer to commands, which has to outlive it.
Program compile(std::string_view text, const Registry& commands, std::vector<std::string>& errors) {
    Program program;
    program.commands = &commands;
    // One set of names serves the whole script, so what a line records while being prepared is
    // there for later lines. It ends with this function; a Step must not keep a reference to it.
    ScriptNames names;
    std::size_t unreported = 0;
    int number = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        // Counted before blank lines and comments are skipped, so the numbers in messages agree
        // with a text editor.
        ++number;
        try {
            if (line.find('\0') != std::string::npos) throw Malformed("the line holds a NUL byte");
            if (number == 1 && line.starts_with("#!")) {
                read_directive(line, program);
                continue;
            }
            // Tested ahead of the comment rule below, which would otherwise swallow a misplaced
            // directive because it starts with # too.
            if (line.starts_with("#!")) throw Malformed("a \"#!\" directive belongs on the first line");
            if (line.empty() || line[0] == '#') continue;
            std::vector<Word> words = split_words(line);
            std::size_t used = 0;
            const Command* c = commands.find(words, used);
            if (!c) {
                std::string name = words[0].quoted ? "\"" + words[0].text + "\"" : words[0].text;
                auto subs = commands.subcommands(words[0].text);
                if (!words[0].quoted && !subs.empty()) {
                    std::string list;
                    for (auto& s : subs) list += (list.empty() ? "" : ", ") + s;
                    std::string what = words.size() > 1 ? "'" + words[0].text + " " + words[1].text + "'" : "'" + name + "'";
                    throw Malformed("unknown command " + what + " (" + words[0].text + " takes: " + list + ")");
                }
                throw Malformed("unknown command '" + name + "'");
            }
            std::vector<Word> rest(words.begin() + std::ptrdiff_t(used), words.end());
            int n = int(rest.size());
            if (n < c->min_args || (c->max_args >= 0 && n > c->max_args))
                throw Malformed(c->name + " takes " + describe_count(*c) + ", got " + std::to_string(n) + " (usage: " +
                                c->usage + ")");
            Args args(c->usage, std::move(rest), &commands, &names);
            Step step = c->prepare(args);
            program.lines.push_back({number, line, std::move(step)});
        } catch (const Malformed& m) {
            // A file of garbage must not flood the terminal or drive it with control bytes.
            if (errors.size() < max_reported_errors)
                errors.push_back("line " + std::to_string(number) + ": " + printable(m.what()));
            else
                ++unreported;
        }
    }
    // With 60 malformed lines, 50 are listed and this adds "... and 10 more malformed lines".
    if (unreported > 0) errors.push_back("... and " + std::to_string(unreported) + " more malformed lines");
    return program;
}

bool read_script(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "script " + file.string() + " does not exist";
        return false;
    }
    // Directories, pipes and devices are refused before opening, since reading some of them could
    // block or go on without end.
    if (!std::filesystem::is_regular_file(status)) {
        error = "script " + file.string() + " is not a regular file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "script " + file.string() + " cannot be read";
        return false;
    }
    text.clear();
    char buf[65536];
    // The last, partly filled read makes the stream false but still delivers bytes, hence the
    // gcount test. A file of 70000 bytes comes as 65536, then 4464, then nothing.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, std::size_t(in.gcount()));
        // Tested while reading, so an oversized file costs at most the limit plus one buffer of
        // memory. On this return text holds a partial script.
        if (text.size() > max_script_bytes) {
            error = "script " + file.string() + " is larger than " + std::to_string(max_script_bytes >> 20) + " MiB";
            return false;
        }
    }
    if (in.bad()) {
        error = "script " + file.string() + " cannot be read";
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Runner

Runner::Runner(Runtime& runtime, const Registry& commands)
    : runtime_(runtime),
      commands_(commands),
      frame_([](Runtime& rt) { rt.frame(frame_seconds); }),
      out_(&std::cout),
      notes_(&std::cerr) {}

Result Runner::run(std::string_view script) {
    std::vector<std::string> errors;
    Program program = compile(script, commands_, errors);
    if (!errors.empty()) {
        std::string message;
        for (auto& e : errors) message += (message.empty() ? "" : "\n") + e;
        return {malformed, message};
    }
    return run(program);
}

Result Runner::run(const Program& program) {
    // Durations are converted to frames with frame_seconds, so a frame function put in place of
    // the default should advance the game by that same time.
    Context ctx(runtime_, frame_, *out_, *notes_, frame_seconds, program.commands ? program.commands : &commands_);
    for (auto& line : program.lines) {
        ctx.set_line(line.number);
        std::string prefix = "line " + std::to_string(line.number) + ": ";
        // The first step that throws ends the run, and later lines are not carried out. What
        // earlier lines did to the game stays done. Failure and Malformed are caught ahead of the
        // general case to keep their own result codes.
        try {
            line.step(ctx);
        } catch (const Failure& f) {
            return {failed, prefix + f.what()};
        } catch (const Malformed& m) {
            return {malformed, prefix + m.what()};
        } catch (const std::exception& e) {
            // Game code that throws ends the run as a failure, with what it said.
            return {failed, prefix + "stopped by an exception: " + e.what()};
        }
    }
    out_->flush();
    return {};
}

}  // namespace engine::scenario
