/*
 * Checks that a player's profile outlives a restart and that a damaged, unreadable or outdated
 * save does the least harm. A test usually launches, changes the PlayerInfo it gets back, steps a
 * frame so that the manager can save it, restarts the world and launches again to compare. The
 * manager shares that PlayerInfo, so fields written by the test are what gets saved. Launch builds
 * a new profile each time, so values that differ from the authored ones must have come from the
 * file. Tests of bad saves write the file themselves before the launch and then look at the log
 * and the set-aside copies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include <unistd.h>

#include "platform/store/data_file.h"
#include "progression/game_manager.h"
#include "progression/profile_persistence.h"
#include "support/world_fixture.h"
#include "test_profile.h"

namespace {

using namespace progression_test;
namespace fs = std::filesystem;

// Every launch builds the authored profile afresh, as a new process would.
std::shared_ptr<PlayerInfo> Authored() {
    // The authored profile starts with 500 money. Its player goals stand at 10 and 20 XP and its
    // nextbot goal at 5; the weapon and the skin they reward are objects from this same profile,
    // so an IsBuy flag set through a goal is also seen through the catalogue.
    auto info = Profile(1, 500);
    auto& c = *info->PlayerNextSkin;
    info->PlayerTake = {WeaponGoal("gun goal", 10, c.weaponItems[2]), CoinGoal("coins", 20, 100)};
    info->NextBotTake = {SkinGoal("skin goal", 5, c.nexts[1])};
    return info;
}

class ProfilePersistenceTest : public nba::testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ProfilePersistence::Configure(dataDir());
    }
    // A launch: the authored profile and a manager holding it, one frame run.
    std::shared_ptr<PlayerInfo> Launch(bool fresh = false) {
        // Configured before the scene is loaded, because the manager created there already needs
        // to know the folder and whether to disregard the save.
        ProfilePersistence::Configure(dataDir(), fresh);
        auto info = Authored();
        LoadScene([info](engine::World& w) {
            w.CreateGameObject("GameManager").AddComponent<GameManager>().playerInfo = info;
        });
        step();
        return info;
    }
    fs::path file() const { return dataDir() / ProfilePersistence::kFileName; }
    void Write(const std::string& text) { std::ofstream(file()) << text; }
    // The corrupt saves set aside in the data folder, by name.
    std::vector<fs::path> SetAside() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dataDir()))
            if (e.path().filename().string().starts_with(ProfilePersistence::kCorruptFilePrefix))
                out.push_back(e.path());
        // Directory iteration has no defined order; sorting makes the result repeatable.
        std::sort(out.begin(), out.end());
        return out;
    }
    void RemoveSetAside() {
        for (const auto& p : SetAside()) fs::remove(p);
    }
};

// A save whose fields are as given; the rest is a valid empty profile.
std::string SaveWith(const std::string& fields) {
    // Money is not among the fixed fields, so every caller supplies it, without a trailing comma.
    // A caller may also repeat a fixed field: with "PlayerXP":-2147483648 the text holds PlayerXP
    // twice, and the tests count on the later value being the one read.
    return R"({"version":1,"PlayerXP":0,"NextBotXP":0,"PlayerTake":[],"NextBotTake":[],
        "weapons":{},"skins":{},"PlayerweaponItems":[],"Playernexts":[],)" +
           fields + "}";
}

// Reads in binary so that a kept copy can be compared byte for byte. A file that cannot be opened
// gives an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ProfilePersistenceTest, ProfileSurvivesARestart) {
    auto info = Launch();
    auto& c = *info->PlayerNextSkin;
    GameManager::instance->CurrKill = 12;
    GameManager::instance->Settlement();  // 12 XP: pays the weapon goal only
    info->AddItemSkin(c.nexts[2]);
    info->Money -= 50;  // a purchase writes the field directly
    step();

    RestartWorld();
    auto again = Launch();
    // The second launch has new item objects, so the expected lists are built from c2; pointers
    // from the first profile would not match even when the same items are owned.
    auto& c2 = *again->PlayerNextSkin;
    EXPECT_EQ(again->PlayerXP, 12);
    // 500 authored, 1200 from settling 12 kills, less the 50 spent, makes 1650. The coin goal's
    // 100 is not in it, since 12 XP falls short of its 20.
    EXPECT_EQ(again->Money, 500 + 1200 - 50);
    EXPECT_TRUE(again->PlayerTake[0]->IsComplete);
    EXPECT_FALSE(again->PlayerTake[1]->IsComplete);
    EXPECT_FALSE(again->NextBotTake[0]->IsComplete);
    EXPECT_EQ(c2.PlayerweaponItems,
              (std::vector<std::shared_ptr<WeaponItem>>{c2.weaponItems[0], c2.weaponItems[2]}));
    EXPECT_EQ(c2.Playernexts, (std::vector<std::shared_ptr<NextSkin>>{c2.nexts[0], c2.nexts[2]}));
    EXPECT_TRUE(c2.weaponItems[2]->IsBuy);
    EXPECT_TRUE(c2.nexts[2]->IsBuy);
    EXPECT_FALSE(c2.nexts[1]->IsBuy);
    // A goal paid before the restart does not pay again.
    GameManager::instance->TakeComplete();
    EXPECT_EQ(again->Money, 1650);
}

TEST_F(ProfilePersistenceTest, WritesOnlyWhenTheProfileChanged) {
    auto info = Launch();
    EXPECT_FALSE(fs::exists(file()));  // nothing changed yet
    info->Money += 1;
    step();
    ASSERT_TRUE(fs::exists(file()));
    // With the file gone, a write would be plain to see. That three unchanged frames do not bring
    // it back shows that the manager goes by changes to the profile, not by whether the file is
    // there.
    fs::remove(file());
    step(3);
    EXPECT_FALSE(fs::exists(file()));
    // A flag deep inside a goal, set directly with no call to announce it, must be noticed too.
    info->PlayerTake[1]->IsComplete = true;
    step();
    EXPECT_TRUE(fs::exists(file()));
}

TEST_F(ProfilePersistenceTest, EveryKindOfChangeIsWrittenAndSurvivesARestart) {
    // change and kept get different PlayerInfo objects, one from before the restart and one from
    // after, so kept may compare only with items of the profile it is given.
    struct Case {
        const char* name;
        std::function<void(PlayerInfo&)> change;
        std::function<bool(const PlayerInfo&)> kept;
    };
    const Case cases[] = {
        {"nextbot XP", [](PlayerInfo& i) { i.NextBotXP = 4; },
         [](const PlayerInfo& i) { return i.NextBotXP == 4; }},
        {"a nextbot goal", [](PlayerInfo& i) { i.NextBotTake[0]->IsComplete = true; },
         [](const PlayerInfo& i) { return i.NextBotTake[0]->IsComplete; }},
        {"a reward marked bought",
         [](PlayerInfo& i) { i.NextBotTake[0]->NextReward->IsBuy = true; },
         [](const PlayerInfo& i) { return i.NextBotTake[0]->NextReward->IsBuy; }},
        {"a weapon owned",
         [](PlayerInfo& i) {
             // The authored profile owns one weapon, so a second entry is enough for the size
             // check to tell a loaded list from an authored one.
             i.PlayerNextSkin->PlayerweaponItems.push_back(i.PlayerNextSkin->weaponItems[3]);
         },
         [](const PlayerInfo& i) { return i.PlayerNextSkin->PlayerweaponItems.size() == 2; }},
        {"the owned skins reordered",
         [](PlayerInfo& i) {
             auto& owned = i.PlayerNextSkin->Playernexts;
             // The braced list is built in full before it is assigned, so owned[0] is still the
             // authored skin when it is copied. The result is that skin in second place, behind
             // nexts[2].
             owned = {i.PlayerNextSkin->nexts[2], owned[0]};
         },
         [](const PlayerInfo& i) {
             return i.PlayerNextSkin->Playernexts.front() == i.PlayerNextSkin->nexts[2];
         }},
        {"a horde best", [](PlayerInfo& i) { i.RecordHorde(2, {.seconds = 95, .kills = 40}); },
         [](const PlayerInfo& i) {
             return i.HordeRecords.size() == 1 &&
                    i.HordeRecords.at(2) == PlayerInfo::HordeBest{.seconds = 95, .kills = 40};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a change kept from the previous case would be loaded here, and the
        // authored starting point would be lost.
        fs::remove(file());
        RestartWorld();
        auto info = Launch();
        c.change(*info);
        step();
        ASSERT_TRUE(fs::exists(file()));
        RestartWorld();
        EXPECT_TRUE(c.kept(*Launch()));
    }
}

TEST_F(ProfilePersistenceTest, AFailedWriteIsTriedAgainAtTheEndOfTheRun) {
    auto info = Launch();
    // The written file cannot replace a folder standing in its place.
    const fs::path blocker = file();
    fs::create_directory(blocker);
    info->Money = 777;  // the last change of the run, say a settlement
    step();
    EXPECT_TRUE(logged(engine::LogType::Error, "Cannot replace"));
    EXPECT_FALSE(fs::is_regular_file(file()));
    fs::remove(blocker);
    // Nothing is asserted about this frame. What counts is that 777 is on disk once the manager is
    // gone, whether it was written here or by the last save.
    step();

    RestartWorld();  // the manager's last save
    EXPECT_EQ(Launch()->Money, 777);
}

TEST_F(ProfilePersistenceTest, MissingOrCorruptSaveGivesTheAuthoredValues) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        bool keptAside;
    };
    // Loading is all or nothing: "wrong types" has a valid Money of 9 beside its bad PlayerXP, yet
    // the profile must show the authored 500. The same goes for the last two cases, which are well
    // formed and fail on size or nesting alone.
    for (const Case& c : {
             Case{"missing", nullptr, false},
             Case{"not json", "{\"version\": 1, \"Money\": ", true},
             Case{"wrong types", R"({"version":1,"PlayerXP":"lots","NextBotXP":0,"Money":9,
                  "PlayerTake":[],"NextBotTake":[],"weapons":{},"skins":{},
                  "PlayerweaponItems":[],"Playernexts":[]})",
                  true},
             Case{"other version", R"({"version":7})", true},
             // Refused before parsing, so neither costs the memory a parser would spend.
             Case{"too large", nullptr, true},
             Case{"too deep", nullptr, true},
         }) {
        SCOPED_TRACE(c.name);
        fs::remove(file());
        RemoveSetAside();
        const std::string name = c.name;
        // The two oversized texts are built here because a literal in the table could not hold
        // them. "too large" is a valid save followed by kMaxDataFileBytes spaces, so it passes the
        // limit by the length of the save itself. "missing" ends up with an empty text that is
        // never written, since its keptAside is false.
        const std::string text =
            name == "too large"
                ? SaveWith(R"("Money":9)") + std::string(engine::kMaxDataFileBytes, ' ')
            : name == "too deep"
                ? SaveWith(R"("Money":9,"x":)" + std::string(100, '[') + std::string(100, ']'))
            : c.text ? c.text
                     : "";
        // From the second case on, the previous case's manager is still alive at this point and
        // goes only at the restart below. The text survives because that manager has nothing
        // unsaved; a change left unsaved before this line could overwrite it.
        if (c.keptAside) Write(text);
        engine::Log::ClearCapture();
        RestartWorld();
        auto info = Launch();
        EXPECT_EQ(info->Money, 500);
        EXPECT_EQ(info->PlayerNextSkin->PlayerweaponItems.size(), 1u);
        EXPECT_TRUE(logged(engine::LogType::Warning, c.keptAside ? "corrupt" : "No saved profile"));
        ASSERT_EQ(SetAside().size(), c.keptAside ? 1u : 0u);
        if (c.keptAside) {
            EXPECT_TRUE(ReadAll(SetAside()[0]) == text);
            EXPECT_TRUE(logged(engine::LogType::Warning, SetAside()[0].filename().string()));
        }
        // The next change replaces the bad file with a good one.
        info->Money = 501;
        step();
        RestartWorld();
        EXPECT_EQ(Launch()->Money, 501);
    }
}

// A number the int fields cannot hold is corruption, not a value to wrap or round.
// Each map keeps its longest survival and its most kills, from whichever runs made them; a save
// from before the horde (no "hordeBest") reads as none played.
TEST_F(ProfilePersistenceTest, HordeBestsKeepTheBestOfEachMapAndOlderSavesHaveNone) {
    // Time and kills are judged apart. After 60 s and 10 kills, a run of 30 s and 5 improves
    // neither and returns false; 40 s and 25 kills improves only the kills, returns true and
    // leaves 60 and 25. A first run on a map counts as a record even with no kills.
    PlayerInfo info;
    EXPECT_TRUE(info.RecordHorde(1, {.seconds = 60, .kills = 10}));
    EXPECT_FALSE(info.RecordHorde(1, {.seconds = 30, .kills = 5}));
    EXPECT_TRUE(info.RecordHorde(1, {.seconds = 40, .kills = 25}));
    EXPECT_TRUE(info.RecordHorde(3, {.seconds = 7, .kills = 0}));
    EXPECT_EQ(info.HordeRecords.at(1), (PlayerInfo::HordeBest{.seconds = 60, .kills = 25}));
    EXPECT_EQ(info.HordeRecords.at(3), (PlayerInfo::HordeBest{.seconds = 7, .kills = 0}));

    Write(SaveWith(R"("Money":700)"));
    RestartWorld();
    auto loaded = Launch();
    EXPECT_EQ(loaded->Money, 700);
    EXPECT_TRUE(loaded->HordeRecords.empty());
    // Saved again unchanged, the file still has no horde entry.
    loaded->Money = 800;
    step();
    // The horde entry is written only when there are records, so a save from a player without any
    // keeps its earlier form.
    EXPECT_EQ(ReadAll(file()).find("hordeBest"), std::string::npos);
}

TEST_F(ProfilePersistenceTest, NumbersOutsideTheirRangeMakeTheSaveCorrupt) {
    struct Case {
        const char* fields;
        const char* field;  // named in the warning
    };
    // The values sit where a careless conversion would go unnoticed: 2147483648 is one above the
    // largest 32-bit int and -2147483649 one below the smallest, 4294967295 would wrap to -1, and
    // 100.7 would be cut to 100. Kills of -3 would fit an int but are refused for being negative.
    for (const Case& c : {
             Case{R"("Money":2147483648)", "Money"},
             Case{R"("Money":4294967295)", "Money"},
             Case{R"("Money":-2147483649)", "Money"},
             Case{R"("Money":100.7)", "Money"},
             Case{R"("Money":1e10)", "Money"},
             Case{R"("Money":9,"PlayerXP":18446744073709551615)", "PlayerXP"},
             Case{R"("Money":9,"NextBotXP":-1e300)", "NextBotXP"},
             Case{R"("Money":9,"hordeBest":{"1":{"seconds":1e12,"kills":3}})", "seconds"},
             Case{R"("Money":9,"hordeBest":{"1":{"seconds":5,"kills":-3}})", "kills"},
         }) {
        SCOPED_TRACE(c.fields);
        RemoveSetAside();
        const std::string text = SaveWith(c.fields);
        Write(text);
        engine::Log::ClearCapture();
        RestartWorld();
        auto info = Launch();
        // Several cases carry a valid Money of 9; finding 500 shows that one bad number discards
        // the whole save, not just its own field.
        EXPECT_EQ(info->Money, 500);
        EXPECT_EQ(info->PlayerXP, 0);
        EXPECT_TRUE(logged(engine::LogType::Warning, "corrupt ('" + std::string(c.field) + "'"));
        ASSERT_EQ(SetAside().size(), 1u);
        EXPECT_EQ(ReadAll(SetAside()[0]), text);
    }
    // The edges of the range are values, not corruption.
    Write(SaveWith(R"("Money":2147483647,"PlayerXP":-2147483648)"));
    RestartWorld();
    auto info = Launch();
    EXPECT_EQ(info->Money, 2147483647);
    // Both ends of the 32-bit range load exactly. The literal here is wider than int, as
    // 2147483648 does not fit one before the minus is applied; the comparison is still by value.
    EXPECT_EQ(info->PlayerXP, -2147483648);
}

TEST_F(ProfilePersistenceTest, EachCorruptSaveIsKeptUnderItsOwnName) {
    const std::string first = "{\"version\": 1, \"Money\": ";
    const std::string second = "not a profile at all";
    Write(first);
    RestartWorld();
    Launch();
    Write(second);
    RestartWorld();
    Launch();  // within the same second as the first
    const auto kept = SetAside();
    ASSERT_EQ(kept.size(), 2u);
    // The set-aside names need not sort in the order the saves were written, so the contents are
    // sorted on both sides and compared as a group.
    std::vector<std::string> texts{ReadAll(kept[0]), ReadAll(kept[1])};
    std::vector<std::string> written{first, second};
    std::sort(texts.begin(), texts.end());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(texts, written);
}

TEST_F(ProfilePersistenceTest, ACorruptSaveThatCannotBeSetAsideIsReportedAsSuch) {
    // A folder so deep (4,065 characters) that the set-aside name passes the longest path of
    // 4,095 while the save's own name does not: the rename fails as on a full or read-only disk.
    constexpr size_t kDepth = 4065;
    fs::path deep = dataDir();
    while (deep.string().size() + 201 < kDepth) deep /= std::string(200, 'd');
    // Fills the path up to exactly kDepth, the 1 being the separator. From a data folder of 35
    // characters the loop adds twenty names of 200, reaching 4,055, and this adds nine more
    // letters: 4,055 + 1 + 9 = 4,065. The loop leaves at most 200 letters to add, within the usual
    // limit of 255 for one name.
    deep /= std::string(kDepth - deep.string().size() - 1, 'e');
    ASSERT_EQ(deep.string().size(), kDepth);
    fs::create_directories(deep);
    const fs::path save = deep / ProfilePersistence::kFileName;
    std::ofstream(save) << "corrupt";
    engine::Log::ClearCapture();
    // The scene is loaded by hand here because Launch would point the persistence back at
    // dataDir(). No frame is stepped either: the load and its log lines are expected as soon as
    // the scene is loaded.
    ProfilePersistence::Configure(deep);
    auto info = Authored();
    LoadScene([info](engine::World& w) {
        w.CreateGameObject("GameManager").AddComponent<GameManager>().playerInfo = info;
    });
    EXPECT_EQ(info->Money, 500);
    EXPECT_TRUE(logged(engine::LogType::Error, "could not be set aside"));
    EXPECT_FALSE(logged(engine::LogType::Warning, "kept as"));
    // The save that could not be renamed must still be there, since it is the only copy of what
    // the player had.
    EXPECT_TRUE(fs::exists(save));
}

// A profile that exists but cannot be read is not corrupt: it stays where it is, the log says
// why, and the run plays from the authored values without saving over it (and says so).
TEST_F(ProfilePersistenceTest, AProfileThatCannotBeReadIsLeftAsItIsAndNotSavedOver) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* why;
    };
    const Case cases[] = {
        {.name = "a folder in its place",
         .make = [](const fs::path& p) { fs::create_directory(p); },
         .why = "it is a folder"},
        {.name = "no permission to read",
         .make =
             [](const fs::path& p) {
                 std::ofstream(p) << SaveWith(R"("Money":3700)");
                 fs::permissions(p, fs::perms::none);
             },
         .why = "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Permission bits do not stop root from reading, so under root the file would load as a
        // normal save of 3700 and the case would prove nothing.
        if (std::string(c.name) == "no permission to read" && ::geteuid() == 0) {
            std::printf("skipped '%s': root reads a file without permissions\n", c.name);
            continue;
        }
        fs::remove_all(file());
        c.make(file());
        engine::Log::ClearCapture();
        RestartWorld();
        auto info = Launch();
        EXPECT_EQ(info->Money, 500);
        EXPECT_TRUE(logged(engine::LogType::Error, std::string("cannot be read (") + c.why));
        EXPECT_TRUE(SetAside().empty()) << "it is not set aside as corrupt";
        EXPECT_TRUE(ProfilePersistence::saveFailed()) << "the game can tell the player";
        // A change that would normally be written in the next frame. Here IsSaved has to stay
        // false, so the game does not take the profile for stored.
        info->Money = 5300;
        step();
        EXPECT_FALSE(ProfilePersistence::IsSaved(*info));
        EXPECT_TRUE(fs::exists(file()));
        EXPECT_FALSE(fs::is_regular_file(file()) &&
                     ReadAll(file()).find("5300") != std::string::npos);
        // Gives the owner access again after the checks, so the case does not leave an unreadable
        // file behind.
        fs::permissions(file(), fs::perms::owner_all);
    }
}

TEST_F(ProfilePersistenceTest, FreshProfileIgnoresTheSave) {
    auto info = Launch();
    info->Money = 9999;
    step();
    RestartWorld();
    // The fresh launch makes no change and therefore writes nothing, which is why the last launch
    // still finds 9999. A change made during a fresh run is outside this test.
    auto fresh = Launch(/*fresh=*/true);
    EXPECT_EQ(fresh->Money, 500);
    RestartWorld();
    EXPECT_EQ(Launch()->Money, 9999);
}

TEST_F(ProfilePersistenceTest, NamesTheCatalogueNoLongerHasAreSkipped) {
    // The names are mixed on purpose. "gone goal", "retired gun" and "retired skin" match nothing
    // in the catalogue, "coins" does, and weapon1 is listed twice but may be owned only once.
    // Unknown names do not make the save corrupt, so Money still loads as 77.
    Write(R"({"version":1,"PlayerXP":3,"NextBotXP":4,"Money":77,
        "PlayerTake":[{"name":"gone goal","IsComplete":true},{"name":"coins","IsComplete":true}],
        "NextBotTake":[],
        "weapons":{"weapon1":true,"retired gun":true},"skins":{},
        "PlayerweaponItems":["retired gun","weapon1","weapon1"],
        "Playernexts":["retired skin"]})");
    auto info = Launch();
    auto& c = *info->PlayerNextSkin;
    EXPECT_EQ(info->Money, 77);
    EXPECT_TRUE(info->PlayerTake[1]->IsComplete);
    // The saved list replaces the authored one: weaponItems[0], owned from the start, is gone
    // because the save does not name it. Skins differ, since their list would be left empty.
    EXPECT_EQ(c.PlayerweaponItems, (std::vector<std::shared_ptr<WeaponItem>>{c.weaponItems[1]}));
    // Owned skins never go empty: the authored ones stay.
    EXPECT_EQ(c.Playernexts, (std::vector<std::shared_ptr<NextSkin>>{c.nexts[0]}));
    EXPECT_TRUE(logged(engine::LogType::Warning, "retired gun"));
    EXPECT_TRUE(logged(engine::LogType::Warning, "keeping the authored"));
}

TEST_F(ProfilePersistenceTest, TheSameProfileIsLoadedOncePerProcess) {
    auto info = Launch();
    info->Money = 600;
    step();
    info->Money = 650;  // not yet written
    // A second manager on the same profile (a reloaded menu) must not roll it back.
    world().scenes().LoadScene(0);
    step(2);
    // Loading the 600 written earlier into this profile would show here as a lost change.
    EXPECT_EQ(info->Money, 650);
}

TEST_F(ProfilePersistenceTest, WithoutConfigurationTheStoreFolderIsUsed) {
    // With no folder configured, the profile's place follows the preferences store; once the store
    // is taken away as well, the path is empty, meaning there is nowhere to save.
    ProfilePersistence::Configure(std::nullopt);
    EXPECT_EQ(ProfilePersistence::file(),
              store().file().parent_path() / ProfilePersistence::kFileName);
    engine::PlayerPrefs::Use(nullptr);
    EXPECT_EQ(ProfilePersistence::file(), fs::path());
}

}  // namespace
