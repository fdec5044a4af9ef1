// Kills a program that writes the store and the profile every moment (SIGKILL at random
// times), starts it again and checks what it left: both files parse, neither went back past
// the last write the program completed, nothing was reset, no temporary files pile up.
// NBA_CRASH_KILLS sets the number of kills (scripts/crash-test N).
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

TEST(CrashSafety, KillsDuringWritesLoseNoCompletedWrite) {
    const fs::path dir = fs::temp_directory_path() / ("nba-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> microseconds(0, 20000);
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

}  // namespace
