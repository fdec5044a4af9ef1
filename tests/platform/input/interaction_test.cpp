// Interaction timings: when holds, taps and presses start, perform and cancel.
#include <gtest/gtest.h>

#include "input_test_fixture.h"

namespace nba::testing {
namespace {

using engine::InputActionPhase;
using P = InputActionPhase;
// Used for performs that come with a release: the key-up is applied one frame after the wait ends,
// so a tap held for 0.1 s is expected at 0.1 + 1/60, about 0.117 s.
constexpr float kStep = 1.0f / 60.0f;  // the fixture's frame

struct TimingCase {
    const char* name;
    const char* interactions;
    float holdSeconds;  // how long the key stays down
    std::vector<P> expected;
    float performedAfter;  // seconds from the press to performed; < 0 when it never performs
};

class InteractionTiming : public InputFixture, public ::testing::WithParamInterface<TimingCase> {};

// Runs one row of the table: press, hold, release, then a further second of idle frames. Phases
// are compared as a whole list, so a missing, extra or reordered report fails the row.
TEST_P(InteractionTiming, ReportsPhasesAtTheRightTimes) {
    const TimingCase& tc = GetParam();
    engine::InputAction action("Act", engine::InputActionType::Button, "<Keyboard>/space",
                               tc.interactions);
    PhaseLog log;
    log.Attach(action);
    action.Enable();

    KeyDown("space");
    step();
    // Read after the step, so times are measured from the frame that applied the press and not
    // from the moment the event was pushed.
    const double pressedAt = input().now();
    advance(tc.holdSeconds);
    KeyUp("space");
    step();
    advance(1.0f);  // nothing may follow the release

    EXPECT_EQ(log.phases(), tc.expected) << tc.name;
    for (const auto& e : log.entries) {
        if (e.phase != P::Performed) continue;
        // Rows that must not perform carry -1, so a stray Performed stops here instead of being
        // compared with a meaningless time.
        ASSERT_GE(tc.performedAfter, 0.0f) << tc.name;
        // Reports can come only when a frame runs, so one frame of difference is accepted; the
        // extra one percent absorbs rounding.
        EXPECT_NEAR(e.time - pressedAt, tc.performedAfter, kFrame * 1.01) << tc.name;
    }
}

// Durations are chosen to stay clear of the limits even with the extra release frame: the short
// default hold lasts 0.35 + 1/60, about 0.367 s, still under 0.4. Holds and plain presses end with
// Canceled on release, while a tap or a release-only press performs on the release and reports
// nothing after it. The row with an empty interaction string expects the same phases and time as
// Press.
INSTANTIATE_TEST_SUITE_P(
    Table, InteractionTiming,
    ::testing::Values(
        TimingCase{"hold kept past its duration",
                   "Hold(duration=0.3)",
                   0.5f,
                   {P::Started, P::Performed, P::Canceled},
                   0.3f},
        TimingCase{
            "hold released early", "Hold(duration=0.3)", 0.1f, {P::Started, P::Canceled}, -1.0f},
        TimingCase{"hold uses 0.4 s by default",
                   "Hold",
                   0.6f,
                   {P::Started, P::Performed, P::Canceled},
                   0.4f},
        TimingCase{
            "hold just short of the default", "Hold", 0.35f, {P::Started, P::Canceled}, -1.0f},
        TimingCase{"tap released quickly", "Tap", 0.1f, {P::Started, P::Performed}, 0.1f + kStep},
        TimingCase{"tap held too long", "Tap", 0.5f, {P::Started, P::Canceled}, -1.0f},
        TimingCase{"tap with a longer window",
                   "Tap(duration=0.6)",
                   0.5f,
                   {P::Started, P::Performed},
                   0.5f + kStep},
        TimingCase{"press performs on the press",
                   "Press",
                   0.5f,
                   {P::Started, P::Performed, P::Canceled},
                   0.0f},
        TimingCase{"press on release only",
                   "Press(behavior=1)",
                   0.5f,
                   {P::Started, P::Performed},
                   0.5f + kStep},
        TimingCase{"default button", "", 0.5f, {P::Started, P::Performed, P::Canceled}, 0.0f}),
    [](const ::testing::TestParamInfo<TimingCase>& param) {
        // GoogleTest accepts only letters, digits and underscores here, so "hold uses 0.4 s by
        // default" becomes "hold_uses_0_4_s_by_default". Names must still differ after the
        // replacement. The cast matters because isalnum is undefined for negative char values.
        std::string n = param.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST_F(InputFixture, ContextNamesTheInteractionThatDroveThePhase) {
    engine::InputAction jump("Jump", engine::InputActionType::Button, "<Keyboard>/space",
                             "Hold(duration=0.3,pressPoint=0.4)");
    PhaseLog log;
    log.Attach(jump);
    jump.Enable();
    KeyDown("space");
    step();
    advance(0.4f);
    KeyUp("space");
    step();
    ASSERT_EQ(log.phases(), (std::vector<P>{P::Started, P::Performed, P::Canceled}));
    // Canceled is checked too: the release must still name the hold, even though the hold has
    // already performed.
    for (const auto& e : log.entries) EXPECT_TRUE(e.byHold);

    // No interaction string is given, so the context must report a null interaction, which the log
    // stores as byDefault.
    engine::InputAction fire("Fire", engine::InputActionType::Button, "<Keyboard>/f");
    PhaseLog plain;
    plain.Attach(fire);
    fire.Enable();
    KeyDown("f");
    step();
    ASSERT_FALSE(plain.entries.empty());
    EXPECT_TRUE(plain.entries.front().byDefault);
}

// With a press point of 0.4, a trigger at 0.35 does not even start the hold, and 0.45 does. The
// 0.35 s wait then outlasts the 0.3 s duration. The trigger is never let go, so no Canceled is
// expected.
TEST_F(InputFixture, HoldPressPointComparesTheAnalogueValue) {
    engine::InputAction jump("Jump", engine::InputActionType::Button, "<Gamepad>/rightTrigger",
                             "Hold(duration=0.3,pressPoint=0.4)");
    PhaseLog log;
    log.Attach(jump);
    jump.Enable();
    PadAxis("rightTrigger", 0.35f);
    step();
    EXPECT_TRUE(log.entries.empty()) << "below the press point";
    PadAxis("rightTrigger", 0.45f);
    step();
    advance(0.35f);
    EXPECT_EQ(log.phases(), (std::vector<P>{P::Started, P::Performed}));
}

// The same key feeds a hold and a tap on two actions: a short press performs only the tap, a
// long one only the hold.
TEST_F(InputFixture, OneKeyDrivesAHoldAndATapApart) {
    engine::InputAction holster("Holster", engine::InputActionType::Button, "<Keyboard>/h", "Hold");
    engine::InputAction lower("Lower Weapon", engine::InputActionType::Button, "<Keyboard>/h",
                              "Tap");
    PhaseLog holds, taps;
    holds.Attach(holster);
    taps.Attach(lower);
    holster.Enable();
    lower.Enable();

    // Only Performed is counted, because the interaction that loses still reports Started and
    // Canceled.
    auto performed = [](const PhaseLog& l) {
        return std::count_if(l.entries.begin(), l.entries.end(),
                             [](auto& e) { return e.phase == P::Performed; });
    };
    KeyDown("h");
    step();
    advance(0.1f);
    KeyUp("h");
    step();
    EXPECT_EQ(performed(taps), 1);
    EXPECT_EQ(performed(holds), 0);

    KeyDown("h");
    step();
    advance(0.6f);
    KeyUp("h");
    step();
    // Counts run on from the first press: the tap stays at 1 after the 0.6 s press, which is past
    // the hold's default of 0.4 s, and the hold goes from 0 to 1.
    EXPECT_EQ(performed(taps), 1);
    EXPECT_EQ(performed(holds), 1);
}

// Both events wait in the queue for the same frame. Comparing only the key's state at the start
// and end of that frame would miss the shot, so each event has to count by itself.
TEST_F(InputFixture, PressAndReleaseInOneFrameStillReportsBoth) {
    engine::InputAction fire("Fire", engine::InputActionType::Button, "<Keyboard>/f");
    PhaseLog log;
    log.Attach(fire);
    fire.Enable();
    KeyDown("f");
    KeyUp("f");
    step();
    EXPECT_EQ(log.phases(), (std::vector<P>{P::Started, P::Performed, P::Canceled}));
}

TEST_F(InputFixture, DisablingAnActionInProgressCancelsIt) {
    engine::InputAction fire("Fire", engine::InputActionType::Button, "<Keyboard>/f");
    PhaseLog log;
    log.Attach(fire);
    fire.Enable();
    KeyDown("f");
    step();
    // Canceled is expected straight from Disable(), with no frame in between. The later key
    // release must add nothing, so the log stays at three entries.
    fire.Disable();
    EXPECT_EQ(log.phases(), (std::vector<P>{P::Started, P::Performed, P::Canceled}));
    EXPECT_EQ(fire.phase(), P::Disabled);
    KeyUp("f");
    step();
    EXPECT_EQ(log.entries.size(), 3u);
}

}  // namespace
}  // namespace nba::testing
