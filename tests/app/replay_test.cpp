// --record and --replay as a user runs them: every autoplay run replays to the same state, a
// run recorded in a window replays headless, and a file that is not the one recorded is refused.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The program with `args`, quiet and without message boxes, to its end.
// `mayOpenAWindow`: the copy loads Mesa, whose driver allocations cannot be told from ours at
// exit, so it runs without the leak check, as the window tests do.
Outcome RunProgram(const std::vector<std::string>& args, bool mayOpenAWindow = false) {
    std::string command = "NEXTBOT_ARENA_AUDIO=silent NEXTBOT_ARENA_DIALOGS=off ";
    if (mayOpenAWindow) {
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string given = asan ? asan : "";
        command +=
            "ASAN_OPTIONS=" + Quoted(given + (given.empty() ? "" : ":") + "detect_leaks=0") + " ";
    }
    command += Quoted(NBA_PROGRAM);
    for (const auto& a : args) command += " " + Quoted(a);
    command += " 2>&1";
    Outcome run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("nba-replay-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "data");
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path File(const std::string& name) const { return folder_ / name; }
    std::string DataDir() const { return (folder_ / "data").string(); }

    // A short recorded run (the menu for a second), for the refusals.
    fs::path ShortRecording() {
        const fs::path file = File("short.rec");
        const Outcome record =
            RunProgram({"--headless", "--dt", "0.02", "--frames", "60", "--seed", "3", "--data-dir",
                        DataDir(), "--record", file.string()});
        EXPECT_EQ(record.exitCode, 0) << record.output;
        return file;
    }

private:
    fs::path folder_;
};

class AutoplayReplayTest : public ReplayTest, public ::testing::WithParamInterface<const char*> {};

// Each script recorded by the bot, then replayed without it: every state check equal. The
// second recording starts from the data the first left (a used profile, a finished tutorial).
TEST_P(AutoplayReplayTest, ReplaysToTheRecordedState) {
    const std::string script = GetParam();
    for (const char* name : {"first.rec", "second.rec"}) {
        const fs::path file = File(name);
        const Outcome record = RunProgram({"--headless", "--dt", "0.02", "--autoplay", script,
                                           "--data-dir", DataDir(), "--record", file.string()});
        ASSERT_EQ(record.exitCode, 0) << record.output;
        ASSERT_NE(record.output.find("autoplay " + script + ": passed"), std::string::npos)
            << record.output;
        const Outcome replay = RunProgram({"--replay", file.string()});
        ASSERT_EQ(replay.exitCode, 0) << replay.output;
        EXPECT_NE(replay.output.find("replay passed: replayed "), std::string::npos)
            << replay.output;
        EXPECT_EQ(replay.output.find("Autoplay"), std::string::npos)
            << "the bot does not play in a replay:\n"
            << replay.output;
    }
    // The replays played in folders of their own: the player's data is as the runs left it.
    const std::string profile = Contents(fs::path(DataDir()) / "profile.json");
    ASSERT_EQ(RunProgram({"--replay", File("second.rec").string()}).exitCode, 0);
    EXPECT_EQ(Contents(fs::path(DataDir()) / "profile.json"), profile);
}

INSTANTIATE_TEST_SUITE_P(EveryScript, AutoplayReplayTest,
                         ::testing::Values("match", "nextbot", "sandbox", "portals", "horde"));

// A run recorded in a window, in real time (its frames of uneven length), replays headless.
TEST_F(ReplayTest, AWindowedRunInRealTimeReplaysHeadless) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under scripts/with-display)";
    const fs::path file = File("window.rec");
    const Outcome record =
        RunProgram({"--width", "640", "--height", "360", "--frames", "300", "--autoplay", "match",
                    "--data-dir", DataDir(), "--record", file.string()},
                   /*mayOpenAWindow=*/true);
    ASSERT_NE(record.output.find("recorded 300 frames"), std::string::npos) << record.output;
    ASSERT_NE(Contents(file).find("\nsurface 640 360 "), std::string::npos);
    const Outcome replay = RunProgram({"--replay", file.string()});
    EXPECT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_NE(replay.output.find("replayed 300 frames"), std::string::npos) << replay.output;
}

struct DamagedCase {
    const char* name;
    std::string (*damage)(const std::string& recording);
    const char* message;
};

// A file that is not the one recorded is refused with a clear reason, before anything runs.
TEST_F(ReplayTest, AFileThatIsNotTheRecordedOneIsRefused) {
    const std::string recorded = Contents(ShortRecording());
    const DamagedCase cases[] = {
        {.name = "cut short",
         .damage = [](const std::string& r) { return r.substr(0, r.size() / 2); },
         .message = "is refused: it was cut short"},
        {.name = "cut at a line",
         .damage = [](const std::string& r) { return r.substr(0, r.rfind("\nend ") + 1); },
         .message = "is refused: it was cut short (it has no end record"},
        {.name = "a seed edited",
         .damage =
             [](const std::string& r) {
                 std::string edited = r;
                 edited.replace(edited.find("\nseed 3\n"), 8, "\nseed 4\n");
                 return edited;
             },
         .message = "is refused: it was changed after it was written"},
        {.name = "another format",
         .damage =
             [](const std::string& r) { return "nextbot-arena replay 2" + r.substr(r.find('\n')); },
         .message = "is refused: it is a replay of format 2; this build reads format 1"},
        {.name = "another game version",
         .damage =
             [](const std::string& r) {
                 const size_t game = r.find("\ngame ") + 1;
                 return r.substr(0, game) + "game 0.0.1" + r.substr(r.find('\n', game));
             },
         .message = "is refused: it was recorded by another version of the game ('game 0.0.1'"},
        {.name = "no recording",
         .damage = [](const std::string&) { return std::string("{\"coins\": 5}\n"); },
         .message = "is refused: it is not a replay file"},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = File("damaged.rec");
        Write(file, c.damage(recorded));
        const Outcome replay = RunProgram({"--replay", file.string()});
        EXPECT_EQ(replay.exitCode, 1) << replay.output;
        EXPECT_NE(replay.output.find(c.message), std::string::npos) << replay.output;
        EXPECT_EQ(replay.output.find("frames,"), std::string::npos) << "nothing ran";
    }
    const Outcome missing = RunProgram({"--replay", File("none.rec").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("is refused: it cannot be opened"), std::string::npos);
}

// A replay starts as its recording did: options that would change the start are usage errors.
TEST_F(ReplayTest, OptionsThatWouldChangeTheStartAreUsageErrors) {
    const std::string file = ShortRecording().string();
    for (const std::vector<std::string>& extra : {std::vector<std::string>{"--seed", "1"},
                                                  {"--autoplay", "match"},
                                                  {"--dt", "0.02"},
                                                  {"--data-dir", DataDir()},
                                                  {"--record", File("again.rec").string()}}) {
        std::vector<std::string> args{"--replay", file};
        args.insert(args.end(), extra.begin(), extra.end());
        const Outcome run = RunProgram(args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("--replay plays the recorded run as it was; " + extra[0] +
                                  " cannot be given with it"),
                  std::string::npos)
            << run.output;
    }
}

// A recording that cannot be written fails the run at its start.
TEST_F(ReplayTest, ARecordingThatCannotBeWrittenFailsTheRun) {
    const Outcome run = RunProgram({"--headless", "--frames", "5", "--data-dir", DataDir(),
                                    "--record", File("no-such-folder/run.rec").string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("--record '"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("it cannot be written"), std::string::npos) << run.output;
}

}  // namespace
