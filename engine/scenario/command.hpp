#pragma once
// Scenario commands. A command has a name of one or more words ("frames", "expect pref"), a
// usage line and a line of help, an argument count, and a `prepare` function that checks the
// arguments when the script is read and returns the step that runs later. So a malformed line
// anywhere in a script is reported before the first frame runs.
//
// Modules add their own commands next to the code they drive, without editing this folder, in
// a function that the program's registration call runs (engine/registrations.hpp):
//
//   void add_level_commands(engine::Registrations& parts) {
//       parts.add_command({"enemies kill", "enemies kill N|all", "kill N enemies of the current wave, or all", 1, 1,
//           [](const engine::scenario::Args& a) -> engine::scenario::Step {
//               int n = a.text(0) == "all" ? -1 : a.count(0, "N");
//               return [n](engine::scenario::Context& ctx) { ... ctx.fail("no wave is running"); };
//           }});
//   }

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefab.hpp"
#include "engine/transform.hpp"
#include "engine/value.hpp"

namespace engine {
class Runtime;
}

namespace engine::scenario {

class Registry;

// Exit codes of a scenario run.
enum ExitCode : int { passed = 0, failed = 1, malformed = 2 };

// One word of a script line; quoted words keep their spaces and are never numbers.
struct Word {
    std::string text;
    bool quoted = false;
};

// Thrown by Args readers (and Args::malformed) for a malformed line; reported as
// "line N: <reason>" with exit 2.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What the lines read so far have declared, for checks that span lines (a capture read before
// any line made it).
struct ScriptNames {
    std::set<std::string, std::less<>> captures;
};

// The arguments of one line, after the command's name.
class Args {
public:
    Args(std::string usage, std::vector<Word> words, const Registry* registry = nullptr, ScriptNames* names = nullptr)
        : usage_(std::move(usage)), words_(std::move(words)), registry_(registry), names_(names) {}

    std::size_t size() const { return words_.size(); }
    const std::string& text(std::size_t i) const { return words_.at(i).text; }
    bool quoted(std::size_t i) const { return words_.at(i).quoted; }
    const std::string& usage() const { return usage_; }

    // Typed readers: each throws Malformed naming the argument (`what`) and the bad word.
    int integer(std::size_t i, std::string_view what) const;                // any 32-bit int
    int count(std::size_t i, std::string_view what, int max = max_frames) const;  // 0..max
    float real(std::size_t i, std::string_view what) const;                 // finite 32-bit float
    double seconds(std::size_t i, std::string_view what) const;             // 0..max_seconds
    // Int, float or string as Value::parse reads it; a quoted word is always a string.
    Value value(std::size_t i) const;
    // Index of the word among `options` ("yes|no").
    std::size_t choice(std::size_t i, std::string_view what, std::initializer_list<std::string_view> options) const;
    // Three numbers from word i on ("X Y Z").
    Vec3 vec3(std::size_t i, std::string_view what) const;
    // A tolerance: a finite number, 0 or more.
    float tolerance(std::size_t i, std::string_view what) const;
    // An object path: "a/b", "*/b", "tag:T" or "tag:T/a" (see object_at in expect.hpp); no
    // empty names.
    const std::string& path(std::size_t i) const;
    // Whether word i reads as a number (for commands that take a number or a path there).
    bool is_number(std::size_t i) const;
    // A point of the interface picture: canvas pixels, origin bottom left, inside 1280 x 720.
    Vec2 canvas_point(std::size_t i) const;
    [[noreturn]] void malformed(std::string reason) const { throw Malformed(std::move(reason)); }

    // The registry the script is read with (its templates); nullptr outside compile().
    const Registry* registry() const { return registry_; }
    // Names declared by the earlier lines of the script (a scratch set outside compile()).
    ScriptNames& names() const;

    // Bounds that keep a script from asking for a run that would never end.
    static constexpr double max_seconds = 3600;
    static constexpr int max_frames = 216000;  // an hour of 1/60 s frames

private:
    std::string usage_;
    std::vector<Word> words_;
    const Registry* registry_;
    ScriptNames* names_;
    mutable ScriptNames scratch_;
};

// Thrown by Context::fail; reported as "line N: <message>" with exit 1.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a running step sees: the runtime, the frame driver, the output and a way to fail.
class Context {
public:
    using FrameDriver = std::function<void(Runtime&)>;
    Context(Runtime& runtime, const FrameDriver& frame, std::ostream& out, std::ostream& notes, double frame_seconds,
            const Registry* commands = nullptr)
        : runtime_(runtime), frame_(frame), out_(out), notes_(notes), frame_seconds_(frame_seconds), commands_(commands) {}

    Runtime& runtime() const { return runtime_; }
    // The registry the script runs with (its templates and view turner); nullptr in bare tests.
    const Registry* commands() const { return commands_; }
    int line() const { return line_; }
    double frame_seconds() const { return frame_seconds_; }

    void run_frames(long long n);
    // Runs frames until `done` holds (checked before each frame and after the last); false when
    // `seconds` of frame time passed without it.
    bool run_until(const std::function<bool()>& done, double seconds);
    // Frames that cover `seconds` of frame time (rounded up).
    long long frames_for(double seconds) const;
    // Runs frames paced to the wall clock (each frame starts no sooner than 1/60 s after the
    // last) until `done` holds or `seconds` of wall time have passed; false on the time-out.
    // For work outside the game's clock: downloads, decoders.
    bool run_real_until(const std::function<bool()>& done, double seconds);

    // Texts kept by "capture text", by name, with the path they were read from.
    struct Capture {
        std::string path;
        std::string text;
    };
    std::map<std::string, Capture, std::less<>>& captures() { return captures_; }

    [[noreturn]] void fail(std::string message) const { throw Failure(std::move(message)); }
    // Fails with "expected <what>, got <got>".
    [[noreturn]] void expected(std::string_view what, std::string_view got) const;

    std::ostream& out() const { return out_; }      // dumps (stdout)
    std::ostream& notes() const { return notes_; }  // remarks that are not failures (stderr)

    void set_line(int line) { line_ = line; }

private:
    Runtime& runtime_;
    const FrameDriver& frame_;
    std::ostream& out_;
    std::ostream& notes_;
    double frame_seconds_;
    const Registry* commands_;
    int line_ = 0;
    std::map<std::string, Capture, std::less<>> captures_;
};

using Step = std::function<void(Context&)>;

struct Command {
    std::string name;   // one or more words
    std::string usage;  // "frames N"
    std::string help;   // one line
    int min_args = 0;
    int max_args = 0;  // -1: no upper bound
    std::function<Step(const Args&)> prepare;
};

class Registry {
public:
    Registry() = default;  // empty (tests build their own)
    // The engine's own commands alone; a program's full set is in its Registrations.
    static const Registry& engine();

    // Adds a command; a command of the same name is replaced.
    void add(Command command);

    // Templates that "spawn NAME" copies (a template of the same name is replaced).
    void add_template(Prefab prefab);
    const Prefab* find_template(std::string_view name) const;
    std::vector<std::string> template_names() const;

    // Turns the player's view to face a world point, for "aim" and "aim-at"; false when there
    // is no view to turn in this scene (the runner then turns the main camera itself). A game
    // whose camera follows a look controller sets one, or the controller would turn it back.
    using ViewTurner = std::function<bool(Runtime&, Vec3 world_point)>;
    void set_view_turner(ViewTurner turner) { view_turner_ = std::move(turner); }
    const ViewTurner& view_turner() const { return view_turner_; }

    // The command named by the longest run of leading unquoted words; `used` is how many.
    const Command* find(const std::vector<Word>& words, std::size_t& used) const;
    // Registered names that begin with `word` followed by more words ("expect" -> "expect pref").
    std::vector<std::string> subcommands(std::string_view word) const;
    const std::vector<Command>& commands() const { return commands_; }
    // Usage and help of every command, one per line, in registration order.
    std::string help() const;

private:
    std::vector<Command> commands_;
    std::vector<Prefab> templates_;
    ViewTurner view_turner_;
};

// Adds the engine's own commands (start, frames, expect, dump, ...).
void add_engine_commands(Registry& registry);

}  // namespace engine::scenario
