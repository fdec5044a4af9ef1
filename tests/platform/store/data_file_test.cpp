// Reading the program's saved files, refusing what cannot be ours before it is parsed, and
// telling each fault of the data folder apart.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>

#include "platform/store/data_file.h"
#include "platform/store/persistent_store.h"
#include "support/world_fixture.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;
using State = DataFileText::State;

// Puts real files, folders, links and a pipe under the fixture's dataDir(), so that the file
// system itself supplies most of the faults, then checks the state or message that comes back.
// Reading tests go through saved.json: file() just names it and Write fills it, so a test that
// wants it absent does not call Write. The folder tests instead pass a path through ResolveDataDir
// and DataDirLock::Acquire, and look for a part of the error text.
class DataFileTest : public nba::testing::WorldFixture {
protected:
    fs::path file() const { return dataDir() / "saved.json"; }
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // next read. Binary mode keeps the length exact, which the size limit cases depend on.
    void Write(const std::string& text) { std::ofstream(file(), std::ios::binary) << text; }
};

TEST_F(DataFileTest, SmallFilesAreReadAndWhatCannotBeOursIsRefusedBeforeParsing) {
    // One file to read and the outcome it must have; problem is a part of the message, not the
    // whole of it.
    struct Case {
        const char* name;
        std::string text;
        State state;
        const char* problem;
    };
    // Each limit is tried at its last accepted value and one past it. The texts need not be valid
    // JSON: a run of spaces or of unclosed brackets still counts as Read, because size and nesting
    // are judged before parsing. In the last case an escaped quote stands between the two runs of
    // brackets; a scan that took it for the end of the string would count 1 + 100 levels and
    // refuse the file.
    const Case cases[] = {
        {.name = "a save",
         .text = R"({"a": [[1, 2], {"b": "[[[["}]})",
         .state = State::Read,
         .problem = ""},
        {.name = "the largest save",
         .text = std::string(kMaxDataFileBytes, ' '),
         .state = State::Read,
         .problem = ""},
        {.name = "one byte more",
         .text = std::string(kMaxDataFileBytes + 1, ' '),
         .state = State::Refused,
         .problem = "larger than the 1024 KiB"},
        {.name = "as deep as may be",
         .text = std::string(kMaxDataFileDepth, '['),
         .state = State::Read,
         .problem = ""},
        {.name = "one level deeper",
         .text = std::string(kMaxDataFileDepth + 1, '{'),
         .state = State::Refused,
         .problem = "nests deeper than the 16 levels"},
        {.name = "brackets in strings do not nest",
         .text = "[\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"]",
         .state = State::Read,
         .problem = ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.text);
        const DataFileText read = ReadDataFile(file());
        EXPECT_EQ(read.state, c.state) << read.problem;
        // An empty problem is found in any string, so this line pins down the message of the
        // Refused cases alone.
        EXPECT_NE(read.problem.find(c.problem), std::string::npos) << read.problem;
        if (c.state == State::Read) {
            // Compared inside EXPECT_TRUE so that a mismatch does not print up to a MiB of text.
            EXPECT_TRUE(read.text == c.text);
        }
    }
}

// 100 MiB of '[' once took the memory of the machine at every start: now only the first MiB is
// read, and the file is refused as it is.
TEST_F(DataFileTest, AHugeFileIsRefusedAfterReadingNoMoreThanTheLimit) {
    {
        // The inner scope closes the stream, so the whole file is written out before it is read.
        std::ofstream out(file(), std::ios::binary);
        const std::string block(1024 * 1024, '[');
        for (int i = 0; i < 100; ++i) out << block;
    }
    const DataFileText read = ReadDataFile(file());
    EXPECT_EQ(read.state, State::Refused);
    EXPECT_TRUE(read.text.empty());
}

TEST_F(DataFileTest, AFileThatExistsButCannotBeReadIsNotCorrupt) {
    // Nothing has been written yet, so the first read finds no file at all.
    EXPECT_EQ(ReadDataFile(file()).state, State::Missing);
    fs::create_directory(file());
    const DataFileText folder = ReadDataFile(file());
    EXPECT_EQ(folder.state, State::Unreadable);
    EXPECT_EQ(folder.problem, "it is a folder");
    fs::remove(file());
    // Opening a pipe for reading normally waits for a writer, and there is none here: coming back
    // at all is half of what is checked.
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    EXPECT_EQ(ReadDataFile(file()).state, State::Unreadable) << "a pipe does not hang the start";
    fs::remove(file());
    // The pipe has to be removed first, since opening it for writing would wait for a reader.
    Write("{}");
    fs::permissions(file(), fs::perms::none);
    // The skip comes this late so that the folder and pipe checks above run for root too.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads a file without permissions";
    const DataFileText locked = ReadDataFile(file());
    EXPECT_EQ(locked.state, State::Unreadable);
    EXPECT_EQ(locked.problem, "Permission denied");
}

TEST_F(DataFileTest, EachCorruptFileIsSetAsideUnderItsOwnTimeStampedName) {
    std::vector<fs::path> kept;
    // The two rounds follow each other at once, so their time stamps will usually be equal and
    // something else must keep the names apart.
    for (const char* text : {"first", "second"}) {
        Write(text);
        std::string error;
        // Setting aside moves the file away, so the second round writes a new saved.json rather
        // than changing the first copy.
        const auto aside = SetAsideCorrupt(file(), &error);
        ASSERT_TRUE(aside) << error;
        EXPECT_TRUE(aside->filename().string().starts_with("saved.corrupt.20"));
        EXPECT_EQ(aside->extension(), ".json");
        kept.push_back(*aside);
    }
    EXPECT_FALSE(fs::exists(file()));
    ASSERT_NE(kept[0], kept[1]) << "set aside within one second, under two names";
    std::ifstream first(kept[0]), second(kept[1]);
    std::string a, b;
    // Reading with >> takes one word, which is the whole of each text.
    first >> a;
    second >> b;
    EXPECT_EQ(a, "first");
    EXPECT_EQ(b, "second");
}

// Each way a data folder cannot be used has its own message; only a folder held by another
// copy says to quit that copy.
TEST_F(DataFileTest, EachFaultOfTheDataFolderSaysWhatItIs) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path&)> make;  // the data folder, made under a folder
        const char* says;
    };
    const Case cases[] = {
        {.name = "a file",
         .make =
             [](const fs::path& at) {
                 std::ofstream(at / "file") << "x";
                 return at / "file";
             },
         .says = "is a file, not a folder"},
        {.name = "a loop of links",
         .make =
             [](const fs::path& at) {
                 // A symbolic link may be made before its target exists, so the two can point at
                 // each other.
                 fs::create_symlink(at / "b", at / "a");
                 fs::create_symlink(at / "a", at / "b");
                 return at / "a";
             },
         .says = "is a loop of symbolic links"},
        {.name = "a link to nothing",
         .make =
             [](const fs::path& at) {
                 fs::create_symlink(at / "gone", at / "link");
                 return at / "link";
             },
         .says = "which does not exist"},
        {.name = "inside a file",
         .make =
             [](const fs::path& at) {
                 std::ofstream(at / "plain") << "x";
                 // The path runs through a regular file, so no folder can be created there.
                 return at / "plain" / "data";
             },
         .says = "could not be made (Not a directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a folder of its own, so the names made inside cannot collide.
        const fs::path at = dataDir() / c.name;
        fs::create_directories(at);
        // An unusable folder does not fail here: the path is returned anyway and the fault is told
        // by Acquire.
        const fs::path dir = ResolveDataDir(c.make(at).string());
        std::string error;
        EXPECT_FALSE(DataDirLock::Acquire(dir, &error).has_value());
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find("quit it first"), std::string::npos) << error;
    }
    // Faults only the system can make here: the errors of creating the lock file.
    EXPECT_NE(DataDirFault(dataDir(), EROFS).find("is on a read-only file system"),
              std::string::npos);
    // The error number is handed in directly, so the result does not depend on who runs the test.
    EXPECT_NE(DataDirFault(dataDir(), EACCES).find("cannot be written (Permission denied)"),
              std::string::npos);
    // The lock lasts as long as this object, so it must stay alive across the second Acquire. That
    // one is refused even though it comes from the same process.
    auto held = DataDirLock::Acquire(dataDir());
    ASSERT_TRUE(held);
    std::string error;
    EXPECT_FALSE(DataDirLock::Acquire(dataDir(), &error).has_value());
    EXPECT_NE(error.find("another copy of the program"), std::string::npos) << error;
    EXPECT_NE(error.find("quit it first"), std::string::npos) << error;
}

}  // namespace
