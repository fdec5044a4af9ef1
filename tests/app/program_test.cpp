// The program as a user runs it: its exit codes, its messages and its refusals.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/persistent_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

Clock::time_point After(double seconds) {
    return Clock::now() +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// A running copy of the program with its stdout and stderr in one pipe, killed when dropped.
class Program {
public:
    // `withoutDisplay` clears DISPLAY and WAYLAND_DISPLAY for the child; `environment` adds
    // variables to its environment.
    Program(const std::vector<std::string>& args, bool withoutDisplay, bool silentAudio = true,
            const std::vector<std::pair<std::string, std::string>>& environment = {}) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], 1);
            ::dup2(fds[1], 2);
            if (withoutDisplay) {
                ::unsetenv("DISPLAY");
                ::unsetenv("WAYLAND_DISPLAY");
            } else {
                // A copy that may open a window loads Mesa, whose driver allocations cannot be
                // told from ours at exit: no leak check for it, as for the window tests.
                const char* asan = std::getenv("ASAN_OPTIONS");
                const std::string given = asan ? asan : "";
                const std::string options = given + (given.empty() ? "" : ":") + "detect_leaks=0";
                ::setenv("ASAN_OPTIONS", options.c_str(), 1);
            }
            if (silentAudio)
                ::setenv("NEXTBOT_ARENA_AUDIO", "silent", 1);
            else
                ::unsetenv("NEXTBOT_ARENA_AUDIO");
            // A message box would wait for a person; the test that wants one asks for it.
            ::setenv("NEXTBOT_ARENA_DIALOGS", "off", 1);
            for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
            std::vector<char*> argv{const_cast<char*>(NBA_PROGRAM)};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(NBA_PROGRAM, argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~Program() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }

    // Reads output until `fragment` has appeared or `seconds` have passed.
    bool WaitFor(const std::string& fragment, double seconds = 60.0) {
        const auto end = After(seconds);
        while (output_.find(fragment) == std::string::npos) {
            if (Clock::now() >= end || !ReadSome(end)) return false;
        }
        return true;
    }
    // The exit code once the program ends by itself (-1 if it does not within `seconds`).
    int Wait(double seconds = 120.0) {
        const auto end = After(seconds);
        while (ReadSome(end)) {
        }
        int status = 0;
        while (Clock::now() < end) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            ::usleep(10000);
        }
        return -1;
    }
    const std::string& output() const { return output_; }
    // Ctrl+C in the terminal that runs it.
    void Interrupt() { ::kill(pid_, SIGINT); }
    bool running() {
        int status = 0;
        return !exited_ && ::waitpid(pid_, &status, WNOHANG) == 0;
    }

private:
    // False at the end of the output or of the time.
    bool ReadSome(Clock::time_point end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) return false;
        pollfd p{out_, POLLIN, 0};
        if (::poll(&p, 1, int(left.count())) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n <= 0) return false;
        output_.append(buffer, size_t(n));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    bool exited_ = false;
    std::string output_;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = fs::temp_directory_path() /
                   ("nba-program-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dataDir_);
    }
    void TearDown() override { fs::remove_all(dataDir_); }
    std::vector<std::string> With(std::vector<std::string> args) const {
        args.insert(args.end(), {"--data-dir", dataDir_.string()});
        return args;
    }
    const fs::path& dataDir() const { return dataDir_; }

private:
    fs::path dataDir_;
};

struct UsageCase {
    std::vector<std::string> args;
    const char* message;  // on stderr, in one short line
};

// Every usage error exits 2 with a message of one line naming the problem; values that are not
// numbers, or beyond what the option can mean, are usage errors.
TEST_F(ProgramTest, UsageErrorsExitTwoWithAShortMessage) {
    const UsageCase cases[] = {
        {{"--dt", "nan"}, "--dt: 'nan'"},
        {{"--dt", "inf"}, "--dt: 'inf'"},
        {{"--dt", "1e400"}, "--dt: '1e400'"},
        {{"--dt", "0"}, "--dt: '0'"},
        {{"--dt", "-0.1"}, "--dt: '-0.1'"},
        // Values the engine would not run as given: 1e-50 becomes 0 (real time), and a frame
        // longer than its cap of a third of a second would be cut to it.
        {{"--dt", "1e-50"}, "--dt: '1e-50' is not a number of seconds from 0.0001 to 0.3333"},
        {{"--dt", "0.00009"}, "--dt: '0.00009'"},
        {{"--dt", "0.34"}, "--dt: '0.34'"},
        {{"--dt", "0.5"}, "--dt: '0.5'"},
        {{"--dt", "1"}, "--dt: '1'"},
        {{"--frames", "99999999999999999999"}, "--frames: '99999999999999999999'"},
        {{"--frames", "1000000000001"}, "--frames: '1000000000001'"},
        {{"--frames", "-5"}, "--frames: '-5'"},
        {{"--frames", "2.5"}, "--frames: '2.5'"},
        {{"--seed", "-1"}, "--seed: '-1'"},
        {{"--seed", "18446744073709551616"}, "--seed: '18446744073709551616'"},
        {{"--width", "5"}, "--width"},
        {{"--vsync", "maybe"}, "--vsync"},
        {{"--ads", "always"}, "--ads"},
        {{"--no-such-option"}, "--no-such-option"},
        {{"--scene", "nowhere"}, "unknown scene 'nowhere'"},
        {{"--report-every", "0"}, "--report-every: '0'"},
        {{"--screenshot", "shot.png"}, "--screenshot needs --frames"},
        {{"--screenshot", "shot.png", "--frames", "1", "--headless"}, "cannot be used with"},
        {{"--screenshot", "/no/such/folder/shot.png", "--frames", "1"}, "does not exist"},
        {{"--screenshot", "/", "--frames", "1"}, "is a folder"},
        {{"--autoplay", "bogus"},
         "unknown --autoplay script 'bogus'; the scripts are: match, nextbot, horde, sandbox, "
         "portals"},
        {{"--screenshot-dir", "pictures"}, "--screenshot-dir needs --autoplay"},
        {{"--gles", "--headless"}, "--gles chooses the window's OpenGL; it cannot be used with"},
    };
    for (const UsageCase& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        Program p(With(c.args), true);
        EXPECT_EQ(p.Wait(), 2) << p.output();
        EXPECT_NE(p.output().find(c.message), std::string::npos) << p.output();
        for (size_t start = 0, end; start < p.output().size(); start = end + 1) {
            end = p.output().find('\n', start);
            if (end == std::string::npos) end = p.output().size();
            EXPECT_LT(end - start, 160u) << "a long line: " << p.output().substr(start, 80);
        }
    }
}

// Each frame of --dt is run as given: the summary's game time is the frames times the step.
TEST_F(ProgramTest, EdgesOfTheRangesAreAcceptedAndRunAsGiven) {
    struct Case {
        const char* dt;
        const char* summary;
    };
    for (const Case& c : {Case{.dt = "0.3333333", .summary = "3 frames, 1.00 s game time"},
                          Case{.dt = "0.0001", .summary = "3 frames, 0.00 s game time"}}) {
        SCOPED_TRACE(c.dt);
        Program p(
            With({"--headless", "--frames", "3", "--dt", c.dt, "--seed", "18446744073709551615"}),
            true);
        EXPECT_EQ(p.Wait(), 0) << p.output();
        EXPECT_NE(p.output().find(c.summary), std::string::npos) << p.output();
    }
}

// An empty --data-dir would quietly fall back to the user's own data folder.
TEST_F(ProgramTest, AnEmptyDataFolderIsAUsageError) {
    const fs::path fallback = dataDir() / "the user's folder";
    Program p({"--headless", "--frames", "1", "--data-dir", ""}, true, true,
              {{"NEXTBOT_ARENA_DATA_DIR", fallback.string()}});
    EXPECT_EQ(p.Wait(), 2) << p.output();
    EXPECT_NE(p.output().find("--data-dir: the folder name is empty"), std::string::npos)
        << p.output();
    EXPECT_FALSE(fs::exists(fallback)) << "the fallback folder was used";
}

// A data folder that cannot be used fails the run with what is wrong with it, not with the
// message of a folder held by another copy.
TEST_F(ProgramTest, ADataFolderThatCannotBeUsedSaysWhatIsWrong) {
    struct Case {
        const char* name;
        const char* says;
    };
    std::ofstream(dataDir() / "a file") << "x";
    fs::create_symlink(dataDir() / "gone", dataDir() / "a dangling link");
    for (const Case& c : {Case{.name = "a file", .says = "is a file, not a folder"},
                          Case{.name = "a dangling link", .says = "which does not exist"}}) {
        SCOPED_TRACE(c.name);
        Program p({"--headless", "--frames", "1", "--data-dir", (dataDir() / c.name).string()},
                  true);
        EXPECT_EQ(p.Wait(), 1) << p.output();
        EXPECT_NE(p.output().find(c.says), std::string::npos) << p.output();
        EXPECT_EQ(p.output().find("quit it first"), std::string::npos) << p.output();
    }
}

TEST_F(ProgramTest, HelpShowsEveryDefaultTheScenesAndHowToQuit) {
    Program p({"--help"}, true);
    EXPECT_EQ(p.Wait(), 0);
    for (const char* fragment : {"--frames",
                                 "--dt",
                                 "--seed",
                                 "--data-dir",
                                 "--width",
                                 "--height",
                                 "--vsync",
                                 "--ads",
                                 "--screenshot",
                                 "(default: 1280)",
                                 "(default: 720)",
                                 "(default: quick)",
                                 "default: the time at start",
                                 "Scenes: MainMenu (0)",
                                 "Town (1)",
                                 "arena (101)",
                                 "Demo (103)",
                                 "--autoplay",
                                 "match:",
                                 "nextbot:",
                                 "sandbox:",
                                 "portals:",
                                 "--screenshot-dir",
                                 "--touch",
                                 "--phone",
                                 "2400 x 1080",
                                 "--gles",
                                 "NEXTBOT_ARENA_AUDIO",
                                 "NEXTBOT_ARENA_DATA_DIR",
                                 "Ctrl+C",
                                 "close it to quit"})
        EXPECT_NE(p.output().find(fragment), std::string::npos) << fragment;
    // Each option's line says its default.
    for (size_t at = p.output().find("\n  --"); at != std::string::npos;
         at = p.output().find("\n  --", at + 1)) {
        const size_t next = p.output().find("\n  -", at + 1);
        const std::string entry = p.output().substr(at, next - at);
        EXPECT_NE(entry.find("default"), std::string::npos) << entry;
    }
}

TEST_F(ProgramTest, AHeadlessRunWithoutADisplaySaysHowToStopIt) {
    Program p(With({"--dt", "0.02"}), true);
    EXPECT_TRUE(p.WaitFor("Ctrl+C")) << p.output();
}

// Ctrl+C is how such a run ends: it still ends with its one-line summary, and exits normally.
TEST_F(ProgramTest, CtrlCEndsAHeadlessRunWithItsSummary) {
    Program p(With({"--headless", "--dt", "0.02"}), true);
    ASSERT_TRUE(p.WaitFor("Loaded scene")) << p.output();
    p.Interrupt();
    EXPECT_EQ(p.Wait(), 0) << p.output();
    EXPECT_NE(p.output().find("nextbot-arena: "), std::string::npos) << p.output();
    EXPECT_NE(p.output().find(" objects alive"), std::string::npos) << p.output();
}

TEST_F(ProgramTest, ASecondCopyOnTheSameDataFolderIsRefused) {
    Program first(With({"--headless", "--dt", "0.02"}), true);
    ASSERT_TRUE(first.WaitFor("Loaded scene")) << first.output();
    Program second(With({"--headless", "--frames", "1"}), true);
    EXPECT_EQ(second.Wait(), 1) << second.output();
    EXPECT_NE(second.output().find("another copy of the program"), std::string::npos)
        << second.output();
    // Another folder is free.
    const fs::path other = dataDir() / "other";
    Program third({"--headless", "--frames", "1", "--data-dir", other.string()}, true);
    EXPECT_EQ(third.Wait(), 0) << third.output();
}

// Started from a desktop, with no terminal to read, a refused start still says why: in a message
// box that waits for the person.
TEST_F(ProgramTest, ARefusedStartOnADesktopShowsTheReasonInAMessageBox) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY for the box (scripts/with-display)";
    Program first(With({"--headless", "--dt", "0.02"}), true);
    ASSERT_TRUE(first.WaitFor("Loaded scene")) << first.output();
    Program second(With({"--frames", "1"}), false, true, {{"NEXTBOT_ARENA_DIALOGS", "on"}});
    ASSERT_TRUE(second.WaitFor("shown in a message box too")) << second.output();
    EXPECT_NE(second.output().find("another copy of the program"), std::string::npos)
        << second.output();
    if (second.WaitFor("No message box could be shown", 1.0)) FAIL() << second.output();
    EXPECT_TRUE(second.running()) << "the box did not wait: " << second.output();
    if (std::system("command -v xwininfo >/dev/null 2>&1") == 0) {
        EXPECT_EQ(std::system("xwininfo -root -tree | grep -q 'Nextbot Arena cannot start'"), 0)
            << "no window of that title on the display";
    }
}

TEST_F(ProgramTest, ASoakRunReportsObjectsAndMemoryAtIntervals) {
    Program p(With({"--headless", "--frames", "10", "--dt", "0.02", "--report-every", "4"}), true);
    EXPECT_EQ(p.Wait(), 0) << p.output();
    for (const char* line : {"report: frame 4,", "report: frame 8,", "report: frame 10,"})
        EXPECT_NE(p.output().find(line), std::string::npos) << p.output();
    EXPECT_NE(p.output().find("objects"), std::string::npos);
    EXPECT_NE(p.output().find("MiB resident"), std::string::npos);
    EXPECT_NE(p.output().find("10 frames"), std::string::npos) << "the summary counts them all";
}

// Looking for a sound card where there is none says so in one line, without the sound
// libraries' own screenful of errors.
TEST_F(ProgramTest, TheSoundProbeIsQuiet) {
    Program p(With({"--headless", "--frames", "30", "--dt", "0.02", "--scene", "arena"}), true,
              /*silentAudio=*/false);
    EXPECT_EQ(p.Wait(), 0) << p.output();
    EXPECT_EQ(p.output().find("ALSA lib"), std::string::npos) << p.output();
    EXPECT_EQ(p.output().find("AL lib"), std::string::npos) << p.output();
    size_t audioLines = 0;
    for (size_t at = p.output().find("Audio:"); at != std::string::npos;
         at = p.output().find("Audio:", at + 1))
        ++audioLines;
    EXPECT_LE(audioLines, 1u) << p.output();
}

// A screenshot that cannot be made is a failed run, not a success with an error in the log.
TEST_F(ProgramTest, AScreenshotWithoutAWindowFails) {
    Program p(With({"--frames", "1", "--screenshot", (dataDir() / "shot.png").string()}), true);
    EXPECT_EQ(p.Wait(), 1) << p.output();
    EXPECT_FALSE(fs::exists(dataDir() / "shot.png"));
}

// The bot plays from the menu through a whole match in each mode (the tutorial first, on a new
// data folder) and passes only when the settlement it saw pays the kills.
TEST_F(ProgramTest, AutoplayPlaysWholeMatchesHeadlessAndTheirSettlementsMatch) {
    struct Case {
        const char* script;
        const char* summary;
    };
    for (const Case c : {Case{"match", "autoplay match: passed, mode Hunman, kills "},
                         Case{"nextbot", "autoplay nextbot: passed, mode Nextbots, kills "}}) {
        SCOPED_TRACE(c.script);
        const fs::path folder = dataDir() / c.script;
        Program p({"--autoplay", c.script, "--headless", "--dt", "0.02", "--seed", "5",
                   "--data-dir", folder.string()},
                  true);
        EXPECT_EQ(p.Wait(600.0), 0) << p.output();
        const size_t at = p.output().find(c.summary);
        ASSERT_NE(at, std::string::npos) << p.output();
        // The stages it went through, in order.
        size_t from = 0;
        for (const char* stage : {"'loading'", "'tutorial'", "'tutorial end'", "'menu'",
                                  "'loading'", "'countdown'", "'match'", "'end'", "'menu again'"}) {
            from = p.output().find(std::string("Autoplay: stage ") + stage, from);
            ASSERT_NE(from, std::string::npos) << stage << "\n" << p.output();
        }
        EXPECT_EQ(engine::PersistentStore(folder / "prefs.json").GetInt("Tutorial"), 1);
    }
}

// A settlement that cannot reach the disk (here the data folder is taken away during the match
// and a file stands in its place) fails the run with exit code 1, and the end panel tells the
// player; the bot does not say "passed" over coins that were not saved.
TEST_F(ProgramTest, AutoplayFailsWhenItsSettlementIsNotSaved) {
    const fs::path folder = dataDir() / "data";
    Program p({"--autoplay", "match", "--headless", "--dt", "0.02", "--seed", "5", "--data-dir",
               folder.string()},
              true);
    ASSERT_TRUE(p.WaitFor("Autoplay: stage 'match'", 300.0)) << p.output();
    fs::rename(folder, dataDir() / "moved");
    std::ofstream(folder) << "not a folder";
    EXPECT_EQ(p.Wait(600.0), 1) << p.output();
    EXPECT_NE(p.output().find("autoplay match: FAILED"), std::string::npos) << p.output();
    EXPECT_NE(p.output().find("the settlement did not reach the disk (the end panel says so)"),
              std::string::npos)
        << p.output();
}

// Every script passes twice in a row on one data folder, as a player's folder is used run after
// run, and with the player's look changed (inverted, and 2.5 times as fast): the bot turns its
// finger as those settings need, and a match without a kill does not pass. The sandbox runs at
// each step size the program is run with.
struct TwiceCase {
    const char* script;
    const char* dt;
    bool kills;  // the summary must count kills
};

class AutoplayTwice : public ProgramTest, public ::testing::WithParamInterface<TwiceCase> {};

TEST_P(AutoplayTwice, PassesTwiceInARowOnOneFolderWithTheLookSettingsChanged) {
    const TwiceCase& c = GetParam();
    std::ofstream(dataDir() / "settings.json") << R"({"invertY": true, "mouseSensitivity": 2.5})";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Program p(With({"--autoplay", c.script, "--headless", "--dt", c.dt, "--seed",
                        std::to_string(run)}),
                  true);
        EXPECT_EQ(p.Wait(600.0), 0) << p.output();
        const std::string passed = std::string("autoplay ") + c.script + ": passed";
        const size_t at = p.output().find(passed);
        ASSERT_NE(at, std::string::npos) << p.output();
        if (c.kills) {
            const size_t kills = p.output().find(", kills ", at);
            ASSERT_NE(kills, std::string::npos) << p.output().substr(at, 200);
            EXPECT_GT(std::atoi(p.output().c_str() + kills + 8), 0) << p.output().substr(at, 200);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, AutoplayTwice,
    ::testing::Values(TwiceCase{.script = "match", .dt = "0.02", .kills = true},
                      TwiceCase{.script = "nextbot", .dt = "0.02", .kills = true},
                      TwiceCase{.script = "sandbox", .dt = "0.02", .kills = false},
                      TwiceCase{.script = "sandbox", .dt = "0.0166667", .kills = false},
                      TwiceCase{.script = "sandbox", .dt = "0.01", .kills = false},
                      TwiceCase{.script = "portals", .dt = "0.02", .kills = false},
                      TwiceCase{.script = "horde", .dt = "0.02", .kills = true}),
    [](const ::testing::TestParamInfo<TwiceCase>& param) {
        std::string name = std::string(param.param.script) + "_" + param.param.dt;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// By touch alone, as on a phone: keys and the mouse are off for the game, and the script passes
// only when nothing it needed came from them (the bot checks that and says so).
void PlaysByTouchAlone(const fs::path& folder, const std::string& script,
                       const std::string& summaryStart) {
    Program p({"--autoplay", script, "--touch", "--headless", "--dt", "0.02", "--seed", "5",
               "--data-dir", folder.string()},
              true);
    EXPECT_EQ(p.Wait(600.0), 0) << p.output();
    EXPECT_NE(p.output().find("Touch-only play"), std::string::npos) << p.output();
    const size_t at = p.output().find(summaryStart);
    ASSERT_NE(at, std::string::npos) << p.output();
    const std::string summary = p.output().substr(at, p.output().find('\n', at) - at);
    EXPECT_NE(summary.find(", input touches only"), std::string::npos) << summary;
    // The timed maps are paused and resumed with the corner's button.
    if (script == "match" || script == "nextbot") {
        EXPECT_NE(p.output().find("Autoplay: stage 'paused'"), std::string::npos) << p.output();
    }
}

TEST_F(ProgramTest, AutoplayPlaysTheMatchByTouchAlone) {
    PlaysByTouchAlone(dataDir(), "match", "autoplay match: passed, mode Hunman, kills ");
}

TEST_F(ProgramTest, AutoplayPlaysTheNextbotMatchByTouchAlone) {
    PlaysByTouchAlone(dataDir(), "nextbot", "autoplay nextbot: passed, mode Nextbots, kills ");
}

// The horde from the menu, by touch on a new folder (the tutorial first), then with the mouse
// on the same folder: each run ends with its kills settled and the map's best on the disk.
TEST_F(ProgramTest, AutoplayPlaysTheHordeByTouchAndAgainOnTheUsedFolder) {
    PlaysByTouchAlone(dataDir(), "horde", "autoplay horde: passed, wave ");
    Program again({"--autoplay", "horde", "--headless", "--dt", "0.02", "--seed", "6", "--data-dir",
                   dataDir().string()},
                  true);
    EXPECT_EQ(again.Wait(600.0), 0) << again.output();
    EXPECT_NE(again.output().find("autoplay horde: passed, wave "), std::string::npos)
        << again.output();
    EXPECT_EQ(again.output().find("Autoplay: stage 'tutorial'"), std::string::npos);
    std::ifstream profile(dataDir() / "profile.json");
    const std::string text{std::istreambuf_iterator<char>(profile),
                           std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("\"hordeBest\""), std::string::npos) << text;
}

TEST_F(ProgramTest, AutoplayPlaysTheSandboxByTouchAlone) {
    PlaysByTouchAlone(dataDir(), "sandbox", "autoplay sandbox: passed, tutorial finished");
}

TEST_F(ProgramTest, AutoplayPlaysThePortalMapsByTouchAlone) {
    PlaysByTouchAlone(dataDir(), "portals", "autoplay portals: passed");
}

// The bot plays the sandbox from the menu on a new data folder (its tutorial first) and passes
// only when it saw each step happen: the spawns, the fight, the box carried with the gun and its
// beam, 20 m in the car with a turn to the right on the way, and nothing left after the clean-up.
TEST_F(ProgramTest, AutoplayPlaysTheSandboxHeadlessAndSeesEachStepHappen) {
    const fs::path folder = dataDir() / "sandbox";
    Program p({"--autoplay", "sandbox", "--headless", "--dt", "0.02", "--seed", "5", "--data-dir",
               folder.string()},
              true);
    EXPECT_EQ(p.Wait(600.0), 0) << p.output();
    const size_t at = p.output().find(
        "autoplay sandbox: passed, tutorial finished, spawned 2 nextbots 2 allies, fight 4 "
        "fighting, nextbots 2 -> 0");
    ASSERT_NE(at, std::string::npos) << p.output();
    const std::string summary = p.output().substr(at, p.output().find('\n', at) - at);
    for (const char* fragment :
         {"with the beam", "car driven 2", "deg right", "lists empty, car parked"})
        EXPECT_NE(summary.find(fragment), std::string::npos) << summary;
    size_t from = 0;
    for (const char* stage :
         {"'menu'", "'loading'", "'sandbox'", "'tutorial'", "'spawned'", "'fight'", "'carrying'",
          "'snapping'", "'driving'", "'cleaned'", "'menu again'"}) {
        from = p.output().find(std::string("Autoplay: stage ") + stage, from);
        ASSERT_NE(from, std::string::npos) << stage << "\n" << p.output();
    }
    EXPECT_EQ(engine::PersistentStore(folder / "prefs.json").GetInt("Tutorial"), 1);
}

// The bot goes from the menu into the portal lab, shoots both portals, flies through them and
// throws a box through, takes the teleporter to the worlds, crosses the doorway between the skies
// and goes back to the menu; it passes only when each of these showed what a player would see.
TEST_F(ProgramTest, AutoplayPlaysThePortalMapsHeadless) {
    Program p(With({"--autoplay", "portals", "--headless", "--dt", "0.02", "--seed", "5"}), true);
    EXPECT_EQ(p.Wait(300.0), 0) << p.output();
    ASSERT_NE(p.output().find("autoplay portals: passed"), std::string::npos) << p.output();
    EXPECT_NE(p.output().find("loading screen 天空之门, sky Day Sky -> Dusk Sky"),
              std::string::npos)
        << p.output();
    size_t from = 0;
    for (const char* stage : {"'menu'", "'loading'", "'lab'", "'portals'", "'through'", "'box'",
                              "'teleporter'", "'worlds'", "'doorway'", "'menu again'"}) {
        from = p.output().find(std::string("Autoplay: stage ") + stage, from);
        ASSERT_NE(from, std::string::npos) << stage << "\n" << p.output();
    }
}

// SDL fell back to its 'offscreen' driver: a busy X server refused this start (see
// WindowHost::Open), so the run says nothing about GL contexts.
bool SdlMissedTheDisplay(const Program& p) {
    return p.output().find("only the 'offscreen' video driver") != std::string::npos;
}

// --gles asks for ES and nothing else: where no ES window can be had the run fails with the
// reason (no fallback to desktop GL or headless, which would pass without drawing on ES).
TEST_F(ProgramTest, GlesWithoutAnEsWindowFailsWithTheReason) {
    Program headless(With({"--gles", "--frames", "1"}), true);
    EXPECT_EQ(headless.Wait(), 1) << headless.output();
    EXPECT_NE(headless.output().find("--gles: no OpenGL ES 3.0 window could be opened"),
              std::string::npos)
        << headless.output();
    EXPECT_NE(headless.output().find("no display found"), std::string::npos) << headless.output();

    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no DISPLAY for the ES context (scripts/with-display)";
    // Mesa held to ES 2.0 refuses the 3.0 context.
    Program refused(With({"--gles", "--frames", "1"}), false, true,
                    {{"MESA_GLES_VERSION_OVERRIDE", "2.0"}});
    const int refusedExit = refused.Wait();
    if (SdlMissedTheDisplay(refused)) GTEST_SKIP() << refused.output();
    EXPECT_EQ(refusedExit, 1) << refused.output();
    EXPECT_NE(refused.output().find("cannot make an OpenGL ES 3.0 context"), std::string::npos)
        << refused.output();
    EXPECT_NE(refused.output().find("--gles: no OpenGL ES 3.0 window could be opened"),
              std::string::npos)
        << refused.output();
    // Without --gles a refused desktop context is reported as before and the run goes on
    // headless.
    Program desktop(With({"--frames", "1"}), false, true, {{"MESA_GL_VERSION_OVERRIDE", "3.0"}});
    const int desktopExit = desktop.Wait();
    if (SdlMissedTheDisplay(desktop)) GTEST_SKIP() << desktop.output();
    EXPECT_EQ(desktopExit, 0) << desktop.output();
    EXPECT_NE(desktop.output().find("cannot make an OpenGL 3.3 core context"), std::string::npos)
        << desktop.output();
    EXPECT_NE(desktop.output().find("running headless"), std::string::npos) << desktop.output();
}

// With a display, --gles runs on an ES context and says so.
TEST_F(ProgramTest, GlesRunsOnAnEsContextAndLogsIt) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no DISPLAY for the ES context (scripts/with-display)";
    const fs::path shot = dataDir() / "es.png";
    Program p(With({"--gles", "--frames", "3", "--dt", "0.02", "--screenshot", shot.string()}),
              false);
    const int exitCode = p.Wait();
    if (SdlMissedTheDisplay(p)) GTEST_SKIP() << p.output();
    EXPECT_EQ(exitCode, 0) << p.output();
    EXPECT_NE(p.output().find("OpenGL ES 3.0 profile: OpenGL ES 3."), std::string::npos)
        << p.output();
    EXPECT_NE(p.output().find("shaders '#version 300 es'"), std::string::npos) << p.output();
    EXPECT_EQ(p.output().find("OpenGL error"), std::string::npos) << p.output();
    EXPECT_TRUE(fs::exists(shot));
}

// --phone opens a landscape phone's 2400 x 1080 window played by touch; --width and --height
// still choose the size.
TEST_F(ProgramTest, PhoneOpensALandscapePhoneWindowPlayedByTouch) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY for the window (scripts/with-display)";
    struct Case {
        std::vector<std::string> size;
        const char* written;
    };
    for (const Case& c : {Case{{}, "(2400 x 1080)"},
                          Case{{"--width", "1200", "--height", "540"}, "(1200 x 540)"}}) {
        SCOPED_TRACE(c.written);
        const fs::path shot = dataDir() / "phone.png";
        std::vector<std::string> args{"--phone", "--frames",     "3",          "--dt",
                                      "0.02",    "--screenshot", shot.string()};
        args.insert(args.end(), c.size.begin(), c.size.end());
        Program p(With(args), false);
        const int exitCode = p.Wait();
        if (SdlMissedTheDisplay(p)) GTEST_SKIP() << p.output();
        EXPECT_EQ(exitCode, 0) << p.output();
        EXPECT_NE(p.output().find("Touch-only play"), std::string::npos) << p.output();
        EXPECT_NE(p.output().find(std::string("Screenshot written to '") + shot.string() + "' " +
                                  c.written),
                  std::string::npos)
            << p.output();
    }
}

}  // namespace
