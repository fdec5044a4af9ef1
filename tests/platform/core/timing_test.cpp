// Time, physics steps, routines and delayed calls.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "support/world_fixture.h"

namespace {

using namespace engine;

// Checks everything that depends on the game clock: physics steps, frame time, routines, delayed
// calls and the seeded random numbers. The fixture starts each test in an empty scene. Tests set
// up a component, move time with step() or advance(), and then read counters or logs the component
// kept. In step(), a whole number means that many frames, while a float is the length of one frame
// in seconds. Setting the time scale to 0 in the middle of a test shows which clocks stop.
class TimingTest : public nba::testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        LoadScene([](World&) {});
    }
};

class StepCounter : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// The expected count is the frame length, capped at 1/3 s, times the scale, divided by 0.02 and
// rounded down. For 0.1 s at scale 0.5 that is 0.05 / 0.02 = 2.5, so 2 steps.
struct StepCase {
    float frameSeconds;
    float timeScale;
    int expectedSteps;
};

class PhysicsStepTest : public TimingTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsStepTest, StepsFollowScaledTime) {
    StepCounter& c = CreateGameObject("Counter").AddComponent<StepCounter>();
    step();  // Start runs; the first frame may step too
    c.steps = 0;
    // Time left over from the first frame would count towards this one: with 0.015 s carried over,
    // the 0.01 s case would step once instead of not at all.
    world().time().fixedAccumulator = 0.0;
    Time::set_timeScale(GetParam().timeScale);
    step(GetParam().frameSeconds);
    EXPECT_EQ(c.steps, GetParam().expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(Frames, PhysicsStepTest,
                         ::testing::Values(StepCase{0.02f, 1.0f, 1}, StepCase{0.05f, 1.0f, 2},
                                           // a long frame is capped at 1/3 s: 16 steps of 0.02
                                           StepCase{1.0f, 1.0f, 16}, StepCase{0.1f, 0.0f, 0},
                                           StepCase{0.1f, 0.5f, 2}, StepCase{0.01f, 1.0f, 0}));

TEST_F(TimingTest, TimeDoesNotRestartWithScenesAndDeltaIsCapped) {
    // Longer than the cap, so the reported delta is 1/3 s and not the half second that was asked
    // for.
    step(0.5f);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6);
    const float before = Time::time();
    world().scenes().Register(1, "Other", [](World&) {});
    world().scenes().LoadScene("Other");
    step();
    EXPECT_GT(Time::time(), before);
}

class RoutineOwner : public Component {
public:
    std::vector<std::string> log;
    bool gate = false;

    // Leaves one log entry after each kind of wait, so the last entry tells where the routine is
    // suspended.
    Routine Waits() {
        log.push_back("start");
        co_await WaitForSeconds(0.0f);
        log.push_back("after-zero");
        co_await WaitForSeconds(1.0f);
        log.push_back("after-one");
        co_await WaitUntil([this] { return gate; });
        log.push_back("after-gate");
        // The parent stays suspended until the child has finished, and the child runs to its own
        // first wait straight away.
        co_await Child();
        log.push_back("after-child");
    }
    Routine Child() {
        log.push_back("child");
        co_await NextFrame();
        log.push_back("child-end");
    }
};

TEST_F(TimingTest, RoutinesRunToTheirFirstWaitAndZeroSecondsStillYields) {
    RoutineOwner& o = CreateGameObject("Owner").AddComponent<RoutineOwner>();
    o.StartCoroutine(o.Waits());
    // StartCoroutine itself runs the body up to the first wait; no frame has passed yet.
    EXPECT_EQ(o.log, (std::vector<std::string>{"start"}));
    step();
    EXPECT_EQ(o.log.back(), "after-zero");
    // 0.9 s is short of the one-second wait. The 0.2 s below bring it to 1.1 s.
    advance(0.9f);
    EXPECT_EQ(o.log.back(), "after-zero");
    advance(0.2f);
    EXPECT_EQ(o.log.back(), "after-one");
    // Time alone doesn't open the gate: five more frames leave the routine where it was.
    step(5);
    EXPECT_EQ(o.log.back(), "after-one");
    o.gate = true;
    step();
    // A single frame passes the gate, logs "after-gate", enters the child and stops at the child's
    // wait.
    EXPECT_EQ(o.log.back(), "child");
    step(3);
    EXPECT_EQ(o.log.back(), "after-child");
}

TEST_F(TimingTest, RoutinesFreezeAtTimeScaleZeroAndStopWhenDeactivated) {
    RoutineOwner& o = CreateGameObject("Owner").AddComponent<RoutineOwner>();
    auto handle = o.StartCoroutine(o.Waits());
    step();
    Time::set_timeScale(0.0f);
    // Five seconds at scale 0 count for nothing against the one-second wait.
    advance(5.0f);
    EXPECT_EQ(o.log.back(), "after-zero");
    Time::set_timeScale(1.0f);
    o.gameObject().SetActive(false);
    EXPECT_FALSE(handle.running());
    o.gameObject().SetActive(true);
    // Long enough to finish the wait had the routine survived, so the unchanged log means it was
    // stopped and not merely held.
    advance(2.0f);
    EXPECT_EQ(o.log.back(), "after-zero") << "a stopped routine does not come back";
    EXPECT_EQ(world().routineCount(), 0u);
}

TEST_F(TimingTest, StoppingARoutineStopsItsChild) {
    RoutineOwner& o = CreateGameObject("Owner").AddComponent<RoutineOwner>();
    auto handle = o.StartCoroutine(o.Waits());
    // Passes both timed waits and leaves the routine at the gate.
    advance(1.2f);
    o.gate = true;
    step();
    ASSERT_EQ(o.log.back(), "child");
    o.StopCoroutine(handle);
    step(3);
    EXPECT_EQ(o.log.back(), "child");
    // Zero means that the child went too. Stopping only the parent would leave the child in the
    // count.
    EXPECT_EQ(world().routineCount(), 0u);
}

TEST_F(TimingTest, RoutineExceptionIsLoggedAndEndsOnlyThatRoutine) {
    class Faulty : public Component {
    public:
        int ticks = 0;
        Routine Bad() {
            // Waiting first moves the throw into a later frame, away from the StartCoroutine call.
            co_await NextFrame();
            throw std::runtime_error("routine broke");
        }
        Routine Good() {
            for (;;) {
                ++ticks;
                co_await NextFrame();
            }
        }
    };
    Faulty& f = CreateGameObject("F").AddComponent<Faulty>();
    f.StartCoroutine(f.Bad());
    f.StartCoroutine(f.Good());
    step(3);
    EXPECT_TRUE(logged(LogType::Exception, "routine broke"));
    // One tick from the start itself and one from each of the three frames.
    EXPECT_EQ(f.ticks, 4);
}

TEST_F(TimingTest, ConditionThatStopsOrBreaksItsRoutineEndsOnlyThatRoutine) {
    class Waiter : public Component {
    public:
        bool resumed = false;
        // The condition is moved into the wait, which then owns it. `resumed` is set only if the
        // routine is continued afterwards.
        Routine Until(std::function<bool()> condition) {
            co_await WaitUntil(std::move(condition));
            resumed = true;
        }
    };
    Waiter& quitter = CreateGameObject("Quitter").AddComponent<Waiter>();
    // Returns true after stopping its own routine. The stop wins, so `resumed` stays false.
    quitter.StartCoroutine(quitter.Until([&quitter] {
        quitter.StopAllCoroutines();  // "done waiting": stops the routine that asks
        return true;
    }));
    Waiter& thrower = CreateGameObject("Thrower").AddComponent<Waiter>();
    // Throws an int, which carries no message text, hence "unknown exception" in the log. The
    // return type is spelled out because a body without a return would give void.
    thrower.StartCoroutine(thrower.Until([]() -> bool { throw 42; }));
    Waiter& patient = CreateGameObject("Patient").AddComponent<Waiter>();
    int asked = 0;
    // True on the third time it is asked, which the four frames allow for. It shows that the two
    // failing waits didn't hold up this one.
    patient.StartCoroutine(patient.Until([&asked] { return ++asked == 3; }));
    step(4);
    EXPECT_FALSE(quitter.resumed);
    EXPECT_FALSE(thrower.resumed);
    EXPECT_TRUE(
        logged(LogType::Exception, "Waiter.routine condition on 'Thrower': unknown exception"));
    EXPECT_TRUE(patient.resumed);
    EXPECT_EQ(world().routineCount(), 0u);
}

TEST_F(TimingTest, RoutineThatDestroysItsOwnObjectAndThrowsIsLoggedWithoutIt) {
    class Doomed : public Component {
    public:
        Routine LastWords() {
            co_await NextFrame();
            // Destroys the component that owns the running routine. The throw after it uses no
            // members, and the log can name neither type nor object.
            DestroyImmediate(&gameObject());
            throw std::runtime_error("too late");
        }
    };
    Doomed& d = CreateGameObject("Doomed").AddComponent<Doomed>();
    d.StartCoroutine(d.LastWords());
    step();
    EXPECT_TRUE(logged(LogType::Exception,
                       "Exception in routine of a component destroyed during it: too late"));
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
    EXPECT_EQ(world().routineCount(), 0u);
}

TEST_F(TimingTest, StartingARoutineOnAnInactiveObjectIsRefused) {
    RoutineOwner& o = CreateGameObject("Owner").AddComponent<RoutineOwner>();
    o.gameObject().SetActive(false);
    // The routine object is created, but starting it is refused: the returned handle isn't running
    // and an error is logged.
    EXPECT_FALSE(o.StartCoroutine(o.Waits()).running());
    EXPECT_TRUE(logged(LogType::Error, "Coroutine couldn't be started"));
}

class Invoked : public Component {
public:
    int calls = 0;
    Invoked() {
        // Invoke finds its method by this text, so only registered names can be called later.
        RegisterMethod("Ping", [this] { ++calls; });
    }
};

TEST_F(TimingTest, DelayedCallsRunOnInactiveObjectsAndWaitWhilePaused) {
    Invoked& c = CreateGameObject("Target").AddComponent<Invoked>();
    c.Invoke("Ping", 1.0f);
    // Unlike a routine, a delayed call outlives the deactivation of its object.
    c.gameObject().SetActive(false);
    advance(0.5f);
    Time::set_timeScale(0.0f);
    advance(3.0f);
    EXPECT_EQ(c.calls, 0);
    Time::set_timeScale(1.0f);
    // 0.5 s before the pause plus 0.6 s after it make 1.1 s, past the one-second delay. The 3 s in
    // between don't count.
    advance(0.6f);
    EXPECT_EQ(c.calls, 1);
    EXPECT_FALSE(c.IsInvoking("Ping"));
}

TEST_F(TimingTest, RepeatingCallsCanBeCancelled) {
    Invoked& c = CreateGameObject("Target").AddComponent<Invoked>();
    c.InvokeRepeating("Ping", 0.5f, 0.25f);
    // Stops short of the fourth call, due at 1.25 s. The second left after the cancel would have
    // had room for four more.
    advance(1.05f);
    EXPECT_EQ(c.calls, 3);  // 0.5, 0.75, 1.0
    c.CancelInvoke("Ping");
    advance(1.0f);
    EXPECT_EQ(c.calls, 3);
}

TEST_F(TimingTest, UnusableDurationsAreRefusedOrTakenAsZero) {
    class Sleeper : public Component {
    public:
        bool woke = false;
        Routine Nap(float seconds) {
            co_await WaitForSeconds(seconds);
            woke = true;
        }
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Sleeper& s = CreateGameObject("Sleeper").AddComponent<Sleeper>();
    s.StartCoroutine(s.Nap(nan));
    Invoked& c = CreateGameObject("Target").AddComponent<Invoked>();
    // A rate that isn't a number is refused outright, so nothing is scheduled, not even the first
    // call.
    c.InvokeRepeating("Ping", 0.0f, nan);
    // Refused as too small, and the previous 0.02 stays. So tiny a step would ask for an enormous
    // number of physics steps in a single frame.
    Time::set_fixedDeltaTime(1e-9f);
    step();
    EXPECT_TRUE(s.woke) << "a wait of no number of seconds lasts no time";
    EXPECT_FALSE(c.IsInvoking("Ping"));
    EXPECT_TRUE(logged(LogType::Error, "repeat rate must be positive"));
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_TRUE(logged(LogType::Error, "Fixed delta time must be at least"));
}

TEST_F(TimingTest, UnknownInvokedMethodIsLogged) {
    Invoked& c = CreateGameObject("Target").AddComponent<Invoked>();
    // A wrong name is not reported by this call's result; the error is looked for in the log once
    // frames have run.
    c.Invoke("Nope", 0.0f);
    step(2);
    EXPECT_TRUE(
        logged(LogType::Error, "Trying to Invoke method: Invoked.Nope couldn't be called."));
}

TEST_F(TimingTest, RandomIsSeededAndRangesHonourTheirEnds) {
    Random::InitState(7);
    const int a = Random::Range(0, 1000);
    // The same seed has to give the same first number again.
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000), a);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        // Can give 3, 4 or 5. Over 2000 draws a missing 3 would all but prove that the lower end
        // is left out.
        const int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6) << "the integer maximum is excluded";
        sawMin |= v == 3;
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        // The float form may return its upper end, unlike the integer form above.
        ASSERT_LE(f, 1.0f);
        // The small margins allow for rounding in the length: at most 1 for a point inside the
        // sphere, about 1 for one on its surface.
        ASSERT_LE(Magnitude(Random::insideUnitSphere()), 1.0f + 1e-5f);
        ASSERT_NEAR(Magnitude(Random::onUnitSphere()), 1.0f, 1e-4f);
    }
    EXPECT_TRUE(sawMin);
    // An empty range gives back its lower end.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
