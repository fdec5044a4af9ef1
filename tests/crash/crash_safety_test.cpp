// Kills a program that writes the store and the profile every moment (SIGKILL at random
// times), starts it again and checks what it left: both files parse, neither went back past
// the last write the program completed, nothing was reset, no temporary files pile up.
// NBA_CRASH_KILLS sets the number of kills (scripts/crash-test N).
//
// The second test kills the game itself, a real `--autoplay match`, just as its settlement is
// being saved: the profile must stay whole, never go back to the authored values or behind an
// earlier run, and never be behind a settlement the bot reported saved. NBA_CRASH_MATCH_KILLS
// sets the number of those kills.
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
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

struct Reported {
    int start = -1;  // the store's count the program began from
    int store = 0;   // the last completed writes
    int profile = 0;
};

// Starts the writer, lets it run for `delay`, kills it and reads what it reported.
Reported RunAndKill(const fs::path& dir, std::chrono::microseconds delay) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::execl(NBA_CRASH_WRITER, NBA_CRASH_WRITER, dir.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[4096];
    // Wait for the start line, so the kill falls among the writes and not in the start-up.
    while (out.find('\n') == std::string::npos) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        out.append(buffer, size_t(n));
    }
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(n));
    ::close(fds[0]);
    Reported r;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (lines.eof() && !out.ends_with('\n')) break;  // a line cut by the kill
        std::istringstream words(line);
        std::string what;
        int value = 0;
        words >> what >> value;
        if (what == "start") r.start = value;
        if (what == "store") r.store = value;
        if (what == "profile") r.profile = value;
    }
    return r;
}

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return nlohmann::json::parse(in);  // throws when the file is not whole
}

int Kills() {
    const char* env = std::getenv("NBA_CRASH_KILLS");
    return env && std::atoi(env) > 0 ? std::atoi(env) : 30;
}

// A data folder of its own for each test, and kill times drawn from a seed the failures name.
class CrashSafety : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("nba-crash-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        random.seed(seed);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    const unsigned seed = std::random_device{}();
    std::mt19937 random;
    // Writing and flushing takes some milliseconds: kills fall before, during and after it.
    std::uniform_int_distribution<int> microseconds{0, 20000};
};

TEST_F(CrashSafety, KillsDuringWritesLoseNoCompletedWrite) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    int completedStore = 0, completedProfile = 0, kills = 0;
    for (int i = 0; i < Kills(); ++i) {
        const Reported r = RunAndKill(dir, std::chrono::microseconds(microseconds(random)));
        ASSERT_GE(r.start, completedStore) << "kill " << i << ": the store went back";
        if (r.store > 0) completedStore = r.store;
        if (r.profile > 0) completedProfile = r.profile;
        ++kills;
        SCOPED_TRACE("after kill " + std::to_string(i));
        nlohmann::json prefs, profile;
        // A kill before the first completed write may leave no file at all.
        if (completedStore > 0 || fs::exists(dir / "prefs.json")) {
            ASSERT_NO_THROW(prefs = ReadJson(dir / "prefs.json"));
            ASSERT_GE(prefs["ints"]["Writes"].get<int>(), completedStore);
        }
        if (completedProfile > 0) {
            ASSERT_NO_THROW(profile = ReadJson(dir / "profile.json"));
            ASSERT_GE(profile["PlayerXP"].get<int>(), completedProfile);
            ASSERT_EQ(profile["Money"].get<int>(), 500 + profile["PlayerXP"].get<int>())
                << "a profile is written whole";
        }
        for (const auto& e : fs::directory_iterator(dir))
            ASSERT_FALSE(e.path().filename().string().starts_with("profile.corrupt"))
                << "a profile was found corrupt";
    }
    EXPECT_GT(completedStore, 0) << "the writer never completed a write";
    // Each crash leaves at most its own unfinished temporary files; later runs clear them.
    int temporaries = 0;
    for (const auto& e : fs::directory_iterator(dir))
        temporaries += e.path().filename().string().find(".tmp.") != std::string::npos;
    EXPECT_LE(temporaries, 2) << "temporary files of killed writers pile up";
    std::printf("crash-test: %d kills, %d store and %d profile writes completed, none lost.\n",
                kills, completedStore, completedProfile);
}

// The game, a real autoplay match on `dir`, killed `delay` after its first settlement's log line
// (the save follows in the same frame; no kill without a delay); its output up to the kill.
std::string RunMatchAndKill(const fs::path& dir, unsigned seed,
                            std::optional<std::chrono::microseconds> delay) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("NEXTBOT_ARENA_AUDIO", "silent", 1);
        const std::string seedText = std::to_string(seed);
        ::execl(NBA_PROGRAM, NBA_PROGRAM, "--autoplay", "match", "--headless", "--dt", "0.02",
                "--seed", seedText.c_str(), "--data-dir", dir.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[4096];
    bool killed = false;
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
        out.append(buffer, size_t(n));
        if (delay && !killed && out.find("Settlement: ") != std::string::npos) {
            std::this_thread::sleep_for(*delay);
            ::kill(pid, SIGKILL);
            killed = true;
        }
    }
    ::waitpid(pid, nullptr, 0);
    ::close(fds[0]);
    return out;
}

int MatchKills() {
    const char* env = std::getenv("NBA_CRASH_MATCH_KILLS");
    return env && std::atoi(env) > 0 ? std::atoi(env) : 6;
}

// The XP a line "... (PlayerXP N, ..." of `out` reports saved, or -1.
int ReportedSavedXP(const std::string& out) {
    const std::string line = "the settlement reached the disk (PlayerXP ";
    const size_t at = out.rfind(line);
    return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + line.size());
}

TEST_F(CrashSafety, KillsDuringARealMatchSettlementLoseNothingReportedSaved) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // A whole first run finishes the tutorial, so that each later run's first settlement is its
    // match's, and leaves a profile to lose.
    const std::string first = RunMatchAndKill(dir, random(), std::nullopt);
    ASSERT_NE(first.find("autoplay match: passed"), std::string::npos) << first;
    int xpOnDisk = ReadJson(dir / "profile.json")["PlayerXP"].get<int>();
    int reportedRuns = 0, settledOnDisk = 0;
    for (int i = 0; i < MatchKills(); ++i) {
        SCOPED_TRACE("kill " + std::to_string(i));
        const std::string out =
            RunMatchAndKill(dir, random(), std::chrono::microseconds(microseconds(random)));
        ASSERT_NE(out.find("Settlement: "), std::string::npos) << "the match never settled\n"
                                                               << out;
        for (const auto& e : fs::directory_iterator(dir))
            ASSERT_FALSE(e.path().filename().string().starts_with("profile.corrupt"))
                << "a profile was found corrupt";
        nlohmann::json profile;
        ASSERT_NO_THROW(profile = ReadJson(dir / "profile.json"));
        const int xp = profile["PlayerXP"].get<int>();
        ASSERT_GE(xp, xpOnDisk) << "the profile went back (or was reset)";
        const int reported = ReportedSavedXP(out);
        if (reported >= 0) {
            ++reportedRuns;
            ASSERT_GE(xp, reported) << "the disk is behind a settlement reported saved";
        }
        settledOnDisk += xp > xpOnDisk;
        xpOnDisk = xp;
    }
    std::printf(
        "crash-test: %d matches killed at their settlement: %d with it on disk, %d after "
        "it was reported saved; XP %d on disk, none lost.\n",
        MatchKills(), settledOnDisk, reportedRuns, xpOnDisk);
}

}  // namespace
