// The bot's own rules: how long it waits, and the pauses it did not ask for.
#include <gtest/gtest.h>

#include "autoplay/autoplay_bot.h"
#include "autoplay/autoplay_scripts.h"
#include "content/pause_screen.h"
#include "matches/match_pause.h"
#include "platform/core/engine.h"
#include "support/game_fixture.h"

namespace nba::testing {
namespace {

using namespace engine;

class AutoplayBotTest : public GameFixture {
protected:
    // Plays `play` as a script in an empty scene (with the pause screen when asked).
    autoplay::AutoplayBot& Play(std::function<Routine(autoplay::AutoplayBot&)> play,
                                bool withPauseScreen = false) {
        LoadScene([withPauseScreen](World& w) {
            if (!withPauseScreen) return;
            MatchPause& pause = content::BuildPauseScreen(w, [] {});
            content::PauseButton(pause.transform(), pause, Vector2(1830.0f, 1025.0f));
        });
        script_ = {"test", "a script of the test", std::move(play)};
        autoplay::AutoplayBot& bot = autoplay::StartAutoplay(world(), script_);
        step();
        return bot;
    }
    autoplay::AutoplayScript script_;
};

// A machine that draws a frame a second plays a third of a second of game in each: a wait of five
// seconds is five seconds of play, not five seconds of the wall clock.
TEST_F(AutoplayBotTest, ASlowMachinesLongFramesDoNotRunOutItsWaits) {
    autoplay::AutoplayBot& bot = Play([](autoplay::AutoplayBot& b) -> Routine {
        const float start = Time::time();
        co_await b.WaitFor([start] { return Time::time() - start >= 4.0f; },
                           "four seconds of game time", 5.0f);
    });
    for (int frame = 0; frame < 20 && !bot.report.finished; ++frame) step(1.0f);
    EXPECT_TRUE(bot.report.finished);
    EXPECT_TRUE(bot.report.passed) << bot.report.failure;
}

// A wait that never comes true still ends, paused or not.
TEST_F(AutoplayBotTest, AWaitThatNeverComesTrueFailsAfterItsTimeEvenWhilePaused) {
    autoplay::AutoplayBot& bot = Play([](autoplay::AutoplayBot& b) -> Routine {
        Time::set_timeScale(0.0f);
        co_await b.WaitFor([] { return false; }, "nothing", 2.0f);
    });
    advance(3.0f);
    EXPECT_TRUE(bot.report.finished);
    EXPECT_NE(bot.report.failure.find("gave up waiting for nothing"), std::string::npos)
        << bot.report.failure;
}

// The window lost the focus and the match paused: the bot presses 继续 as a person back at the
// keyboard would, and its game-time wait goes on; a pause it made itself it leaves alone.
TEST_F(AutoplayBotTest, APauseTheBotDidNotStartIsResumed) {
    autoplay::AutoplayBot& bot = Play(
        [](autoplay::AutoplayBot& b) -> Routine {
            Application::SetFocused(false);
            Application::SetFocused(true);
            co_await b.Wait(2.0f);
        },
        true);
    advance(1.0f);
    EXPECT_TRUE(logged(LogType::Message, "resuming it"));
    advance(3.0f);
    EXPECT_TRUE(bot.report.finished);
    EXPECT_TRUE(bot.report.passed) << bot.report.failure;
    EXPECT_FALSE(FindObjectOfType<MatchPause>()->paused());
}

TEST_F(AutoplayBotTest, APauseTheBotAskedForIsLeftToItsScript) {
    autoplay::AutoplayBot& bot = Play(
        [](autoplay::AutoplayBot& b) -> Routine {
            co_await b.Tap("Btn Pause");
            co_await b.Wait(0.0f);
            co_await NextFrame();
        },
        true);
    advance(1.0f);
    EXPECT_TRUE(bot.pauseAsked());
    EXPECT_TRUE(FindObjectOfType<MatchPause>()->paused());
    EXPECT_FALSE(logged(LogType::Message, "resuming it"));
}

}  // namespace
}  // namespace nba::testing
