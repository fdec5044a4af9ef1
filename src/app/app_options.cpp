/*
 * Turns the command line into AppOptions, or into an exit code when the program should stop. CLI11
 * fills the plain options directly, while the frame count, frame time, seed and report interval
 * arrive as text and are converted afterwards by the strict readers here. Next come the rules
 * between options: values that one option implies for another, then combinations that are refused.
 * Each refusal goes through one lambda that prints to stderr and returns kUsageExit; the caller's
 * options may be partly filled by then.
 */
#include "app/app_options.h"

#include <CLI/CLI.hpp>

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include <cstdlib>
#include <limits>
#include "autoplay/autoplay_scripts.h"

namespace app {

namespace {

// A value as the user typed it, short enough for one line.
std::string Quoted(const std::string& text) {
    // A text of 40 bytes is shown whole; one of 41 is cut to 40 and gets three dots inside the
    // quotes.
    return "'" + (text.size() > 40 ? text.substr(0, 40) + "..." : text) + "'";
}

// Whole numbers in [low, high] only: no sign where none may be, no fraction, no exponent.
template <class T>
std::optional<T> WholeNumber(const std::string& text, T low, T high) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be the end of the
    // text: "1.5" and "1e3" both stop after the 1 and are refused. A number too large for T comes
    // back as an error, not as a wrapped value.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    if (value < low || value > high) return {};
    return value;
}

// Seconds in [kMinDt, kMaxDt], compared as the engine holds them (single precision): not a
// number, infinity and anything beyond are refused.
std::optional<float> Seconds(const std::string& text) {
    if (text.empty()) return {};
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan" and returns infinity for a number too large for a double,
    // hence the finite check; the end check refuses trailing text such as "0.02s".
    if (*end != '\0' || !std::isfinite(value)) return {};
    const float seconds = float(value);
    // The comparison comes after the narrowing: with 1/3 in single precision as the limit,
    // 0.33333335 rounds onto it and is accepted.
    if (!(seconds >= kMinDt && seconds <= kMaxDt)) return {};
    return seconds;
}

// The range of --dt as the help and the messages say it.
std::string DtRange() {
    // The upper end is printed rounded, 0.3333 for 1/3, while Seconds compares with the full
    // value.
    return fmt::format("from {} to {:.4f} (1/3, the longest frame the engine runs as given)",
                       kMinDt, kMaxDt);
}

// Reads a whole-number option that was given into `out`; the usage message when it is not one
// in [low, high] (`range` says that range to the user).
template <class T>
std::optional<std::string> ReadWhole(const char* option, const std::string& text, T low, T high,
                                     const std::string& range, T& out) {
    // Empty text stands for an option left out: no error, and `out` keeps its default, so the
    // frame count stays -1 and the run goes on until quit.
    if (text.empty()) return std::nullopt;
    const auto n = WholeNumber<T>(text, low, high);
    // `out` is untouched on an error. For --frames abc the message reads: --frames: 'abc' is not a
    // whole number from 0 to 1000000000000.
    if (!n) return fmt::format("{}: {} is not a whole number from {}", option, Quoted(text), range);
    out = *n;
    return std::nullopt;
}

// Name first, index in brackets, separated by commas; --scene takes either of the two.
std::string SceneList(const std::vector<std::pair<int, std::string>>& scenes) {
    std::string out;
    for (const auto& [index, name] : scenes)
        out += fmt::format("{}{} ({})", out.empty() ? "" : ", ", name, index);
    return out.empty() ? "none registered" : out;
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o,
                                const std::vector<std::pair<int, std::string>>& scenes) {
    CLI::App cli{"Nextbot Arena: a first-person action game. Fight the nextbots, or be one.",
                 "nextbot-arena"};
    cli.footer(fmt::format(
        "Scenes: {}.\n"
        "With a display the game opens a window; close it to quit. Without a display, or with\n"
        "--headless, it runs without a window until --frames N have run or Ctrl+C, and ends\n"
        "with a one-line summary.\n"
        "Environment: NEXTBOT_ARENA_DATA_DIR names the data folder; NEXTBOT_ARENA_AUDIO=silent\n"
        "keeps the game quiet (or names an OpenAL output).\n"
        "Exit codes: 0 done, 1 the run failed (a screenshot, the data folder, what the autoplay\n"
        "bot saw, no ES window for --gles, a recording not written, a replay refused or whose\n"
        "state differs from its recording), 2 usage error.",
        SceneList(scenes)));
    // The parser holds references to these strings, so they must live until cli.parse has run.
    // They stay empty when the option is not given, which the readers below rely on.
    std::string frames, dt, seed;
    cli.add_flag("--headless", o.headless,
                 "Run without a window even when a display exists (default: off)");
    cli.add_option(
           "--frames", frames,
           fmt::format("Stop after N frames, 0 to {} (default: run until quit)", kMaxFrames))
        ->type_name("N");
    cli.add_option("--dt", dt, "Fixed seconds per frame, " + DtRange() + " (default: real time)")
        ->type_name("SECONDS");
    cli.add_option("--seed", seed,
                   "Seed of the random generator, 0 to 2^64-1 (default: the time at start)")
        ->type_name("S");
    // Taken as typed: a name or index that matches no scene is found only by ResolveScene, once
    // the world exists.
    cli.add_option("--scene", o.scene, "First scene, by name or build index (default: 0)")
        ->type_name("NAME|INDEX");
    cli.add_option("--data-dir", o.dataDir,
                   "Folder for saved settings and profile (default: $NEXTBOT_ARENA_DATA_DIR, "
                   "else $XDG_DATA_HOME/nextbot-arena or ~/.local/share/nextbot-arena)")
        ->type_name("DIR");
    cli.add_flag("--fullscreen", o.fullscreen,
                 "Fill the screen, borderless at the desktop's size (default: off)");
    // Starts as "on" so that leaving the option out gives the default described in the help.
    std::string vsync = "on";
    cli.add_option("--vsync", vsync, "Wait for the display's refresh: on or off (default: on)")
        ->check(CLI::IsMember({"on", "off"}));

    cli.add_flag("--gles", o.gles,
                 "Draw through an OpenGL ES 3.0 context, as on a phone, instead of desktop "
                 "OpenGL 3.3; the program stops with an error when none can be made (default: "
                 "off)");
    // The validator's own description is emptied because the option's text already states the
    // range.
    cli.add_option("--width", o.width, "Window width, 64 to 16384 (default: 1280)")
        ->check(CLI::Range(64, 16384).description(""))
        ->type_name("W");
    cli.add_option("--height", o.height, "Window height, 64 to 16384 (default: 720)")
        ->check(CLI::Range(64, 16384).description(""))
        ->type_name("H");
    cli.add_flag("--touch", o.touch,
                 "Touch-only play, as on a phone: the cursor is hidden, keys and the mouse do "
                 "not reach the game, the mouse's left button and its drags are one finger on "
                 "the on-screen controls; F3, F11 and F12 stay the window's (default: off)");
    cli.add_flag("--phone", o.phone,
                 fmt::format("--touch in a landscape phone's {} x {} window (20:9); --width and "
                             "--height still override (default: off)",
                             kPhoneWidth, kPhoneHeight));
    cli.add_option("--screenshot", o.screenshot,
                   "Write the last frame to this PNG file and quit; needs --frames and a window "
                   "(default: none)")
        ->type_name("FILE");
    std::string reportEvery;
    cli.add_option("--report-every", reportEvery,
                   "Headless: print the live objects and the memory in use every N frames, for "
                   "soak runs (default: never)")
        ->type_name("N");
    // Must come before the list below is built and before FindAutoplayScript is asked about the
    // given name.
    autoplay::RegisterAutoplayScripts();
    std::string scripts;
    for (const auto& script : autoplay::AutoplayScripts()) {
        scripts += "\n    " + script.name + ": " + script.description;
    }
    // The pointer is kept so that the check after the parse can tell whether the option was given.
    auto* autoplayOption = cli.add_option(
        "--autoplay", o.autoplay,
        "Let a bot play through the on-screen controls, from the menu; prints a summary and exits "
        "0 when what it saw was right; ads answer grant unless --ads says otherwise (default: "
        "none, a person plays). Scripts:" +
            scripts);
    autoplayOption->option_text("NAME");
    cli.add_option("--screenshot-dir", o.screenshotDir,
                   "With --autoplay in a window: save a picture at each stage in this folder "
                   "(default: none)")
        ->option_text("DIR");
    cli.add_option("--record", o.record,
                   "Write the run into this file: the seed, the first scene, the options and data "
                   "files that change play, every input event with its frame and the world's "
                   "state every second of game time (default: none)")
        ->type_name("FILE");
    cli.add_option("--replay", o.replay,
                   "Play a recorded run back headless, without live input, from its own start "
                   "(its data files in a folder of its own); exits 1 at the first state that "
                   "differs from the recording, or when the file is cut short, changed or of "
                   "another version (default: none)")
        ->type_name("FILE");
    // Adds the game services' options, --ads and --fresh-profile among them. They must be
    // registered before the checks below, because get_option throws for a name it does not know.
    AddGameStartOptions(cli, o.game);
    const auto usage = [](const std::string& message) {
        std::fprintf(stderr, "nextbot-arena: %s\nRun with --help for every option.\n",
                     message.c_str());
        return kUsageExit;
    };
    // A request for help is itself a kind of ParseError in CLI11, so it must be caught first;
    // otherwise --help would end as a usage error instead of printing the help and returning 0.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        return usage(e.what());
    }
    // The member check let only "on" and "off" through, so whatever is not "on" here is "off".
    o.vsync = vsync == "on";
    // The parser's count tells a typed size from a default one, even if the user typed the default
    // itself: --phone --width 1000 gives 1000 x 1080, and --phone --width 1280 keeps 1280.
    if (o.phone) {
        o.touch = true;
        if (cli.get_option("--width")->count() == 0) o.width = kPhoneWidth;
        if (cli.get_option("--height")->count() == 0) o.height = kPhoneHeight;
    }
    // An unknown name has to stop here: StartBot later dereferences the script it looks up without
    // checking it.
    if (autoplayOption->count() && !autoplay::FindAutoplayScript(o.autoplay)) {
        return usage("unknown --autoplay script " + Quoted(o.autoplay) +
                     "; the scripts are: " + autoplay::AutoplayScriptNames());
    }
    // Nobody answers the ads' cards in a bot's run unless asked to.
    if (!o.autoplay.empty() && cli.get_option("--ads")->count() == 0) o.game.ads = "grant";
    // An empty name would quietly fall back to the user's own data folder.
    if (o.dataDir && o.dataDir->empty())
        return usage("--data-dir: the folder name is empty; give a folder");
    if (o.screenshotDir && o.autoplay.empty()) {
        return usage("--screenshot-dir needs --autoplay NAME");
    }
    // The range words handed to ReadWhole are separate from its numeric limits, so a changed limit
    // needs its words changed too.
    const std::string upToMaxFrames = fmt::format("to {}", kMaxFrames);
    if (auto e =
            ReadWhole<int64_t>("--frames", frames, 0, kMaxFrames, "0 " + upToMaxFrames, o.frames))
        return usage(*e);
    // Left out, the frame time stays 0, which stands for real time; a typed 0 is not taken as a
    // way to ask for that.
    if (!dt.empty()) {
        const auto seconds = Seconds(dt);
        if (!seconds)
            return usage("--dt: " + Quoted(dt) + " is not a number of seconds " + DtRange());
        o.dt = *seconds;
    }
    if (auto e = ReadWhole<uint64_t>("--seed", seed, 0, std::numeric_limits<uint64_t>::max(),
                                     "0 to 2^64-1", o.seed))
        return usage(*e);
    // Zero is a valid seed, so the value alone cannot tell whether one was given; without this
    // flag main seeds from the clock.
    o.seedGiven = !seed.empty();
    // The lowest interval is 1 because 0, the default, already means no reports.
    if (auto e = ReadWhole<int64_t>("--report-every", reportEvery, 1, kMaxFrames,
                                    "1 " + upToMaxFrames, o.reportEvery))
        return usage(*e);
    // Asking the parser's count refuses an option even when it repeats a default, as --scene 0
    // does. Each name in the list must stay registered, since get_option throws for an unknown
    // one.
    if (o.replay) {
        // A replay starts as its recording did; nothing on the command line may change that.
        for (const char* other :
             {"--record", "--autoplay", "--seed", "--scene", "--dt", "--frames", "--data-dir",
              "--ads", "--fresh-profile", "--touch", "--phone", "--screenshot", "--gles"})
            if (cli.get_option(other)->count())
                return usage(
                    fmt::format("--replay plays the recorded run as it was; {} cannot "
                                "be given with it",
                                other));
    }
    // A negative count means running until quit, which has no known last frame to save.
    if (o.screenshot && o.frames < 0) return usage("--screenshot needs --frames N");
    if (o.screenshot && o.headless)
        return usage("--screenshot needs a window; it cannot be used with --headless");
    // Only the explicit flag can be judged here. When the display turns out to be missing, Play
    // ends the run with code 1 for both --gles and --screenshot.
    if (o.gles && o.headless)
        return usage("--gles chooses the window's OpenGL; it cannot be used with --headless");
    return std::nullopt;
}

}  // namespace app
