// The engine's maths conventions, checked against values computed by hand.
#include <gtest/gtest.h>

#include <type_traits>

#include "platform/math/math.h"

namespace {

using namespace engine;

// Compares one component at a time, so a failure names the axis that is off. The default tolerance
// absorbs float rounding, such as the cosine of 90 degrees not coming out as exactly zero.
void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps) << "x";
    EXPECT_NEAR(a.y, b.y, eps) << "y";
    EXPECT_NEAR(a.z, b.z, eps) << "z";
}

// One rotation worked out by hand, with angles in degrees as {pitch, yaw, roll}. The what string
// also becomes the last part of the test's name, so it must be unique and keep to letters and
// digits.
struct RotateCase {
    const char* what;
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

class EulerRotates : public ::testing::TestWithParam<RotateCase> {};

TEST_P(EulerRotates, VectorLandsWhereExpected) {
    const auto& c = GetParam();
    ExpectVec(Euler(c.euler) * c.input, c.expected);
}

// The two order cases pin how the three turns combine. In order2, up is pitched to forward and
// then yawed to right; with yaw first, up would stay up and then pitch to forward, giving (0, 0,
// 1) instead of (1, 0, 0).
INSTANTIATE_TEST_SUITE_P(
    HandComputed, EulerRotates,
    ::testing::Values(
        // Yaw 90 turns forward (+z) to right (+x) in a y-up, z-forward space.
        RotateCase{"yaw", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        // Pitch 90 turns forward down.
        RotateCase{"pitch", {90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        // Roll 90 turns right to up.
        RotateCase{"roll", {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        // z first, then x, then y: roll right->up, pitch up->forward, yaw forward->right.
        RotateCase{"order", {90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
        RotateCase{"order2", {90, 90, 0}, {0, 1, 0}, {1, 0, 0}}),
    [](const auto& p) { return std::string(p.param.what); });

// Different angle triples can describe the same rotation, so the loop compares the rebuilt
// rotations and checks only the range of the angles themselves.
TEST(Quaternions, EulerAnglesRoundTripInZeroTo360) {
    const Vector3 cases[] = {{10, 20, 30}, {350, 10, 200}, {45, 300, 0}, {0, 0, 0}, {80, 179, 359}};
    for (const Vector3& e : cases) {
        const Vector3 back = EulerAngles(Euler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        EXPECT_LT(Angle(Euler(back), Euler(e)), 1e-2f) << e.x << "," << e.y << "," << e.z;
    }
    // Negative angles come back with a full turn added: -10 becomes 350, -20 becomes 340 and -30
    // becomes 330.
    ExpectVec(EulerAngles(Euler(-10, -20, -30)), {350, 340, 330}, 1e-3f);
}

// At pitch 90, yaw and roll turn about the same line, so the 30 and the 20 cannot be told apart
// again. Euler(90, 10, 0) is the same rotation, since the roll cancels part of the yaw (30 - 20),
// which is why only the rotation is compared.
TEST(Quaternions, GimbalLockStillRoundTrips) {
    const Quaternion q = Euler(90, 30, 20);
    EXPECT_LT(Angle(Euler(EulerAngles(q)), q), 1e-2f);
}

TEST(Quaternions, LookRotationAndFromTo) {
    ExpectVec(LookRotation({1, 0, 0}) * Vec3::forward, {1, 0, 0});
    ExpectVec(LookRotation({0, 0, 1}, {0, 1, 0}) * Vec3::up, {0, 1, 0});
    // A zero direction has nothing to look along and yields the identity instead of NaN
    // components.
    EXPECT_LT(Angle(LookRotation({0, 0, 0}), QuaternionIdentity()), 1e-3f);
    // Forward parallel to up still looks where asked.
    ExpectVec(LookRotation({0, 1, 0}) * Vec3::forward, {0, 1, 0});
    ExpectVec(FromToRotation({1, 0, 0}, {0, 0, 1}) * Vector3(1, 0, 0), {0, 0, 1});
    // Opposite vectors have a zero cross product and so give no turning axis. Any half turn about
    // a perpendicular axis will do, so the test checks only where the vector lands.
    ExpectVec(FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3(1, 0, 0), {-1, 0, 0});
    ExpectVec(AngleAxis(90, {0, 1, 0}) * Vec3::forward, {1, 0, 0});
}

// The two rotations are 90 degrees apart, so fraction 0.5 is 45 degrees from a, and an unclamped
// 1.5 carries on past b to 135.
TEST(Quaternions, InterpolationClampsAndRotateTowardsStops) {
    const Quaternion a = QuaternionIdentity();
    const Quaternion b = Euler(0, 90, 0);
    EXPECT_NEAR(Angle(a, Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
    EXPECT_NEAR(Angle(b, Slerp(a, b, 2.0f)), 0.0f, 1e-3f) << "Slerp clamps its fraction";
    EXPECT_NEAR(Angle(a, SlerpUnclamped(a, b, 1.5f)), 135.0f, 1e-2f);
    // Halfway, a normalised straight blend and a blend along the arc agree by symmetry. At other
    // fractions the two may differ, so this says nothing about Lerp's speed along the way.
    EXPECT_NEAR(Angle(a, Lerp(a, b, 0.5f)), 45.0f, 1e-2f);
    EXPECT_NEAR(Angle(a, RotateTowards(a, b, 30.0f)), 30.0f, 1e-3f);
    // The 500 degree step is larger than the 90 degrees left, so the result stops at b instead of
    // turning past it.
    EXPECT_NEAR(Angle(b, RotateTowards(a, b, 500.0f)), 0.0f, 1e-3f);
    ExpectVec(Inverse(b) * (b * Vector3(1, 2, 3)), {1, 2, 3});
}

// A length of 1e-6 counts as zero, so the result is the zero vector and not (1, 0, 0). Callers
// must allow for a result without unit length. The 3-4-5 triangle gives the ordinary case: 3/5 and
// 4/5.
TEST(Vectors, NormalizeOfTinyVectorsIsZero) {
    ExpectVec(Normalize(Vector3(1e-6f, 0, 0)), {0, 0, 0});
    ExpectVec(Normalize(Vector3(0, 3, 4)), {0, 0.6f, 0.8f});
    ExpectVec(MoveTowards(Vector3(0), Vector3(10, 0, 0), 3.0f), {3, 0, 0});
    // Only 1 unit is left and the step is 3, so the move ends exactly on the target.
    ExpectVec(MoveTowards(Vector3(0), Vector3(1, 0, 0), 3.0f), {1, 0, 0});
    ExpectVec(Lerp(Vector3(0), Vector3(10), 1.5f), Vector3(10));
    ExpectVec(LerpUnclamped(Vector3(0), Vector3(10), 1.5f), Vector3(15));
    EXPECT_NEAR(Angle(Vector3(1, 0, 0), Vector3(0, 1, 0)), 90.0f, 1e-4f);
    // Forward to right about up is positive, the same sense as a positive yaw.
    EXPECT_NEAR(SignedAngle(Vector3(0, 0, 1), Vector3(1, 0, 0), Vec3::up), 90.0f, 1e-4f);
}

struct ScalarCase {
    const char* what;
    float got;
    float expected;
};

// The calls run while the table is built, and the loop below only compares. For the SmoothDamp row
// the expected value is 10 - 12 * 0.818947, about 0.1726.
TEST(Mathf, HandComputedValues) {
    // Starting at rest supplies the first 0 in the temp term of the SmoothDamp working below.
    float velocity = 0.0f;
    const ScalarCase cases[] = {
        {"Clamp01 high", Mathf::Clamp01(1.5f), 1.0f},
        {"Clamp01 low", Mathf::Clamp01(-2.0f), 0.0f},
        // Bounds given the wrong way round: below the first is the first, else above the second
        // is the second (std::clamp would be undefined here).
        {"Clamp swapped below", Mathf::Clamp(-5.0f, 10.0f, 0.0f), 10.0f},
        {"Clamp swapped above", Mathf::Clamp(15.0f, 10.0f, 0.0f), 0.0f},
        {"Clamp int swapped", float(Mathf::Clamp(5, 10, 0)), 10.0f},
        {"Repeat", Mathf::Repeat(370.0f, 360.0f), 10.0f},
        {"Repeat negative", Mathf::Repeat(-10.0f, 360.0f), 350.0f},
        {"DeltaAngle wraps", Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
        {"DeltaAngle back", Mathf::DeltaAngle(10.0f, 350.0f), -20.0f},
        {"DeltaAngle half", Mathf::DeltaAngle(0.0f, 180.0f), 180.0f},
        {"MoveTowards", Mathf::MoveTowards(0.0f, 10.0f, 4.0f), 4.0f},
        {"MoveTowards arrives", Mathf::MoveTowards(9.0f, 10.0f, 4.0f), 10.0f},
        {"Lerp clamps", Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f},
        {"InverseLerp", Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f},
        {"InverseLerp equal ends", Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f},
        // One SmoothDamp step of 0.1 s with smooth time 1 from 0 towards 10: omega 2, x 0.2,
        // exp = 1 / (1 + 0.2 + 0.0192 + 0.00188) = 0.818947, temp = (0 + 2 * -10) * 0.1 = -2,
        // output = 10 + (-10 - 2) * exp.
        {"SmoothDamp", Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 0.1f),
         10.0f - 12.0f * 0.818947f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-3f) << c.what;
}

// Each step's result is the next step's start. The steps are half the smooth time long, and 200 of
// them make 10 seconds, ample time to settle. The assertion inside the loop stops at the first
// step that passes the target.
TEST(Mathf, SmoothDampNeverOvershoots) {
    float v = 0.0f, x = 0.0f;
    for (int i = 0; i < 200; ++i) {
        x = Mathf::SmoothDamp(x, 1.0f, v, 0.1f, 0.05f);
        ASSERT_LE(x, 1.0f);
    }
    EXPECT_NEAR(x, 1.0f, 1e-3f);
}

// Scale applies first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), yaw 90 turns
// that to (2, 0, 0), and adding (1, 2, 3) gives (3, 2, 3). MultiplyVector leaves out the
// translation and stops at (2, 0, 0).
TEST(Matrices, TrsInverseAndTranspose) {
    const Matrix4x4 m = TRS({1, 2, 3}, Euler(0, 90, 0), {2, 2, 2});
    ExpectVec(MultiplyPoint3x4(m, {0, 0, 1}), {3, 2, 3});
    ExpectVec(MultiplyPoint3x4(Inverse(m), {3, 2, 3}), {0, 0, 1});
    ExpectVec(MultiplyVector(m, {0, 0, 1}), {2, 0, 0});
    const Matrix4x4 t = Transpose(m);
    EXPECT_FLOAT_EQ(t(0, 1), m(1, 0));
}

// glm's orders (w first; m[column][row]) are not reachable through the engine's types.
template <class M>
concept Subscriptable = requires(M m) {
    m[0];
};
// These checks fail the build rather than a test, so code that relies on glm's argument order
// cannot slip in. The const and non-const matrix are both checked because an index operator could
// exist for just one of them.
static_assert(!std::is_constructible_v<Quaternion, float, float, float, float>);
static_assert(!std::is_constructible_v<Quaternion, float, Vector3>);
static_assert(!std::is_constructible_v<Matrix4x4, float>);
static_assert(!Subscriptable<Matrix4x4> && !Subscriptable<const Matrix4x4>);

// Read with w first, Quat(0, 0, 0, 1) would be a half turn about z and send (1, 2, 3) to (-1, -2,
// 3), so the first check tells the two orders apart.
TEST(Quaternions, ComponentsReadInXyzwOrder) {
    const Quaternion identity = Quat(0, 0, 0, 1);
    ExpectVec(identity * Vector3(1, 2, 3), {1, 2, 3});
    EXPECT_FLOAT_EQ(Angle(identity, QuaternionIdentity()), 0.0f);
    EXPECT_FLOAT_EQ(Angle(Quaternion{}, Quaternion::Identity()), 0.0f);
    // A turn of 180 degrees about z has z = sin(90) = 1 and w = cos(90) = 0.
    const Quaternion halfTurnZ = Quat(0, 0, 1, 0);
    ExpectVec(halfTurnZ * Vector3(1, 0, 0), {-1, 0, 0});
    EXPECT_FLOAT_EQ(halfTurnZ.z, 1.0f);
    EXPECT_FLOAT_EQ(halfTurnZ.w, 0.0f);
}

TEST(Matrices, ElementsReadRowThenColumn) {
    const Matrix4x4 m = TRS({1, 2, 3}, QuaternionIdentity(), {1, 1, 1});
    // The translation is the last column: row 0..2 of column 3.
    EXPECT_FLOAT_EQ(m(0, 3), 1.0f);
    EXPECT_FLOAT_EQ(m(1, 3), 2.0f);
    EXPECT_FLOAT_EQ(m(2, 3), 3.0f);
    EXPECT_FLOAT_EQ(m(3, 0), 0.0f);
    EXPECT_EQ(GetRow(m, 1), Vector4(0, 1, 0, 2));
    EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(Matrix4x4{}.GetColumn(2), Vector4(0, 0, 1, 0));
    // Index 12 is column 3 times 4 plus row 0, the x translation.
    EXPECT_EQ(m.data()[12], 1.0f);  // column after column, as GL reads it
}

// The expected -1 and 1 hold after the division by w. For the top edge, 0.57735 is scaled by
// 1/tan(30) = 1.73205, which gives 1 at distance 1.
TEST(Matrices, PerspectiveMapsNearAndFarToClipRange) {
    const Matrix4x4 p = Perspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f);
    // Camera space looks along -z.
    EXPECT_NEAR(MultiplyPoint(p, {0, 0, -0.3f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(MultiplyPoint(p, {0, 0, -1000.0f}).z, 1.0f, 1e-3f);
    // The top edge of a 60 degree frustum at distance 1 is tan(30) = 0.57735.
    EXPECT_NEAR(MultiplyPoint(p, {0, 0.57735f, -1.0f}).y, 1.0f, 1e-4f);
}

TEST(Matrices, ObliqueNearPlaneClipsBehindThePlane) {
    const Matrix4x4 p = Perspective(60.0f, 1.0f, 0.3f, 100.0f);
    // Plane z = -5 facing the camera's view direction: keep points with z < -5.
    const Vector4 plane(0, 0, -1, -5);
    const Matrix4x4 o = CalculateObliqueMatrix(p, plane);
    auto clipZ = [&](const Vector3& v) {
        const Vector4 c = o * Vector4(v, 1.0f);
        return c.z / c.w;
    };
    EXPECT_LT(clipZ({0, 0, -4.0f}), -1.0f)
        << "in front of the plane (towards the camera) is clipped";
    EXPECT_GT(clipZ({0, 0, -6.0f}), -1.0f);
    EXPECT_LT(clipZ({0, 0, -6.0f}), 1.0f);
    // An off-centre point shows that the whole plane maps to -1, not just its point on the view
    // axis.
    EXPECT_NEAR(clipZ({0.5f, 0.5f, -5.0f}), -1.0f, 1e-3f) << "the plane becomes the near plane";
}

// Leaving out the maximum means that rectangles placed side by side do not both claim a point on
// their shared edge. The overlapping pair shares x from 9 to 10 and y from 4 to 5.
TEST(Rects, ContainsHasAnInclusiveMinimum) {
    const Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 5}));
    EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
    EXPECT_EQ(Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
}

}  // namespace
