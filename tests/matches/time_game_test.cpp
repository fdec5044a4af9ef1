#include <gtest/gtest.h>

#include "matches/time_game.h"
#include "support/game_fixture.h"

namespace {

class TimeGameTest : public nba::testing::GameFixture {
protected:
    // A scene holding one timer with the given interval.
    void Scene(float target) {
        LoadScene([target](engine::World& w) {
            w.CreateGameObject("TimeGame").AddComponent<TimeGame>().TargetTime = target;
        });
    }
    // Game time of each "Time" request, sampled after every frame.
    std::vector<float> RunFor(float seconds) {
        std::vector<float> at;
        const int frames = int(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            const int before = native().CountOf("Time");
            step();
            if (native().CountOf("Time") > before) at.push_back(engine::Time::time());
        }
        return at;
    }
};

TEST_F(TimeGameTest, AsksOncePerIntervalOfGameTime) {
    Scene(2.0f);
    const auto at = RunFor(6.5f);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 2.0f, 0.05f);
    EXPECT_NEAR(at[1] - at[0], 2.0f, 0.05f);
    EXPECT_NEAR(at[2] - at[1], 2.0f, 0.05f);
    // The request goes through the bridge's general form: no argument, no log line.
    EXPECT_TRUE(native().calls().back().arguments.empty());
}

TEST_F(TimeGameTest, PausedGameMakesNoRequestAndTheIntervalContinuesAfter) {
    Scene(2.0f);
    RunFor(1.5f);
    engine::Time::set_timeScale(0.0f);
    EXPECT_TRUE(RunFor(5.0f).empty());
    engine::Time::set_timeScale(1.0f);
    const auto at = RunFor(1.0f);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0], 2.0f, 0.05f);
}

TEST_F(TimeGameTest, FirstTimerSurvivesSceneLoadsAndLaterOnesRemoveThemselves) {
    Scene(2.0f);
    TimeGame* first = TimeGame::instance.get();
    ASSERT_NE(first, nullptr);
    RunFor(1.5f);
    world().scenes().LoadScene(0);  // the scene holds another timer
    const auto at = RunFor(2.0f);
    EXPECT_EQ(TimeGame::instance.get(), first);
    EXPECT_EQ(engine::FindObjectsOfType<TimeGame>().size(), 1u);
    // Still on the first timer's schedule: one request, 2 s after its start.
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0], 2.0f, 0.05f);
}

TEST_F(TimeGameTest, NonPositiveIntervalIsRefusedWithALoggedError) {
    Scene(0.0f);
    EXPECT_TRUE(RunFor(1.0f).empty());
    EXPECT_TRUE(logged(engine::LogType::Error, "TargetTime must be positive"));
}

}  // namespace
