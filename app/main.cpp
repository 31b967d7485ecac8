// The waveshooter executable: reads the command line, prepares the data folder and the seed,
// registers the game's parts, and then plays in a window, follows a scenario script, lets the
// autoplay bot play, or shows a short headless preview.

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/launch.hpp"
#include "app/window_loop.hpp"
#include "engine/data_folder.hpp"
#include "engine/registrations.hpp"
#include "engine/runtime.hpp"
#include "engine/scenario/preview.hpp"
#include "engine/scenario/runner.hpp"
#include "game/register_game.hpp"
#include "present/window_scenario.hpp"
#include "sdk/settings.hpp"

namespace {

namespace sc = engine::scenario;

constexpr int usage_error = 2;
// The game ended with changes that could not be saved.
constexpr int unsaved_exit = 3;
constexpr double preview_seconds = 5;

// Filled in by cli.parse. The seed and the level count stay text here, so that app::parse_seed and
// app::parse_levels can check them and word the refusal themselves.
struct Options {
    bool headless = false;
    std::string script;
    std::string data_dir;
    std::string content_dir;
    std::string seed;
    bool debug_build = false;
    std::string autoplay;
    bool help_scenario = false;
    bool verbose = false;
    bool version = false;
    std::vector<std::string> settings;
};

// Returns the exit code so that a failed check in main can print its reason and leave in one
// statement.
int fail(const std::string& message) {
    std::cerr << "waveshooter: " << message << "\n";
    return usage_error;
}

// The introduction is fixed text, while the command list comes from the registry, so the commands
// must be registered before this is called.
void print_scenario_help(const sc::Registry& commands, std::ostream& out) {
    out << "Scenario scripts (--script FILE): one command per line. Blank lines and lines starting\n"
           "with # are skipped; a word may be double-quoted to hold spaces (\\\" and \\\\ inside).\n"
           "A first line \"#! seed N\" picks the random seed when --seed is not given.\n"
           "PATH is object names joined by / from a root object; */NAME/... starts at the first\n"
           "object called NAME anywhere, active or not; tag:T is the first active object tagged T\n"
           "and tag:T/a/b the object a/b below it (expectations check every one so tagged).\n"
           "A path that names no object is a script error.\n"
           "ARG and VALUE are an int when they read as one, a float when they have a decimal point,\n"
           "else a string (quoted: always a string).\n"
           "X Y points are pixels of the 1280 x 720 picture from its bottom left (as \"dump tree\"\n"
           "shows an interface element's position), or the path of an interface element for its\n"
           "centre; they go through the same input as the window's pointer (the mouse is finger 0).\n"
           "Positions, directions and scales are world values (+X right, +Y up, +Z forward).\n"
           "Frames are 1/60 s; seconds and time-outs count frames, never the wall clock (wait-real\n"
           "and the download waits are the exceptions).\n"
           "Exit codes: 0 every expectation held, 1 a step failed (\"line N: expected ..., got ...\"),\n"
           "2 a malformed script (\"line N: ...\", before any frame runs, or an unknown path).\n\n"
           "Commands:\n"
        << commands.help();
}

}  // namespace

// Works in stages: parse the options, answer the ones that only print, check all input, prepare
// the folders and the lock, build the runtime, then play in one of the modes. Up to the runtime a
// failed check returns at once; after it, control runs on to the shutdown and the report of
// unsaved progress at the end.
int main(int argc, char** argv) {
    // What the game prints keeps its place among the log lines on stderr, piped or not.
    std::cout << std::unitbuf;
    Options o;
    CLI::App cli{"Waveshooter: a first-person shooter against waves of enemy soldiers.", "waveshooter"};
    cli.footer(
        "With no options the game opens a window; where there is none it says so and plays a\n"
        "short while headless (as --headless alone does). Exit codes of --script: 0 passed,\n"
        "1 an expectation failed, 2 a malformed script or command line. Any run exits 2 when\n"
        "another game plays on the same data folder and 3 when it quits with progress that\n"
        "could not be saved.");
    cli.add_flag("--headless", o.headless, "Run without a window, in fixed frames of 1/60 s");
    // The returned pointers are kept for the options whose presence matters: `*script` is true
    // when the option was on the command line, which an empty string in Options could not tell.
    CLI::Option* script =
        cli.add_option("--script", o.script, "Follow the scenario script FILE (see --help-scenario)")->type_name("FILE");
    CLI::Option* data_dir = cli.add_option("--data-dir", o.data_dir,
                                           "Folder of the saved game (default $XDG_DATA_HOME/waveshooter "
                                           "or ~/.local/share/waveshooter)")
                                ->type_name("DIR");
    CLI::Option* content_dir =
        cli.add_option("--content-dir", o.content_dir,
                       "Folder of the game's content (default: ../share/waveshooter from the executable's folder)")
            ->type_name("DIR");
    CLI::Option* seed =
        cli.add_option("--seed", o.seed, "Seed of the random numbers, to replay a run (default: from the clock)")
            ->type_name("N");
    cli.add_flag("--debug-build", o.debug_build, "Behave as a debug build of the game");
    CLI::Option* autoplay =
        cli.add_option("--autoplay", o.autoplay, "Let the autoplay bot play N levels (1 to 10000)")->type_name("N");
    // Giving both is a parse error, so further down a compiled program and a level count above 0
    // never occur together.
    autoplay->excludes(script);
    cli.add_flag("--help-scenario", o.help_scenario, "Print the scenario commands and exit");
    cli.add_option("--setting", o.settings, "Override a service setting of content/settings.json (repeatable)")
        ->type_name("KEY=VALUE");
    cli.add_flag("--verbose", o.verbose,
                 "Show the game's log on stderr too (a window's play keeps it in $XDG_STATE_HOME/waveshooter/waveshooter.log)");
    cli.add_flag("--version", o.version, "Print the version and exit");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp derives from ParseError, so it has to be caught first; otherwise --help
        // would be reported as a mistake and exit with 2 instead of printing the help and exiting
        // with 0.
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "waveshooter: " << e.what() << "\nRun 'waveshooter --help' for the options.\n";
        return usage_error;
    }
    // Everything the engine reaches of the game by name, registered once.
    engine::Registrations parts;
    // Registration comes before the runtime exists because the scenario help, the script compiler
    // and the autoplay check below already need the registered parts; parts.install hands them to
    // the runtime later.
    game::register_game(parts);
    present::add_window_commands(parts);

    // Answered before any folder is looked at, so --version and --help-scenario work without the
    // game's content or a data folder.
    if (o.version) {
        std::cout << "waveshooter " << WS_VERSION << "\n";
        return 0;
    }
    if (o.help_scenario) {
        print_scenario_help(parts.commands(), std::cout);
        return 0;
    }

    // Everything that can be checked is checked before the game starts.
    std::optional<sc::Program> program;
    // `program` stays empty without --script, and the rest of main tests it to know whether a
    // script is to be run.
    if (*script) {
        std::string text, error;
        if (!sc::read_script(o.script, text, error)) return fail(error);
        std::vector<std::string> errors;
        program = sc::compile(text, parts.commands(), errors);
        if (!errors.empty()) {
            // Prints every error the compiler collected, each with the script's name, so that a
            // script can be corrected in one go.
            for (auto& e : errors) std::cerr << o.script << ": " << e << "\n";
            return usage_error;
        }
    }
    // 0 means that no autoplay was asked for; parse_levels accepts nothing below 1, so the two
    // cannot be confused.
    int levels = 0;
    if (*autoplay) {
        std::string error;
        if (!app::parse_levels(o.autoplay, levels, error)) return fail(error);
        // Checked here so that the autoplay branch further down can call the hook without testing
        // it again.
        if (!parts.autoplay()) return fail("--autoplay is not available yet: this build has no autoplay bot");
    }

    for (auto& assignment : o.settings) {
        // A trial run on a throwaway Settings: a malformed KEY=VALUE ends the launch before any
        // folder is prepared. The real settings get the same assignments once the parts are
        // installed.
        sdk::Settings probe;
        if (auto error = probe.apply_override(assignment); !error.empty()) return fail(error);
    }

    // The command line wins over the script's own seed, and the clock comes last: --seed 7 with a
    // script that says "#! seed 3" plays with 7. Only a clock seed gets a note, since it is the
    // only one the user could not know for a replay.
    std::uint64_t seed_value = 0;
    std::string seed_note;
    if (*seed) {
        std::string error;
        if (!app::parse_seed(o.seed, seed_value, error)) return fail(error);
    } else if (program && program->seed) {
        seed_value = *program->seed;
    } else {
        seed_value = app::clock_seed();
        seed_note = "waveshooter: seed " + std::to_string(seed_value) + " (replay with --seed " + std::to_string(seed_value) + ")";
    }

    // The content is checked before the data folder is touched: a wrong --content-dir writes
    // nothing anywhere.
    std::filesystem::path content_folder;
    {
        std::string error;
        // The pointer is null only when the option was not given, so an empty value reaches the
        // check and is refused instead of quietly choosing the default folder. --data-dir below
        // works the same way.
        if (!app::locate_content(*content_dir ? &o.content_dir : nullptr, content_folder, error)) return fail(error);
    }

    std::filesystem::path data_folder;
    {
        std::string error;
        if (!app::prepare_data_dir(*data_dir ? &o.data_dir : nullptr, data_folder, error)) return fail(error);
    }
    // One game per data folder, for the whole run; the system lets the lock go however the
    // game ends. A folder whose lock file cannot be made (a full disk) still plays.
    engine::DataFolderLock folder_lock;
    // The lock object is declared before the runtime and is therefore destroyed after it, so it is
    // still there while the runtime shuts down. Only a folder in use ends the launch, with exit
    // code 2.
    switch (folder_lock.acquire(data_folder)) {
        case engine::DataFolderLock::Outcome::held: break;
        case engine::DataFolderLock::Outcome::in_use: return fail(folder_lock.message());
        case engine::DataFolderLock::Outcome::unavailable: std::cerr << "waveshooter: " << folder_lock.message() << "\n"; break;
    }

    // A player's launch keeps the terminal quiet: the log goes to a file (shown with --verbose
    // too). Scripts, the bot and headless runs print as they always have.
    const bool player_launch = !o.headless && !program && levels == 0;
    std::filesystem::path log_file;
    if (player_launch) {
        if (std::string why; !app::prepare_log_file(log_file, why)) {
            std::cerr << "waveshooter: no log file: " << why << "; the log goes to stderr\n";
            // An empty path is the sign, in the lines that follow, that the log has no file and
            // must go to stderr.
            log_file.clear();
        }
    }
    // The note is shown once: here when there is no log file, otherwise through the runtime's log,
    // which does not exist yet at this point.
    if (!seed_note.empty() && !(player_launch && !log_file.empty())) std::cerr << seed_note << "\n";
    // The log is echoed unless a player's launch has its file and --verbose is absent. So a plain
    // launch is quiet, while --headless, --script, --autoplay or a failed log file all turn the
    // echo on.
    engine::Runtime rt{engine::RuntimeConfig{.data_dir = data_folder,
                                             .content_dir = content_folder,
                                             .seed = seed_value,
                                             .debug_build = o.debug_build,
                                             .log_echo = !player_launch || o.verbose || log_file.empty(),
                                             .log_file = log_file}};
    if (!seed_note.empty() && player_launch && !log_file.empty()) rt.log().write(seed_note);
    if (player_launch && !log_file.empty()) std::cout << "waveshooter " << WS_VERSION << ": the log is in " << log_file.string() << "\n";
    parts.install(rt);
    // The returned error is not looked at because each assignment has already passed the trial
    // above.
    for (auto& assignment : o.settings) sdk::settings().apply_override(assignment);

    int code = 0;
    try {
        if (!o.headless && !program && levels == 0) {
            // A plain launch plays in the window; without one (the reason is printed on one
            // line) it carries on headless.
            code = app::play_in_window(rt, present::window_config(rt.display()));
            if (code == app::kNoWindow) {
                // kNoWindow is a signal between functions, not an exit code for the user; the
                // fallback chosen below puts its own result in its place.
                code = 0;
                if (const sc::AutoplayHook& bot = parts.autoplay()) {
                    std::cout << "waveshooter: the autoplay bot plays one level headless\n";
                    code = bot(rt, 1);
                } else {
                    code = sc::run_preview(rt, preview_seconds, std::cout);
                }
            }
        } else if (program) {
            sc::Result result;
            // Starting from kNoWindow lets --headless skip the window and still enter the branch
            // below, the same one used when no window opens. This relies on scenario exit codes
            // staying within 0 to 2, since a 3 from the window run would make the script run a
            // second time.
            code = app::kNoWindow;
            if (!o.headless) code = app::run_script_in_window(rt, *program, result);
            if (code == app::kNoWindow) {
                if (!o.headless) std::cerr << "waveshooter: running the script headless\n";
                sc::Runner runner(rt, parts.commands());
                result = runner.run(*program);
                code = result.exit_code;
            }
            if (!result.ok()) std::cerr << o.script << ": " << result.message << "\n";
        } else if (levels > 0) {
            code = parts.autoplay()(rt, levels);
        } else {
            code = sc::run_preview(rt, preview_seconds, std::cout);
        }
    } catch (const std::exception& e) {
        // Does not return, so that the shutdown and the check for unsaved progress still happen
        // after an exception during play.
        std::cerr << "waveshooter: the game stopped with an exception: " << e.what() << "\n";
        code = 1;
    }
    // Comes before the count of unsaved changes, so that the count shows what is still unsaved
    // once the runtime has shut down.
    rt.shutdown();
    // Progress that could not be written is never lost in silence.
    if (const std::size_t unsaved = rt.prefs().unsaved_changes(); unsaved > 0) {
        std::cerr << "waveshooter: quitting with " << unsaved << (unsaved == 1 ? " change" : " changes")
                  << " that could not be saved to " << rt.prefs().file().string() << " ("
                  << rt.prefs().saving_problem() << ")\n";
        // Replaces only a success: a script that failed with 1 keeps that code even when progress
        // was lost as well.
        if (code == 0) code = unsaved_exit;
    }
    return code;
}
