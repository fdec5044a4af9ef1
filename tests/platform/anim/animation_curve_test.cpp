// Keyframed curves: cubic Hermite between keys, clamped outside them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/anim/animation_curve.h"
#include "platform/core/log.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

struct HermiteCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

// Expected values worked by hand from h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s,
// h01 = -2s^3 + 3s^2, h11 = s^3 - s^2, with tangents scaled by the key span.
TEST(AnimationCurve, EvaluatesCubicHermiteBetweenKeys) {
    const AnimationCurve flat({Keyframe(0, 0), Keyframe(1, 1)});
    // Keyframe takes time, value, in tangent and out tangent. A segment uses the out tangent of
    // its left key and the in tangent of its right key, here 2 and -1; with two arguments both
    // tangents are flat.
    const AnimationCurve sloped({Keyframe(0, 0, 0, 2), Keyframe(2, 1, -1, 0)});
    const AnimationCurve three({Keyframe(0, 0, 0, 1), Keyframe(1, 1, 1, 0), Keyframe(3, -1, 0, 0)});
    const HermiteCase cases[] = {
        {"flat ends, midpoint", flat, 0.5f, 0.5f},
        {"flat ends, quarter: h01(0.25)", flat, 0.25f, 0.15625f},
        {"flat ends, three quarters", flat, 0.75f, 0.84375f},
        // s = 0.25, span 2: 0.140625*2*2 + 0.15625*1 + (-0.046875)*2*(-1)
        {"sloped, s = 0.25", sloped, 0.5f, 0.8125f},
        // s = 0.5: 0.125*2*2 + 0.5*1 + (-0.125)*2*(-1)
        {"sloped, s = 0.5", sloped, 1.0f, 1.25f},
        // second segment of three, s = 0.5, span 2: 0.5*1 + 0.5*(-1)
        {"second segment", three, 2.0f, 0.0f},
        // first segment, s = 0.5: 0.5*0 + 0.125*1 + 0.5*1 + (-0.125)*1
        {"first segment with tangents", three, 0.5f, 0.5f},
        {"exactly on a key", three, 1.0f, 1.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurve, ClampsToTheEndKeysOutsideThem) {
    // The steep tangents make any extrapolation obvious: carried on at slope 5, the curve would be
    // far from -4 at time 100.
    const AnimationCurve curve({Keyframe(1, 3, 5, 5), Keyframe(2, -4, 5, 5)});
    EXPECT_FLOAT_EQ(curve.Evaluate(-10.0f), 3.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 3.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), -4.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(100.0f), -4.0f);
    EXPECT_FLOAT_EQ(AnimationCurve({Keyframe(4, 7)}).Evaluate(0.0f), 7.0f);
    EXPECT_FLOAT_EQ(AnimationCurve({Keyframe(4, 7)}).Evaluate(9.0f), 7.0f);
}

TEST(AnimationCurve, WithoutKeysReadsZeroAndSaysSo) {
    // The log capture is shared, so earlier errors must go before the count at the end can mean
    // anything.
    engine::Log::ClearCapture();
    AnimationCurve empty;
    EXPECT_EQ(empty.length(), 0);
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(empty.Evaluate(-3.0f), 0.0f);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "no keys"));
    // Two evaluations ran above, so a count of one shows that the second stayed silent.
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 1) << "logged once, not per evaluation";
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValueUntilTheNextKey) {
    const float inf = std::numeric_limits<float>::infinity();
    // Putting an infinite tangent into the cubic would give infinities or NaN, so such a segment
    // has to be handled apart. The value stays 1 up to time 1 and jumps to 5 exactly there.
    const AnimationCurve step({Keyframe(0, 1, 0, inf), Keyframe(1, 5, inf, 0)});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, KeysStaySortedAndAddKeyRefusesATakenTime) {
    // The keys are passed in the wrong order on purpose; the constructor has to sort them.
    AnimationCurve curve({Keyframe(2, 20), Keyframe(0, 0)});
    EXPECT_EQ(curve[0].time, 0.0f);
    // AddKey returns the index the key landed at, or -1 when the time is taken, in which case the
    // old value of 10 stays.
    EXPECT_EQ(curve.AddKey(Keyframe(1, 10)), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(1, 99)), -1);
    EXPECT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 10.0f);
    // The smooth key in the middle takes the slope between its neighbours: (20 - 0) / (2 - 0).
    AnimationCurve smooth({Keyframe(0, 0), Keyframe(2, 20)});
    // Asserted rather than expected, because the lines below index the key it returns.
    ASSERT_EQ(smooth.AddKey(1.0f, 5.0f), 1);
    EXPECT_FLOAT_EQ(smooth[1].inTangent, 10.0f);
    EXPECT_FLOAT_EQ(smooth[1].outTangent, 10.0f);
    // A key moved past its neighbour keeps the order.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(3, 30)), 2);
    // The times are now 1, 2 and 3, so the moved key is last and its old index 0 names another
    // key.
    EXPECT_FLOAT_EQ(curve[2].value, 30.0f);
}

TEST(AnimationCurve, LinearIsAStraightLine) {
    // The slope is (6 - 2) / (3 - 1) = 2, so time 1.3 gives 2 + 2 * 0.3 = 2.6.
    const AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 6);
    for (float t : {1.0f, 1.3f, 2.0f, 2.9f})
        EXPECT_NEAR(line.Evaluate(t), 2.0f + 2.0f * (t - 1.0f), 1e-5f);
}

}  // namespace
