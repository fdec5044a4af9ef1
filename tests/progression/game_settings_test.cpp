/*
 * Checks how the game's settings are read, corrected field by field, saved and put into effect.
 * Tests that go through the disk put something at the path from file(), or leave it absent, then
 * call Configure, which loads into the object behind current(), and read that object and the
 * captured log. Two others hand JSON text straight to Parse, which returns a value and collects
 * warnings in a vector. The current settings are shared state, so a test calls Configure before it
 * reads or saves them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/audio/audio_mixer.h"
#include "platform/core/run_state.h"
#include "platform/render/render_settings.h"
#include "progression/game_settings.h"
#include "support/world_fixture.h"

namespace {

class GameSettingsTest : public nba::testing::WorldFixture {
protected:
    std::filesystem::path file() const { return dataDir() / GameSettings::kFileName; }
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // following Configure reads it. Binary mode keeps the bytes exactly as given, which the byte
    // comparison of the set-aside copy relies on.
    void Write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
};

TEST_F(GameSettingsTest, ChosenSettingsSurviveARestart) {
    GameSettings::Configure(dataDir());
    GameSettings& s = GameSettings::current();
    s.masterVolume = 0.5f;
    s.musicVolume = 0.25f;
    s.mouseSensitivity = 2.0f;
    s.invertY = true;
    s.fieldOfView = 90.0f;
    s.resolutionScale = 0.5f;
    s.shadows = false;
    s.fullscreen = true;
    s.soundCues = GameSettings::SoundCues::Off;
    s.bindingOverrides["Jump"] = "<Keyboard>/f";
    // s refers to the live settings, so the expectation needs a copy of its own; compared through
    // s after the restart, the current settings could end up being compared with themselves.
    const GameSettings chosen = s;
    ASSERT_TRUE(GameSettings::SaveCurrent());

    RestartWorld();
    engine::RunState::Reset();
    // Configure comes last, after the world and the run state are renewed, so the mixer and
    // renderer values checked below are those in force once the file has been loaded again.
    GameSettings::Configure(dataDir());
    EXPECT_EQ(GameSettings::current(), chosen);
    // Applied at start: the mixer and the renderer run with them.
    EXPECT_FLOAT_EQ(engine::AudioMixer::masterVolume(), 0.5f);
    EXPECT_FLOAT_EQ(engine::AudioMixer::musicVolume(), 0.25f);
    EXPECT_FALSE(engine::RenderSettings::shadows());
    EXPECT_FLOAT_EQ(engine::RenderSettings::resolutionScale(), 0.5f);
    EXPECT_TRUE(engine::Screen::fullScreen());
}

TEST_F(GameSettingsTest, NoFileGivesTheDefaultsQuietly) {
    GameSettings::Configure(dataDir());
    EXPECT_EQ(GameSettings::current(), GameSettings{});
    EXPECT_FALSE(logged(engine::LogType::Warning, "Settings"));
}

// A file that holds no settings at all is kept under a time-stamped name, with a log line naming
// it, before the panel's "返回" writes the defaults over it: what the player chose can be found.
TEST_F(GameSettingsTest, AFileThatIsNoSettingsIsSetAsideAndGivesTheDefaults) {
    // The first four texts are broken JSON, JSON of the wrong kind and an empty file. The fifth is
    // a well-formed object with 2,097,152 spaces before its closing brace, so only its size can
    // get it refused, and its invertY must not be taken over. The last opens 100 nested arrays and
    // closes none.
    const std::string texts[] = {"{ not json",
                                 "[1, 2]",
                                 "42",
                                 "",
                                 "{\"invertY\": true" + std::string(2 * 1024 * 1024, ' ') + "}",
                                 "{\"invertY\": " + std::string(100, '[')};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 20));
        engine::Log::ClearCapture();
        // The previous case leaves its set-aside copy and a newly saved settings file behind. They
        // are removed so that the count of exactly one kept file below speaks for this text alone.
        for (const auto& e : std::filesystem::directory_iterator(dataDir()))
            std::filesystem::remove(e.path());
        Write(text);
        GameSettings::Configure(dataDir());
        EXPECT_EQ(GameSettings::current(), GameSettings{});
        EXPECT_TRUE(logged(engine::LogType::Warning, "every setting is at its default"));
        std::vector<std::filesystem::path> kept;
        for (const auto& e : std::filesystem::directory_iterator(dataDir()))
            if (e.path().filename().string().starts_with("settings.corrupt.")) kept.push_back(e);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(logged(engine::LogType::Warning, kept[0].filename().string()));
        // Saving before the copy is read back shows two things: this run may write a new settings
        // file, and doing so leaves the set-aside one untouched.
        ASSERT_TRUE(GameSettings::SaveCurrent());
        std::ifstream in(kept[0], std::ios::binary);
        const std::string copy{std::istreambuf_iterator<char>(in), {}};
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings on a failure, and
        // one of them is over two megabytes long.
        EXPECT_TRUE(copy == text) << "the copy keeps the bytes as they were";
    }
}

// A settings file that exists but cannot be read is left as it is: the run has the defaults and
// does not save over it.
TEST_F(GameSettingsTest, AFileThatCannotBeReadIsNotSavedOver) {
    // A folder under the settings file's name is a simple way to have a path that exists but
    // cannot be read as a file.
    std::filesystem::create_directory(file());
    GameSettings::Configure(dataDir());
    EXPECT_EQ(GameSettings::current(), GameSettings{});
    EXPECT_TRUE(logged(engine::LogType::Error, "cannot be read (it is a folder)"));
    // The change gives the save something new to write, so the refusal cannot be put down to
    // unchanged settings.
    GameSettings::current().invertY = true;
    EXPECT_FALSE(GameSettings::SaveCurrent());
    EXPECT_TRUE(std::filesystem::is_directory(file()));
}

// Each bad field falls back on its own; the good one beside it is kept.
TEST_F(GameSettingsTest, EachBadFieldFallsBackToItsDefaultAlone) {
    // json is a single member without braces, spliced into an object by the loop; warning is a
    // part of the expected message, not its whole text.
    struct Case {
        const char* json;
        const char* warning;
    };
    const Case cases[] = {
        {R"("masterVolume": "loud")", "'masterVolume' is not a number"},
        {R"("masterVolume": 1.5)", "'masterVolume' = 1.5 is outside"},
        {R"("mouseSensitivity": -1)", "'mouseSensitivity' = -1 is outside"},
        {R"("fieldOfView": 10)", "'fieldOfView' = 10 is outside"},
        {R"("resolutionScale": 0)", "'resolutionScale' = 0 is outside"},
        {R"("shadows": "no")", "'shadows' is not true or false"},
        {R"("invertY": 1)", "'invertY' is not true or false"},
        {R"("bindingOverrides": ["f"])", "'bindingOverrides' is not an object"},
        {R"("bindingOverrides": {"Jump": 3})", "the binding of 'Jump' is not a control path"},
        {R"("bindingOverrides": {"Jump": "<Keyboard>/nosuchkey"})",
         "the binding of 'Jump' names no key of the keyboard ('<Keyboard>/nosuchkey')"},
        {R"("bindingOverrides": {"Jump": "<Mouse>/leftButton"})",
         "the binding of 'Jump' names no key of the keyboard"},
        {R"("soundCues": "sometimes")", "'soundCues' = \"sometimes\" is not"},
        {R"("soundCues": true)", "'soundCues' = true is not"},
        {R"("colour": "blue")", "unknown setting 'colour'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> warnings;
        // The first case becomes {"effectsVolume": 0.3, "masterVolume": "loud"}. The result must
        // equal the defaults with only effectsVolume at 0.3, and give one warning, so the good
        // field may not produce a message of its own.
        const GameSettings s =
            GameSettings::Parse(std::string("{\"effectsVolume\": 0.3, ") + c.json + "}", &warnings);
        GameSettings expected;
        expected.effectsVolume = 0.3f;
        EXPECT_EQ(s, expected);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    }
}

// The voice cues show always, never, or only while the nextbots' voices cannot be heard.
TEST_F(GameSettingsTest, SoundCuesShowByTheirSettingAndTheVolumes) {
    using Cues = GameSettings::SoundCues;
    struct Case {
        Cues cues;
        float master, effects;
        bool shown;
    };
    // WhenMuted asks whether either volume is zero, not whether the sound is faint: the last row
    // has 0.05 * 0.5 = 0.025 of full volume and still shows no cues. Off and On disregard the
    // volumes, as the first two rows show at both extremes.
    const Case cases[] = {
        {.cues = Cues::Off, .master = 0.0f, .effects = 0.0f, .shown = false},
        {.cues = Cues::On, .master = 1.0f, .effects = 1.0f, .shown = true},
        {.cues = Cues::WhenMuted, .master = 1.0f, .effects = 1.0f, .shown = false},
        {.cues = Cues::WhenMuted, .master = 0.0f, .effects = 1.0f, .shown = true},
        {.cues = Cues::WhenMuted, .master = 1.0f, .effects = 0.0f, .shown = true},
        {.cues = Cues::WhenMuted, .master = 0.05f, .effects = 0.5f, .shown = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.cues) << " " << c.master << " " << c.effects);
        GameSettings s;
        s.soundCues = c.cues;
        s.masterVolume = c.master;
        s.effectsVolume = c.effects;
        EXPECT_EQ(s.SoundCuesShown(), c.shown);
    }
    EXPECT_EQ(GameSettings{}.soundCues, Cues::WhenMuted);
    for (const char* name : {"off", "on", "muted"}) {
        SCOPED_TRACE(name);
        std::vector<std::string> warnings;
        // The doubled braces are fmt's escape for literal ones, so "off" yields {"soundCues":
        // "off"}. The search below expects ToJson to put one space after the colon.
        const GameSettings read =
            GameSettings::Parse(fmt::format(R"({{"soundCues": "{}"}})", name), &warnings);
        EXPECT_TRUE(warnings.empty());
        EXPECT_NE(read.ToJson().find(fmt::format(R"("soundCues": "{}")", name)), std::string::npos);
    }
}

TEST_F(GameSettingsTest, ABadFieldInTheFileIsLoggedWithTheFileAndTheRestLoads) {
    // One good and one bad field in a real file: what Parse reports as a warning must reach the
    // log through Configure, along with the file's name.
    Write(R"({"musicVolume": 0.1, "fieldOfView": "wide"})");
    GameSettings::Configure(dataDir());
    EXPECT_FLOAT_EQ(GameSettings::current().musicVolume, 0.1f);
    EXPECT_FLOAT_EQ(GameSettings::current().fieldOfView, GameSettings::kDefaultFieldOfView);
    EXPECT_TRUE(logged(engine::LogType::Warning, "'fieldOfView' is not a number"));
    EXPECT_TRUE(logged(engine::LogType::Warning, GameSettings::kFileName));
}

TEST_F(GameSettingsTest, WithoutAFolderNothingIsSaved) {
    GameSettings::Configure(std::nullopt);
    GameSettings::current().shadows = false;
    EXPECT_FALSE(GameSettings::SaveCurrent());
    // file() still names a path in the fixture's data folder, so this shows that a missing folder
    // setting does not fall back to that place.
    EXPECT_FALSE(std::filesystem::exists(file()));
}

}  // namespace
