/*
 * Tests the handler that drives the engine's time scale from a stored speed and a paused flag.
 * Calls on the handler are checked against both its own fields and Time::timeScale, because the
 * two can differ: a pause sets the scale to zero while the stored speed survives. The last test
 * goes through real input actions, pushing key events into the world and stepping it, to show that
 * a key press counts once however many phases the handler is told about.
 */
#include <gtest/gtest.h>

#include "kit/time_handler.h"
#include "platform/input/input_system.h"
#include "support/world_fixture.h"

namespace {

using namespace Velmora::Brackfield;
using engine::Time;

class TimeHandlerTest : public nba::testing::WorldFixture {
protected:
    TimeHandler& handler() {
        // Created on first use, when the world is already set up, and then shared by all calls in
        // the test.
        if (!handler_) handler_ = &world().CreateGameObject("Time").AddComponent<TimeHandler>();
        return *handler_;
    }
    TimeHandler* handler_ = nullptr;
};

TEST_F(TimeHandlerTest, IncreaseStaysWithinZeroAndOne) {
    struct Case {
        float start, by, expected;
    };
    // The sums are 1.0 - 5.0 = -4.0, held at 0, and 0.8 + 0.5 = 1.3, held at 1; the third row
    // stays inside the range and is left as it is.
    for (const Case& c : {Case{1.0f, -5.0f, 0.0f}, Case{0.8f, 0.5f, 1.0f}, Case{0.5f, 0.1f, 0.6f},
                          Case{0.0f, -0.1f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.by);
        // The handler is the same for all rows, so each one sets its own starting speed.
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
    // Applying the stored speed again must not clamp it either.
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
    // The speed starts at 1.0, so 1.0 - 0.3 = 0.7 takes effect although the flag still says
    // paused. The toggle that follows clears the flag and leaves 0.7 in force.
    handler().Increase(-0.3f);
    EXPECT_TRUE(handler().paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.7f);
    handler().Toggle();
    EXPECT_FALSE(handler().paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.7f);
}

TEST_F(TimeHandlerTest, InputHandlersActOnlyWhenTheirActionIsPerformed) {
    world().GetSubsystem<engine::InputSystem>();
    struct Binding {
        const char* action;
        const char* key;
        void (TimeHandler::*handler)(const engine::InputAction::CallbackContext&);
    };
    const Binding bindings[] = {{"Time Speed Up", "u", &TimeHandler::OnIncrease},
                                {"Time Speed Down", "j", &TimeHandler::OnDecrease},
                                {"Time Speed Toggle", "t", &TimeHandler::OnToggle}};
    // Owns the actions until the test ends; they have to outlive the loop that enables them to
    // receive the key events below.
    std::vector<std::unique_ptr<engine::InputAction>> actions;
    for (const Binding& b : bindings) {
        auto action = std::make_unique<engine::InputAction>(
            b.action, engine::InputActionType::Button, std::string("<Keyboard>/") + b.key);
        // Every phase reaches the handler; only "performed" may change anything.
        auto forward = [this, h = b.handler](const engine::InputAction::CallbackContext& c) {
            (handler().*h)(c);
        };
        action->started.Add(forward);
        action->performed.Add(forward);
        action->canceled.Add(forward);
        action->Enable();
        actions.push_back(std::move(action));
    }
    // Press and release are handled in separate frames, so the action goes through its whole cycle
    // before the next key.
    const auto press = [this](const char* key) {
        engine::InputEvent down;
        down.type = engine::InputEvent::Type::KeyDown;
        down.control = key;
        world().PushInputEvent(down);
        step();
        engine::InputEvent up = down;
        up.type = engine::InputEvent::Type::KeyUp;
        world().PushInputEvent(up);
        step();
    };
    // One press moves the speed by 0.1: 0.5 to 0.4, then twice up to 0.6. If another phase also
    // counted, the steps would be larger. The toggle alone would not show this, since three flips
    // end where one does.
    handler().current = 0.5f;
    press("j");
    EXPECT_FLOAT_EQ(handler().current, 0.4f);
    press("u");
    press("u");
    EXPECT_FLOAT_EQ(handler().current, 0.6f);
    press("t");
    EXPECT_TRUE(handler().paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    press("t");
    EXPECT_FALSE(handler().paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.6f);
}

}  // namespace
