// The settings panel of the main menu: opened by its button, its controls change and apply the
// settings at once, and closing it saves them in the data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/scenes.h"
#include "content/settings_panel.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/render/render_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progression/game_settings.h"
#include "support/game_fixture.h"

namespace nba::testing {
namespace {

using namespace engine;

class SettingsPanelTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GameSettings::Configure(dataDir());
        content::RegisterScenes(world());
        world().scenes().LoadNow(world().scenes().BuildIndexOf("MainMenu"));
        step();
    }
    void TearDown() override {
        // Later tests get the default settings (and window mode), not this test's folder.
        GameSettings::Configure(std::nullopt);
        GameFixture::TearDown();
    }
    static void Press(const char* name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<Button>()->Press();
    }
    static GameObject* Panel() {
        // Found while hidden too.
        const auto panels = FindObjectsOfType<content::SettingsPanel>(true);
        return panels.size() == 1 ? &panels[0]->gameObject() : nullptr;
    }
    static std::string Shown(const char* name) {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponentInChildren<Text>()->text()
                  : "<missing " + std::string(name) + ">";
    }
};

TEST_F(SettingsPanelTest, MenuPanelAppliesEachChangeAtOnceAndSavesOnClose) {
    GameObject* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), content::kSettingsPanelName);
    EXPECT_FALSE(panel->activeSelf());
    // Drawn over the menu's buttons, its own opener included.
    EXPECT_GT(panel->transform().GetSiblingIndex(),
              GameObject::Find("Btn Settings")->transform().GetSiblingIndex());
    Press("Btn Settings");
    step();
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_EQ(Shown("Slider Music Volume Value"), "80%");
    EXPECT_EQ(Shown("Toggle Shadows"), "开");

    Slider* music = GameObject::Find("Slider Music Volume")->GetComponent<Slider>();
    ASSERT_NE(music, nullptr);
    music->set_value(0.3f);
    Press("Toggle Shadows");
    step();
    // Applied before the panel closes.
    EXPECT_FLOAT_EQ(GameSettings::current().musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(AudioMixer::musicVolume(), 0.3f);
    EXPECT_FALSE(GameSettings::current().shadows);
    EXPECT_FALSE(RenderSettings::shadows());
    EXPECT_EQ(Shown("Slider Music Volume Value"), "30%");
    EXPECT_EQ(Shown("Toggle Shadows"), "关");
    EXPECT_FALSE(std::filesystem::exists(dataDir() / GameSettings::kFileName));

    Press("Btn Settings Back");
    step();
    EXPECT_FALSE(panel->activeSelf());
    const GameSettings saved = GameSettings::Load(dataDir() / GameSettings::kFileName);
    EXPECT_EQ(saved, GameSettings::current());
    EXPECT_FLOAT_EQ(saved.musicVolume, 0.3f);
    EXPECT_FALSE(saved.shadows);
    // The other fields kept their values.
    EXPECT_FLOAT_EQ(saved.masterVolume, GameSettings{}.masterVolume);
    EXPECT_TRUE(saved.fullscreen == GameSettings{}.fullscreen);
}

// "声音提示" steps through its three values and is saved with the rest.
TEST_F(SettingsPanelTest, TheSoundCuesChoiceStepsThroughItsValuesAndIsSaved) {
    Press("Btn Settings");
    step();
    EXPECT_EQ(Shown("Choice Sound Cues"), "静音时");
    const struct {
        const char* shown;
        GameSettings::SoundCues value;
    } steps[] = {{"开", GameSettings::SoundCues::On},
                 {"关", GameSettings::SoundCues::Off},
                 {"静音时", GameSettings::SoundCues::WhenMuted},
                 {"开", GameSettings::SoundCues::On}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.shown);
        Press("Choice Sound Cues");
        step();
        EXPECT_EQ(Shown("Choice Sound Cues"), s.shown);
        EXPECT_EQ(GameSettings::current().soundCues, s.value);
    }
    Press("Btn Settings Back");
    step();
    EXPECT_EQ(GameSettings::Load(dataDir() / GameSettings::kFileName).soundCues,
              GameSettings::SoundCues::On);
}

TEST_F(SettingsPanelTest, SlidersOfferTheSavedRangesAndReopeningShowsChangesMadeElsewhere) {
    Press("Btn Settings");
    step();
    Slider* fov = GameObject::Find("Slider Field Of View")->GetComponent<Slider>();
    ASSERT_NE(fov, nullptr);
    EXPECT_FLOAT_EQ(fov->minValue(), 60.0f);
    EXPECT_FLOAT_EQ(fov->maxValue(), 120.0f);
    // Past the end is held at the end, which the settings file accepts.
    fov->set_value(500.0f);
    EXPECT_FLOAT_EQ(GameSettings::current().fieldOfView, 120.0f);

    // Full screen flipped while the panel is closed (F11): the reopened panel says so.
    Press("Btn Settings Back");
    step();
    ASSERT_FALSE(Panel()->activeSelf());
    const bool fullscreen = !Screen::fullScreen();
    Screen::set_fullScreen(fullscreen);
    GameSettings::current().masterVolume = 0.5f;
    Press("Btn Settings");
    step();
    EXPECT_EQ(Shown("Toggle Fullscreen"), fullscreen ? "开" : "关");
    EXPECT_EQ(GameSettings::current().fullscreen, fullscreen);
    EXPECT_EQ(Shown("Slider Master Volume Value"), "50%");
    EXPECT_FLOAT_EQ(GameObject::Find("Slider Master Volume")->GetComponent<Slider>()->value(),
                    0.5f);
}

// A key the keyboard does not have is refused, with a warning, when the file is read: the row
// shows the authored key.
TEST_F(SettingsPanelTest, AKeyTheKeyboardDoesNotHaveKeepsTheAuthoredOne) {
    std::ofstream(dataDir() / GameSettings::kFileName)
        << R"({"bindingOverrides": {"Jump": "<Keyboard>/nosuchkey"}})";
    GameSettings::Configure(dataDir());
    EXPECT_TRUE(logged(LogType::Warning, "names no key of the keyboard"));
    EXPECT_EQ(GameSettings::current().bindingOverrides.count("Jump"), 0u);
    Press("Btn Settings");
    step();
    EXPECT_EQ(Shown("Key Jump"), "Space");
}

}  // namespace
}  // namespace nba::testing

namespace nba::testing {
namespace {

// A key row waits for the next key and binds the player's action to it; Escape gives up.
TEST_F(SettingsPanelTest, AKeyRowTakesTheNextKeyAndEscapeKeepsTheOldOne) {
    Press("Btn Settings");
    step();
    EXPECT_EQ(Shown("Key Jump"), "Space");
    EXPECT_EQ(Shown("Key Run"), "Shift");
    EXPECT_EQ(Shown("Key Movement/up"), "W");

    Press("Key Jump");
    step();
    EXPECT_EQ(Shown("Key Jump"), "按下按键…");
    PushKey("f", true);
    step();
    PushKey("f", false);
    EXPECT_EQ(GameSettings::current().bindingOverrides.at("Jump"), "<Keyboard>/f");
    EXPECT_EQ(Shown("Key Jump"), "F");

    Press("Key Reload");
    step();
    PushKey("escape", true);
    step();
    EXPECT_EQ(GameSettings::current().bindingOverrides.count("Reload"), 0u);
    EXPECT_EQ(Shown("Key Reload"), "R");

    Press("Btn Settings Back");
    step();
    EXPECT_EQ(GameSettings::Load(dataDir() / GameSettings::kFileName).bindingOverrides.at("Jump"),
              "<Keyboard>/f");
}

}  // namespace
}  // namespace nba::testing
