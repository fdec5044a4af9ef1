/*
 * Checks the spring at two levels: how a frame is cut into sub-steps, and how the value moves when
 * those sub-steps are integrated. The motion is compared with the exact solution of a damped
 * oscillator, so the expected positions do not depend on the integrator. Most tests pass frame
 * lengths to Advance by hand and need no world; the last one uses Evaluate, which takes its time
 * from the engine and so needs a loaded scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "motion/spring.h"
#include "support/allocation_counter.h"
#include "support/world_fixture.h"

namespace {

using Velmora::Spring;
using Velmora::SpringSettings;

// The longest sub-step, about 0.01639 s. It is slightly shorter than a 60 Hz frame, so even such a
// frame needs a second sub-step.
constexpr float kStep = 1.0f / 61.0f;

// Position of a damped oscillator released at rest from 0 towards 1 (underdamped).
double ClosedForm(const SpringSettings& s, double t) {
    // The formula holds only for zeta below 1; at 1 or more, wd is zero or not a number. Damping
    // 16, stiffness 169 and mass 1 give w0 = 13, zeta = 16 / 26 = 0.615 and wd of about 10.2.
    const double w0 = std::sqrt(double(s.stiffness) / s.mass);
    const double zeta = s.damping / (2.0 * std::sqrt(double(s.stiffness) * s.mass));
    const double wd = w0 * std::sqrt(1.0 - zeta * zeta);
    return 1.0 - std::exp(-zeta * w0 * t) * (std::cos(wd * t) + zeta * w0 / wd * std::sin(wd * t));
}

TEST(SpringPlan, SplitsAFrameAsTheRuleSays) {
    struct Case {
        const char* name;
        float d;
        int count;
        float length;
        float last;
    };
    // A frame longer than kStep takes whole steps and then the remainder: 0.05 s is 3 × 0.01639
    // plus 0.00082. A frame of kStep or less is cut into its length minus 0.001 and a last 0.001,
    // so a frame of exactly kStep follows the short rule.
    const Case cases[] = {
        {"0.05 s: three whole steps and the rest", 0.05f, 4, kStep, 0.05f - 3 * kStep},
        {"1/60 s: one step and the rest", 1.0f / 60.0f, 2, kStep, 1.0f / 60.0f - kStep},
        {"0.010 s: 0.009 and 0.001", 0.010f, 2, 0.009f, 0.001f},
        {"exactly one step is a short frame", kStep, 2, kStep - 0.001f, 0.001f},
        {"0.003 s: 0.002 and 0.001", 0.003f, 2, 0.002f, 0.001f},
        {"the longest frame, 1/3 s", 1.0f / 3.0f, 21, kStep, 1.0f / 3.0f - 20 * kStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Spring::SubSteps plan = Spring::Plan(c.d, kStep);
        EXPECT_EQ(plan.count, c.count);
        EXPECT_NEAR(plan.length, c.length, 1e-6f);
        // The plan stores no length for the last sub-step. It is what remains of the frame after
        // count - 1 sub-steps of the stored length.
        EXPECT_NEAR(c.d - plan.length * float(plan.count - 1), c.last, 1e-6f);
    }
}

TEST(SpringPlan, FramesOfAMillisecondOrLessAreNotIntegrated) {
    // NAN is listed because every ordered comparison with it is false, so a plain lower-limit test
    // would let it through.
    for (float d : {0.001f, 0.0005f, 0.0f, -0.02f, NAN}) {
        SCOPED_TRACE(d);
        EXPECT_EQ(Spring::Plan(d, kStep).count, 0);
    }
}

TEST(SpringPlan, SubStepsNearTheLowerLimitAreCapped) {
    // Just above 1 ms the rule's sub-step shrinks towards zero and its count grows without end.
    for (float d : {0.0010001f, 0.00101f, 0.00105f}) {
        // Uncapped, a frame of 0.00105 s would use sub-steps of 0.00005 s and need 21 of them, and
        // 0.0010001 s would need about ten thousand. With the cap the sub-steps are equal and
        // together fill the frame, so no time is lost. A frame of 0.0012 s needs 6 of 0.0002 s and
        // stays under the cap.
        SCOPED_TRACE(d);
        const Spring::SubSteps plan = Spring::Plan(d, kStep);
        EXPECT_EQ(plan.count, Spring::kMaxShortFrameSubSteps);
        EXPECT_NEAR(plan.length * float(plan.count), d, 1e-9f);
        EXPECT_GT(plan.length, 0.0f);
    }
    // Below the cap the rule stands as it is.
    EXPECT_EQ(Spring::Plan(0.0012f, kStep).count, 6);

    Spring spring(SpringSettings::Default());
    spring.UpdateEndValue({1.0f, 0.0f, 0.0f});
    // A thousand capped frames add up to 1.0001 s, so a cap that dropped part of each frame would
    // show as lag behind the exact curve.
    for (int i = 0; i < 1000; ++i) spring.Advance(0.0010001f);
    EXPECT_TRUE(std::isfinite(spring.currentValue.x));
    EXPECT_NEAR(spring.currentValue.x, ClosedForm(SpringSettings::Default(), 1000 * 0.0010001),
                0.06);
}

TEST(Spring, FollowsTheDampedOscillator) {
    struct Case {
        const char* name;
        SpringSettings settings;
        float frame;
        int frames;
    };
    const Case cases[] = {
        {"defaults at 60 Hz", SpringSettings::Default(), 1.0f / 60.0f, 90},
        {"constructor settings at 30 Hz", {16, 169, 1, 1}, 1.0f / 30.0f, 45},
        {"heavy and stiff at 144 Hz", {10, 400, 2, 1}, 1.0f / 144.0f, 216},
        {"double speed", {15, 150, 1, 2}, 1.0f / 60.0f, 60},
        {"long frames of a quarter second", SpringSettings::Default(), 0.25f, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spring spring(c.settings);
        spring.UpdateEndValue({1.0f, 0.0f, 0.0f});
        for (int i = 1; i <= c.frames; ++i) {
            const engine::Vector3 v = spring.Advance(c.frame);
            // Speed scales time, not the spring's constants: 60 frames of 1/60 s at speed 2 are
            // compared with the exact position at t = 2.
            const double t = double(i) * c.frame * c.settings.speed;
            ASSERT_NEAR(v.x, ClosedForm(c.settings, t), 0.06) << "frame " << i;
            // The y and z targets are zero and the axes are independent, so these stay exactly
            // zero, with no tolerance.
            ASSERT_EQ(v.y, 0.0f);
            ASSERT_EQ(v.z, 0.0f);
        }
    }
}

TEST(Spring, OvershootsOnceAndSettlesWithinASecond) {
    Spring spring(SpringSettings::Default());
    spring.UpdateEndValue({1.0f, 0.0f, 0.0f});
    // The first sub-step only builds up acceleration.
    EXPECT_LT(spring.Advance(1.0f / 60.0f).x, 0.05f);
    float peak = 0.0f, lateWorst = 0.0f;
    for (int i = 1; i < 60; ++i) {
        const float x = spring.Advance(1.0f / 60.0f).x;
        peak = std::max(peak, x);
        // One frame has already been advanced above, so i = 30 opens the second half second of the
        // sixty frames.
        if (i >= 30) lateWorst = std::max(lateWorst, std::fabs(x - 1.0f));
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(peak, 1.2f);
    EXPECT_LT(lateWorst, 0.02f);  // the second half second only ripples
    EXPECT_NEAR(spring.currentValue.x, 1.0f, 0.005f);
}

TEST(Spring, AMillisecondFrameKeepsTheValue) {
    Spring spring(SpringSettings::Default());
    spring.UpdateEndValue({1.0f, 2.0f, 3.0f});
    // Ten normal frames first give the spring a value and a velocity, so that keeping them means
    // something.
    for (int i = 0; i < 10; ++i) spring.Advance(1.0f / 60.0f);
    const engine::Vector3 before = spring.currentValue;
    const engine::Vector3 velocity = spring.currentVelocity;
    EXPECT_EQ(spring.Advance(0.001f), before);
    EXPECT_EQ(spring.Advance(0.0f), before);
    EXPECT_EQ(spring.currentVelocity, velocity);
}

TEST(Spring, StartsFromItsStartOnTheFirstEvaluation) {
    Spring spring;
    EXPECT_EQ(spring.settings.damping, 16.0f);
    EXPECT_EQ(spring.settings.stiffness, 169.0f);
    // The 5s are a decoy: the first evaluation replaces the current value with start, even when
    // the frame is too short to integrate.
    spring.currentValue = {5.0f, 5.0f, 5.0f};
    spring.start = {0.5f, 0.0f, 0.0f};
    spring.UpdateEndValue(spring.start);
    EXPECT_EQ(spring.Advance(0.0f), spring.start);
    EXPECT_FALSE(spring.isFirstEvaluate);
}

TEST(Spring, HeldForceAddsToTheTargetForItsFrames) {
    // A force of N frames is added in the next N - 1 evaluations.
    Spring spring(SpringSettings::Default());
    // With 3 frames the force acts in the first two evaluations, and the third clears the force
    // and both counters. With 1 frame, as in the second spring below, the only evaluation clears
    // it before it has acted, so the value stays at zero.
    spring.SetHeldForce({{0.0f, 1.0f, 0.0f}, 3});
    spring.Advance(1.0f / 60.0f);
    EXPECT_EQ(spring.heldForce.frames, 3);
    EXPECT_GT(spring.currentAcceleration.y, 0.0f);
    spring.Advance(1.0f / 60.0f);
    spring.Advance(1.0f / 60.0f);
    EXPECT_EQ(spring.heldForce.frames, 0);
    EXPECT_EQ(spring.heldForce.force, engine::Vector3(0.0f));
    EXPECT_EQ(spring.hFrames, 0);

    Spring once(SpringSettings::Default());
    once.SetHeldForce({{0.0f, 1.0f, 0.0f}, 1});
    once.Advance(1.0f / 60.0f);
    EXPECT_EQ(once.currentValue, engine::Vector3(0.0f));
}

TEST(Spring, SettingsWithoutMassAreRefused) {
    engine::Log::ClearCapture();
    // The settings are given as damping, stiffness, mass and speed. A mass of 0 would make the
    // acceleration infinite, so the spring takes a mass of 1 instead and logs an error.
    Spring spring({15.0f, 150.0f, 0.0f, 1.0f});
    EXPECT_EQ(spring.settings.mass, 1.0f);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "mass 0"));
    spring.UpdateEndValue({1.0f, 0.0f, 0.0f});
    // The bad settings are passed again in each evaluation, as a caller with a broken asset would
    // do. The count must stay at the one error from the constructor.
    for (int i = 0; i < 30; ++i) spring.Evaluate({15.0f, 150.0f, 0.0f, 1.0f});
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 1);  // once, not every frame
    EXPECT_TRUE(std::isfinite(spring.currentValue.x));
    spring.Adjust({15.0f, 150.0f, NAN, 1.0f});
    EXPECT_EQ(spring.settings.mass, 1.0f);
    spring.Adjust({20.0f, 100.0f, 2.0f, 1.0f});
    EXPECT_EQ(spring.settings.mass, 2.0f);
}

class SpringInWorld : public nba::testing::WorldFixture {};

TEST_F(SpringInWorld, EvaluatesScaledTimeAndAllocatesNothing) {
    LoadScene([](engine::World&) {});
    Spring spring(SpringSettings::Default());
    spring.UpdateEndValue({1.0f, 0.0f, 0.0f});
    step();
    // The first evaluation is made before counting starts, so the count covers only the repeated
    // ones.
    spring.Evaluate();
    {
        nba::testing::CountAllocations allocations;
        for (int i = 0; i < 100; ++i) spring.Evaluate();
        EXPECT_EQ(allocations.count(), 0u);
    }
    engine::Time::set_timeScale(0.0f);
    // The new time scale reaches the frame time with the next step. The paused value is read after
    // that step, and evaluating over a frame of zero length must return it unchanged.
    step();
    const engine::Vector3 paused = spring.currentValue;
    EXPECT_EQ(spring.Evaluate(), paused);
}

}  // namespace
