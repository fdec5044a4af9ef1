/*
 * Starts the game's services the way a run does and checks what is in place afterwards. Parse
 * fills GameStartOptions from a command line; StartGameServices combines such options with the
 * JSON files in the data directory, so a test writes its files before calling it. What it sets up
 * is reached through static accessors and outlives the call, which is why RunState::Reset has to
 * clear it between runs.
 */
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <fstream>

#include "bridge/compliance_settings.h"
#include "bridge/game_startup.h"
#include "bridge/reward_call_back_scripts.h"
#include "kit/game_mode_service.h"
#include "kit/service_locator.h"
#include "platform/core/run_state.h"
#include "platform/native/desktop_native_host.h"
#include "progression/profile_persistence.h"
#include "support/world_fixture.h"

namespace {

class GameStartupTest : public nba::testing::WorldFixture {
protected:
    // Runs after a failed ASSERT too, so state kept in statics does not reach the next test.
    void TearDown() override {
        engine::RunState::Reset();
        WorldFixture::TearDown();
    }
    // Parses a command line; the exit code CLI11 asks for, 0 when it parsed.
    int Parse(std::vector<std::string> args, GameStartOptions& o) {
        CLI::App cli;
        AddGameStartOptions(cli, o);
        // CLI11 skips the first entry as the program's name, so without it the first real option
        // would be lost. The other pointers borrow from args, which lives until Parse returns.
        std::vector<const char*> argv{"nextbot-arena"};
        for (auto& a : args) argv.push_back(a.c_str());
        try {
            cli.parse(int(argv.size()), const_cast<char**>(argv.data()));
        } catch (const CLI::ParseError& e) {
            // CLI11 also reports a request for help as a ParseError, with exit code 0, so 0 alone
            // does not prove that options were read.
            return e.get_exit_code();
        }
        return 0;
    }
};

TEST_F(GameStartupTest, CommandLineTakesTheAdsModeAndFreshProfile) {
    GameStartOptions o;
    EXPECT_EQ(Parse({}, o), 0);
    EXPECT_EQ(o.ads, "quick");
    EXPECT_FALSE(o.freshProfile);
    EXPECT_EQ(Parse({"--ads=decline", "--fresh-profile"}, o), 0);
    EXPECT_EQ(o.ads, "decline");
    EXPECT_TRUE(o.freshProfile);
    GameStartOptions bad;
    EXPECT_NE(Parse({"--ads=sometimes"}, bad), 0);
}

TEST_F(GameStartupTest, StartsTheSimulatorSettingsProfileAndKitServices) {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the services read it.
    std::ofstream(dataDir() / ComplianceSettings::kFileName) << R"({"mailDomain": "example.cn"})";
    std::ofstream(dataDir() / engine::DesktopNativeSettings::kFileName)
        << R"({"rewardedCountdownSeconds": 0})";
    GameStartOptions o;
    o.ads = "grant";
    auto host = StartGameServices(dataDir(), o);
    // The mode and settings are read through the desktop type; the ASSERT stops the test before a
    // null pointer is used.
    auto* desktop = dynamic_cast<engine::DesktopNativeHost*>(host.get());
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(engine::NativeHost::Installed(), host.get());
    EXPECT_EQ(desktop->mode(), engine::AdsMode::Grant);
    EXPECT_FLOAT_EQ(desktop->settings().rewardedCountdownSeconds, 0.0f);
    EXPECT_EQ(ComplianceSettings::Current().mailDomain, "example.cn");
    EXPECT_EQ(ProfilePersistence::file(), dataDir() / ProfilePersistence::kFileName);
    EXPECT_TRUE(Velmora::Brackfield::ServiceLocator::Current()
                    .IsRegistered<Velmora::Brackfield::IGameModeService>());
}

TEST_F(GameStartupTest, EndingTheRunForgetsWhatItKeptOutsideTheWorld) {
    std::ofstream(dataDir() / ComplianceSettings::kFileName) << R"({"mailDomain": "example.cn"})";
    GameStartOptions o;
    o.ads = "grant";
    auto host = StartGameServices(dataDir(), o);
    RewardCallBackScripts::MyRewardCallBack.push_back({[] {}, {}});
    // Moves the profile away from where StartGameServices put it; otherwise the path check below
    // would pass even if the reset left it alone.
    ProfilePersistence::Configure(dataDir() / "elsewhere");
    engine::RunState::Reset();
    // The host is still alive here, so the null comes from the reset and not from its destruction.
    EXPECT_EQ(engine::NativeHost::Installed(), nullptr);
    EXPECT_EQ(ComplianceSettings::Current().mailDomain, ComplianceSettings{}.mailDomain);
    // Unconfigured, the profile sits beside the installed store, as before the run.
    EXPECT_EQ(ProfilePersistence::file(), dataDir() / ProfilePersistence::kFileName);
    EXPECT_TRUE(RewardCallBackScripts::MyRewardCallBack.empty());
    EXPECT_THROW(Velmora::Brackfield::ServiceLocator::Current(), std::exception);
}

TEST_F(GameStartupTest, ComplianceSettingsRefuseWhatIsNotAMailDomain) {
    const auto file = dataDir() / ComplianceSettings::kFileName;
    const std::string fallback = ComplianceSettings{}.mailDomain;
    struct Case {
        const char* text;
        std::string domain;
        bool warned;
    };
    // In the raw string \n stays two characters, and the JSON parser turns them into a real line
    // break inside the domain. A value that is present but refused warns, as does text that is not
    // JSON; a missing key takes the fallback silently.
    for (const Case& c : {Case{R"({"mailDomain": "mail.example.com"})", "mail.example.com", false},
                          Case{R"({"mailDomain": "a@b.com"})", fallback, true},
                          Case{R"({"mailDomain": "x.com\n<b>"})", fallback, true},
                          Case{R"({"mailDomain": 5})", fallback, true}, Case{"{{", fallback, true},
                          Case{"{}", fallback, false}}) {
        SCOPED_TRACE(c.text);
        // Without this, a warning from an earlier case would still be counted in this one.
        engine::Log::ClearCapture();
        std::ofstream(file) << c.text;
        EXPECT_EQ(ComplianceSettings::Load(file).mailDomain, c.domain);
        EXPECT_EQ(engine::Log::Count(engine::LogType::Warning) > 0, c.warned);
    }
}

}  // namespace
