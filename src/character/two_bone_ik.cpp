/*
 * Bends a shoulder, elbow and hand chain so that the hand reaches a goal, working on world
 * positions and rotations in place. Solve first fixes the elbow angle to suit the distance, then
 * swings the whole arm at the target, then rolls it towards an optional hint, and sets the hand's
 * rotation last.
 */
#include "character/two_bone_ik.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Velmora::Brackfield {

using engine::Quaternion;
using engine::Vector3;

namespace {

// Turns the upper arm by `q` (applied before its world rotation); the forearm and hand below it
// turn with it.
void TurnUpperArm(TwoBoneChain& chain, const Quaternion& q) {
    chain.ra = q * chain.ra;
    chain.rb = q * chain.rb;
    chain.rc = q * chain.rc;
    // The shoulder point is the pivot and stays put, so both bone lengths are kept.
    chain.b = chain.a + q * (chain.b - chain.a);
    chain.c = chain.a + q * (chain.c - chain.a);
}

// Turns the forearm by `q`, carrying the hand.
void TurnForearm(TwoBoneChain& chain, const Quaternion& q) {
    chain.rb = q * chain.rb;
    chain.rc = q * chain.rc;
    chain.c = chain.b + q * (chain.c - chain.b);
}

// Gives the unit axis for the elbow's bend, normally the normal of the arm's plane. A straight arm
// has no such plane, so the hint, then the target direction, then world up are tried in turn.
Vector3 BendAxis(const TwoBoneChain& chain, const Vector3& at, const TwoBoneGoal& goal,
                 bool hintCounts) {
    const Vector3 ab = chain.b - chain.a, bc = chain.c - chain.b;
    Vector3 axis = engine::Cross(ab, bc);
    if (engine::SqrMagnitude(axis) < TwoBoneIK::kSqrEpsilon)
        axis = hintCounts ? engine::Cross(*goal.hint - chain.a, bc) : Vector3(0.0f);
    if (engine::SqrMagnitude(axis) < TwoBoneIK::kSqrEpsilon) axis = engine::Cross(at, bc);
    if (engine::SqrMagnitude(axis) < TwoBoneIK::kSqrEpsilon) axis = engine::Vec3::up;
    return engine::Normalize(axis);
}

// Turns the upper arm about the line to the hand so that the elbow leans towards the hint.
void ApplyHint(TwoBoneChain& chain, const Vector3& hint, float weight) {
    const Vector3 ac = chain.c - chain.a;
    if (!(engine::SqrMagnitude(ac) > 0.0f)) return;
    const Vector3 n = engine::Normalize(ac);
    const float reach = engine::Distance(chain.a, chain.b) + engine::Distance(chain.b, chain.c);
    const Vector3 abProjected = engine::ProjectOnPlane(chain.b - chain.a, n);
    const Vector3 hintProjected = engine::ProjectOnPlane(hint - chain.a, n);
    // An elbow almost on the shoulder-hand line has no clear side to turn from. The limit is about
    // 3% of the reach: 0.019 for an arm of 0.6.
    if (!(engine::SqrMagnitude(abProjected) > reach * reach * 0.001f) ||
        !(engine::SqrMagnitude(hintProjected) > 0.0f))
        return;
    Quaternion q = engine::FromToRotation(abProjected, hintProjected);
    // Shrinking the vector part and normalising gives a partial turn, not a strictly proportional
    // one: weight 0.5 makes 90 degrees about 53.
    q.x *= weight;
    q.y *= weight;
    q.z *= weight;
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length < std::numeric_limits<float>::epsilon()) return;  // the identity
    q = engine::Quat(q.x / length, q.y / length, q.z / length, q.w / length);
    TurnUpperArm(chain, q);
}

}  // namespace

float TwoBoneIK::TriangleAngle(float a, float b, float c) {
    // Law of cosines for the angle opposite side a. Sides of 0.3 give 60 degrees; with a at 0.7
    // the cosine is about -1.72, and the clamp makes it a straight arm instead of NaN.
    const float cosine = ((b * b + c * c - a * a) / (b * c)) / 2.0f;
    return std::acos(std::clamp(cosine, -1.0f, 1.0f));
}

// To be checked before Solve, which divides by both bone lengths.
bool TwoBoneIK::Solvable(const TwoBoneChain& chain) {
    return engine::SqrMagnitude(chain.b - chain.a) > kSqrEpsilon &&
           engine::SqrMagnitude(chain.c - chain.b) > kSqrEpsilon;
}

void TwoBoneIK::Solve(TwoBoneChain& chain, const TwoBoneGoal& goal) {
    const Vector3 positionOffset =
        goal.maintainPositionOffset ? chain.c - goal.position : Vector3(0.0f);
    const Quaternion rotationOffset = goal.maintainRotationOffset
                                          ? engine::Inverse(goal.rotation) * chain.rc
                                          : engine::QuaternionIdentity();
    const Vector3 t = engine::Lerp(chain.c, goal.position + positionOffset, goal.weightPosition);
    // Worked out before the turns below, because they carry chain.rc along.
    const Quaternion handRotation =
        engine::Slerp(chain.rc, goal.rotation * rotationOffset, goal.weightRotation);
    const bool hintCounts = goal.hint.has_value() && goal.weightHint > 0.0f;

    // With the hand already where it should go the bend is nothing; skipping it keeps the
    // animated pose bit for bit.
    if (t != chain.c) {
        const float ab = engine::Distance(chain.a, chain.b);
        const float bc = engine::Distance(chain.b, chain.c);
        const float ac = engine::Distance(chain.a, chain.c);
        const Vector3 at = t - chain.a;
        const float oldAngle = TriangleAngle(ac, ab, bc);
        const float newAngle = TriangleAngle(engine::Magnitude(at), ab, bc);

        const Vector3 axis = BendAxis(chain, at, goal, hintCounts);
        // Halved because a quaternion takes half the angle: going from 120 to 90 degrees at the
        // elbow turns the forearm by 30.
        const float half = (oldAngle - newAngle) * 0.5f;
        const Vector3 v = axis * std::sin(half);
        TurnForearm(chain, engine::Quat(v.x, v.y, v.z, std::cos(half)));
        // The hand now has the right distance, so one swing lands it on the target; beyond reach,
        // the straight arm only points there.
        TurnUpperArm(chain, engine::FromToRotation(chain.c - chain.a, at));
    }
    // Rolls about the shoulder-hand line, so the hand's position is kept.
    if (hintCounts) ApplyHint(chain, *goal.hint, goal.weightHint);
    chain.rc = handRotation;
}

}  // namespace Velmora::Brackfield
