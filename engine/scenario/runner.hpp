#pragma once
// The scenario runner: reads a script of commands (command.hpp), checks every line, then runs
// it against a runtime, one fixed 1/60 s frame at a time by default. Results:
//   0  every expectation held
//   1  a step failed:      "line N: expected ..., got ..."
//   2  a malformed script: "line N: <what is wrong>" (every malformed line, before any frame)
//
// Script text: one command per line; blank lines and lines starting with "#" are skipped;
// a word may be double-quoted to hold spaces (\" and \\ inside quotes). A first line
// "#! seed N" asks for random seed N (the executable uses it when no --seed is given).

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scenario/command.hpp"

namespace engine::scenario {

struct Result {
    int exit_code = passed;
    std::string message;  // empty when passed; one line per problem otherwise
    bool ok() const { return exit_code == passed; }
};

struct Program {
    struct Line {
        int number;
        std::string source;
        Step step;
    };
    std::vector<Line> lines;
    std::optional<std::uint64_t> seed;  // from "#! seed N"
    // The registry it was read with; its steps run with it (templates, the view turner).
    const Registry* commands = nullptr;
};

// Splits one line into words. Throws Malformed for an unterminated quote or a quote that does
// not stand at the edges of a word.
std::vector<Word> split_words(std::string_view line);

// Parses and checks a whole script. Each malformed line adds "line N: reason" to `errors`.
Program compile(std::string_view text, const Registry& commands, std::vector<std::string>& errors);

// Reads a script file (bounded in size). On failure returns false with a one-line reason.
bool read_script(const std::filesystem::path& file, std::string& text, std::string& error);
constexpr std::size_t max_script_bytes = 4 << 20;

class Runner {
public:
    static constexpr double frame_seconds = 1.0 / 60;

    explicit Runner(Runtime& runtime, const Registry& commands = Registry::engine());

    // How a frame is run; the default is runtime.frame(1/60). A window passes one that also
    // draws and handles its events.
    void set_frame_driver(Context::FrameDriver driver) { frame_ = std::move(driver); }
    void set_output(std::ostream& out) { out_ = &out; }      // dumps; default std::cout
    void set_notes(std::ostream& notes) { notes_ = &notes; }  // remarks; default std::cerr

    Result run(std::string_view script);
    Result run(const Program& program);
    const Registry& commands() const { return commands_; }

private:
    Runtime& runtime_;
    const Registry& commands_;
    Context::FrameDriver frame_;
    std::ostream* out_;
    std::ostream* notes_;
};

}  // namespace engine::scenario
