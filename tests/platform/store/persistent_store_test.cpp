#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>

#include "support/world_fixture.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

class StoreTest : public nba::testing::WorldFixture {
protected:
    fs::path file() const { return dataDir() / PersistentStore::kFileName; }
    void WriteRaw(const std::string& text) { std::ofstream(file(), std::ios::binary) << text; }
};

TEST_F(StoreTest, AbsentKeysReadZeroAndWritesSurviveARestart) {
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("Tutorial"));
    PlayerPrefs::SetInt("Tutorial", 1);
    PlayerPrefs::SetInt("BuyFly", 0);
    PlayerPrefs::SetInt("Lowest", std::numeric_limits<int>::min());
    PlayerPrefs::SetInt("Highest", std::numeric_limits<int>::max());
    RestartWorld();
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("BuyFly"));
    EXPECT_EQ(PlayerPrefs::GetInt("Lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("Highest"), std::numeric_limits<int>::max());
    PlayerPrefs::DeleteKey("Tutorial");
    RestartWorld();
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 0);
}

TEST_F(StoreTest, AWriteThatDiesBeforeTheRenameKeepsTheOldValue) {
    PlayerPrefs::SetInt("Tutorial", 1);
    store().SetBeforeRenameHook([] { return false; });  // the process "dies" here
    PlayerPrefs::SetInt("Tutorial", 7);
    EXPECT_FALSE(store().lastWriteSucceeded());
    EXPECT_TRUE(fs::exists(file().string() + ".tmp")) << "the half-done write is left behind";
    RestartWorld();
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 1);
    PlayerPrefs::SetInt("Tutorial", 2);  // the next write replaces the leftover
    RestartWorld();
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 2);
}

struct CorruptCase {
    const char* what;
    const char* contents;
};

class CorruptStore : public StoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptStore, IsLoggedReadAsEmptyAndReplacedOnTheNextWrite) {
    WriteRaw(GetParam().contents);
    RestartWorld();
    EXPECT_TRUE(logged(LogType::Warning, "are corrupt")) << GetParam().what;
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 0);
    PlayerPrefs::SetInt("BuyWeapon", 1);
    RestartWorld();
    EXPECT_EQ(PlayerPrefs::GetInt("BuyWeapon"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CorruptStore,
    ::testing::Values(CorruptCase{"garbage", "\x01\x02not json"},
                      CorruptCase{"truncated", "{\"version\":1,\"ints\":{\"Tut"},
                      CorruptCase{"wrong shape", "[1,2,3]"},
                      CorruptCase{"wrong type", "{\"ints\":{\"Tutorial\":\"yes\"}}"},
                      CorruptCase{"fraction", "{\"ints\":{\"Tutorial\":1.5}}"},
                      CorruptCase{"beyond int", "{\"ints\":{\"Tutorial\":4294967296}}"},
                      CorruptCase{"below int", "{\"ints\":{\"Tutorial\":-2147483649}}"}),
    [](const auto& p) {
        std::string n = p.param.what;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST_F(StoreTest, DataFolderComesFromTheCommandLineThenTheEnvironment) {
    const fs::path fromCli = dataDir() / "cli";
    EXPECT_EQ(ResolveDataDir(fromCli.string()), fromCli);
    EXPECT_TRUE(fs::is_directory(fromCli));
    const fs::path fromEnv = dataDir() / "env";
    ::setenv(kDataDirEnvironmentVariable, fromEnv.c_str(), 1);
    EXPECT_EQ(ResolveDataDir(std::nullopt), fromEnv);
    EXPECT_EQ(ResolveDataDir(fromCli.string()), fromCli) << "the command line wins";
    ::unsetenv(kDataDirEnvironmentVariable);
    const fs::path home = dataDir() / "home";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    EXPECT_EQ(ResolveDataDir(std::nullopt), home / "nextbot-arena");
    ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
