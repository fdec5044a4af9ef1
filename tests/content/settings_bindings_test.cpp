// The keys the player chose in the settings reach the player's actions after a restart.
#include <gtest/gtest.h>

#include "content/player_character.h"
#include "platform/core/run_state.h"
#include "platform/input/input_action_asset.h"
#include "platform/input/player_input.h"
#include "progression/game_settings.h"
#include "support/world_fixture.h"

namespace {

// The rfind from position 0 matches only at the start of the path, so bindings of other devices
// are left out.
std::vector<std::string> KeysOf(engine::PlayerInput& input, const char* action) {
    std::vector<std::string> keys;
    for (const engine::InputBinding* b : input.actions()->FindAction(action)->bindings())
        if (b->path.rfind("<Keyboard>/", 0) == 0) keys.push_back(b->path);
    return keys;
}

class SettingsBindingsTest : public nba::testing::WorldFixture {};

TEST_F(SettingsBindingsTest, ARebindingSurvivesARestartAndABadOneKeepsTheAuthoredKey) {
    GameSettings::Configure(dataDir());
    GameSettings::current().bindingOverrides = {{"Jump", "<Keyboard>/f"},
                                                {"Reload", "<Keyboard>/noSuchKey"}};
    ASSERT_TRUE(GameSettings::SaveCurrent());

    RestartWorld();
    engine::RunState::Reset();
    GameSettings::Configure(dataDir());
    LoadScene([](engine::World&) {});
    engine::PlayerInput* input = content::AddPlayerActions(world().CreateGameObject("Player"));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(KeysOf(*input, "Jump"), std::vector<std::string>{"<Keyboard>/f"});
    EXPECT_EQ(KeysOf(*input, "Reload"), std::vector<std::string>{"<Keyboard>/r"});
    // Refused as the file is read, so the settings never hold it (nor the panel shows it).
    EXPECT_TRUE(logged(engine::LogType::Warning,
                       "the binding of 'Reload' names no key of the keyboard "
                       "('<Keyboard>/noSuchKey')"));
    EXPECT_EQ(GameSettings::current().bindingOverrides.count("Reload"), 0u);
}

}  // namespace
