#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>

#include <fstream>
#include <iterator>
#include <limits>

#include "platform/store/data_file.h"
#include "support/world_fixture.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

class StoreTest : public nba::testing::WorldFixture {
protected:
    fs::path file() const { return dataDir() / PersistentStore::kFileName; }
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file, so a restart right after it sees the whole text. Binary mode keeps the bytes as given.
    void WriteRaw(const std::string& text) { std::ofstream(file(), std::ios::binary) << text; }
    // Temporary files of the store's writes still in the folder.
    std::vector<fs::path> Leftovers() const {
        std::vector<fs::path> out;
        // Matches by prefix, so a temporary file counts whatever writer id or number follows
        // ".tmp".
        for (const auto& e : fs::directory_iterator(dataDir()))
            if (e.path().filename().string().starts_with(file().filename().string() + ".tmp"))
                out.push_back(e.path());
        return out;
    }
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(StoreTest, AbsentKeysReadZeroAndWritesSurviveARestart) {
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 0);
    // GetInt gives 0 for an absent key, so only HasKey can tell absence from a stored zero.
    EXPECT_FALSE(PlayerPrefs::HasKey("Tutorial"));
    PlayerPrefs::SetInt("Tutorial", 1);
    // Stored as 0 on purpose: after the restart HasKey must still find it, which fails if zeros
    // are dropped on writing.
    PlayerPrefs::SetInt("BuyFly", 0);
    PlayerPrefs::SetInt("Lowest", std::numeric_limits<int>::min());
    PlayerPrefs::SetInt("Highest", std::numeric_limits<int>::max());
    RestartWorld();
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("BuyFly"));
    EXPECT_EQ(PlayerPrefs::GetInt("Lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("Highest"), std::numeric_limits<int>::max());
    // The deletion has to reach the disk too; otherwise the restart would bring back the 1.
    PlayerPrefs::DeleteKey("Tutorial");
    RestartWorld();
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 0);
}

TEST_F(StoreTest, AWriteThatDiesBeforeTheRenameKeepsTheOldValue) {
    PlayerPrefs::SetInt("Tutorial", 1);
    // A hook that returns false stops the write after the temporary file is made and before it
    // replaces the real one, so the file on disk still holds 1.
    store().SetBeforeRenameHook([] { return false; });  // the process "dies" here
    PlayerPrefs::SetInt("Tutorial", 7);
    EXPECT_FALSE(store().lastWriteSucceeded());
    EXPECT_EQ(Leftovers().size(), 1u) << "the half-done write is left behind";
    RestartWorld();
    // The 7 got no further than memory and the leftover file, so reading 1 shows that loading
    // ignores temporary files.
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 1);
    PlayerPrefs::SetInt("Tutorial", 2);  // the next write replaces the leftover
    RestartWorld();
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 2);
}

struct CorruptCase {
    const char* what;
    std::string contents;
};

class CorruptStore : public StoreTest, public ::testing::WithParamInterface<CorruptCase> {
protected:
    // The copies of corrupt stores set aside in the data folder.
    std::vector<fs::path> SetAside() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dataDir()))
            if (e.path().filename().string().starts_with("prefs.corrupt.")) out.push_back(e.path());
        return out;
    }
};

// A corrupt store is kept under a time-stamped name, with a log line naming it, so that what it
// held (the tutorial, a paid boost) can still be recovered; the run starts empty.
TEST_P(CorruptStore, IsSetAsideWithALogLineAndTheStoreStartsEmpty) {
    WriteRaw(GetParam().contents);
    RestartWorld();
    EXPECT_TRUE(logged(LogType::Warning, "are corrupt")) << GetParam().what;
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 0);
    const auto kept = SetAside();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(ReadAll(kept[0]) == GetParam().contents) << "the copy holds the bytes as they were";
    EXPECT_TRUE(logged(LogType::Warning, kept[0].filename().string()));
    PlayerPrefs::SetInt("BuyWeapon", 1);
    RestartWorld();
    EXPECT_EQ(PlayerPrefs::GetInt("BuyWeapon"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CorruptStore,
    ::testing::Values(
        CorruptCase{"garbage", "\x01\x02not json"},
        CorruptCase{"truncated", "{\"version\":1,\"ints\":{\"Tut"},
        CorruptCase{"wrong shape", "[1,2,3]"},
        CorruptCase{"wrong type", "{\"ints\":{\"Tutorial\":\"yes\"}}"},
        CorruptCase{"fraction", "{\"ints\":{\"Tutorial\":1.5}}"},
        CorruptCase{"beyond int", "{\"ints\":{\"Tutorial\":4294967296}}"},
        CorruptCase{"below int", "{\"ints\":{\"Tutorial\":-2147483649}}"},
        // Refused before parsing: neither costs the memory a parser would spend on it.
        CorruptCase{"too large", "{\"ints\":{}}" + std::string(kMaxDataFileBytes, ' ')},
        CorruptCase{"too deep", std::string(1000, '[')}),
    [](const auto& p) {
        std::string n = p.param.what;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

// A store that exists but cannot be read is not corrupt: it stays as it is and is not written
// over, so the tutorial and the boosts it holds come back once it can be read again.
TEST_F(StoreTest, AStoreThatCannotBeReadIsLeftAsItIsAndNotWrittenOver) {
    fs::create_directory(file());  // a folder where the file should be
    RestartWorld();
    EXPECT_TRUE(logged(LogType::Error, "cannot be read")) << "it says why";
    EXPECT_FALSE(logged(LogType::Warning, "are corrupt"));
    PlayerPrefs::SetInt("Tutorial", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 1) << "the run plays on";
    EXPECT_FALSE(store().lastWriteSucceeded());
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_TRUE(Leftovers().empty());
}

// Two writers of one file (two copies of the program, or two threads) each write through a
// temporary file of their own: one cannot truncate or steal the other's.
TEST_F(StoreTest, AWriteInsideAnotherWriteOfTheSameFileLeavesBothWhole) {
    const fs::path target = dataDir() / "shared.json";
    bool innerOk = false;
    // The hook runs while the outer text waits in its temporary file. The inner write goes through
    // completely, then the outer rename replaces its result, so the target reads "inner" inside
    // the hook and "outer" afterwards.
    const bool outerOk = WriteFileAtomically(target, "outer", [&] {
        innerOk = WriteFileAtomically(target, "inner");
        EXPECT_EQ(ReadAll(target), "inner");
        return true;
    });
    EXPECT_TRUE(innerOk);
    EXPECT_TRUE(outerOk);
    EXPECT_EQ(ReadAll(target), "outer");
    EXPECT_FALSE(logged(LogType::Error, "Cannot"));
}

TEST_F(StoreTest, AFailedWriteRemovesItsTemporaryFile) {
    // A folder where the file should be: the rename fails after the temporary file is whole.
    fs::create_directory(file());
    store().SetInt("Tutorial", 3);
    EXPECT_FALSE(store().lastWriteSucceeded());
    EXPECT_TRUE(logged(LogType::Error, "Cannot replace"));
    // Unlike the write cut off by the hook, this process lives on after the failed rename and has
    // to remove its own file.
    EXPECT_TRUE(Leftovers().empty());
}

// A writer killed before its rename leaves its temporary file; the next process clears those
// of writers that are gone, and leaves a living writer's alone.
TEST_F(StoreTest, TemporaryFilesOfWritersThatAreGoneAreCleared) {
    const fs::path target = dataDir() / "stale.json";
    const fs::path gone = target.string() + ".tmp.999999999.0";  // beyond any process id
    const fs::path living = target.string() + ".tmp.1.0";        // the init process
    std::ofstream(gone) << "half";
    std::ofstream(living) << "half";
    // Clearing is part of an ordinary write to the same target; no separate call is needed.
    ASSERT_TRUE(WriteFileAtomically(target, "whole"));
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(fs::exists(living));
    EXPECT_EQ(ReadAll(target), "whole");
}

TEST_F(StoreTest, ASecondHolderOfTheDataFolderIsRefusedUntilTheFirstLetsGo) {
    std::string error;
    auto first = DataDirLock::Acquire(dataDir(), &error);
    ASSERT_TRUE(first.has_value()) << error;
    EXPECT_FALSE(DataDirLock::Acquire(dataDir(), &error).has_value());
    EXPECT_NE(error.find("another copy"), std::string::npos) << error;
    // The holder named in the message is this very process, so the lock also refuses a second
    // holder inside one process.
    EXPECT_NE(error.find(std::to_string(::getpid())), std::string::npos) << error;
    fs::create_directory(dataDir() / "other");
    EXPECT_TRUE(DataDirLock::Acquire(dataDir() / "other").has_value())
        << "a lock covers its own folder only";
    auto moved = std::move(*first);
    // Destroys the moved-from lock, which must not release the folder that now belongs to "moved".
    first.reset();
    EXPECT_FALSE(DataDirLock::Acquire(dataDir()).has_value()) << "the moved lock still holds";
    { [[maybe_unused]] auto gone = std::move(moved); }
    // The block above moved the lock into a local that died at the closing brace, and that frees
    // the folder.
    EXPECT_TRUE(DataDirLock::Acquire(dataDir()).has_value());
}

TEST_F(StoreTest, DataFolderComesFromTheCommandLineThenTheEnvironment) {
    const fs::path fromCli = dataDir() / "cli";
    EXPECT_EQ(ResolveDataDir(fromCli.string()), fromCli);
    // Resolving also creates the folder when it does not exist yet.
    EXPECT_TRUE(fs::is_directory(fromCli));
    const fs::path fromEnv = dataDir() / "env";
    ::setenv(kDataDirEnvironmentVariable, fromEnv.c_str(), 1);
    EXPECT_EQ(ResolveDataDir(std::nullopt), fromEnv);
    EXPECT_EQ(ResolveDataDir(fromCli.string()), fromCli) << "the command line wins";
    ::unsetenv(kDataDirEnvironmentVariable);
    const fs::path home = dataDir() / "home";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    // Last in the order tried here: with neither a command line value nor the program's own
    // variable, a subfolder of XDG_DATA_HOME is used.
    EXPECT_EQ(ResolveDataDir(std::nullopt), home / "nextbot-arena");
    ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
