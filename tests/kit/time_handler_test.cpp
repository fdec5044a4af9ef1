#include <gtest/gtest.h>

#include "kit/time_handler.h"
#include "support/world_fixture.h"

namespace {

using namespace Velmora::Brackfield;
using engine::Time;

class TimeHandlerTest : public nba::testing::WorldFixture {
protected:
    TimeHandler& handler() {
        if (!handler_) handler_ = &world().CreateGameObject("Time").AddComponent<TimeHandler>();
        return *handler_;
    }
    TimeHandler* handler_ = nullptr;
};

TEST_F(TimeHandlerTest, IncreaseStaysWithinZeroAndOne) {
    struct Case {
        float start, by, expected;
    };
    for (const Case& c : {Case{1.0f, -5.0f, 0.0f}, Case{0.8f, 0.5f, 1.0f}, Case{0.5f, 0.1f, 0.6f},
                          Case{0.0f, -0.1f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.by);
        handler().current = c.start;
        handler().Increase(c.by);
        EXPECT_FLOAT_EQ(handler().current, c.expected);
        EXPECT_FLOAT_EQ(Time::timeScale(), c.expected);
        EXPECT_FALSE(handler().paused);
    }
}

TEST_F(TimeHandlerTest, ChangeIsNotClamped) {
    handler().Change(2.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f);
    handler().Scale();
    EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f);
}

TEST_F(TimeHandlerTest, ToggleTwiceReturnsToTheScaleBefore) {
    handler().Change(0.4f);
    handler().Toggle();
    EXPECT_TRUE(handler().paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    handler().Toggle();
    EXPECT_FALSE(handler().paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f);
}

TEST_F(TimeHandlerTest, SpeedChangeWhilePausedAppliesAtOnceAndKeepsPaused) {
    handler().Pause();
    handler().Increase(-0.3f);
    EXPECT_TRUE(handler().paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.7f);
    handler().Toggle();
    EXPECT_FALSE(handler().paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.7f);
}

}  // namespace
