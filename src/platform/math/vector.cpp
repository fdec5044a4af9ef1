/*
 * Computes the vector operations on top of glm, each a pure function of its arguments except
 * SmoothDamp, which also carries a velocity from call to call. Lengths, distances and directions
 * come from the square root of a dot product, and the functions that divide by a length first deal
 * with zero or near-zero input. The 2D and 3D versions of MoveTowards and ClampMagnitude share one
 * template each. Angles are returned in degrees.
 */
#include "platform/math/vector.h"

#include <cmath>

namespace engine {

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float Magnitude(const Vector2& v) {
    return std::sqrt(glm::dot(v, v));
}
float Magnitude(const Vector3& v) {
    return std::sqrt(glm::dot(v, v));
}
float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}

Vector2 Normalize(const Vector2& v) {
    const float m = Magnitude(v);
    // The test also fails for a NaN length, so such a vector becomes zero instead of spreading
    // NaN.
    return m > kNormalizeEpsilon ? v / m : Vector2(0.0f);
}

Vector3 Normalize(const Vector3& v) {
    const float m = Magnitude(v);
    return m > kNormalizeEpsilon ? v / m : Vector3(0.0f);
}

float Distance(const Vector3& a, const Vector3& b) {
    return Magnitude(a - b);
}
float Distance(const Vector2& a, const Vector2& b) {
    return Magnitude(a - b);
}
float Dot(const Vector3& a, const Vector3& b) {
    return glm::dot(a, b);
}
Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

template <class V>
static V MoveTowardsImpl(const V& current, const V& target, float maxDistanceDelta) {
    const V delta = target - current;
    const float dist = std::sqrt(glm::dot(delta, delta));
    // The zero test comes first because a negative step skips the second test and would then
    // divide 0 by 0. On a line from 0 to 10, a step of 3 gives 3, a step of 12 gives 10, and a
    // step of -3 moves away to -3.
    if (dist == 0.0f || (maxDistanceDelta >= 0.0f && dist <= maxDistanceDelta)) return target;
    return current + delta / dist * maxDistanceDelta;
}

Vector3 MoveTowards(const Vector3& c, const Vector3& t, float d) {
    return MoveTowardsImpl(c, t, d);
}
Vector2 MoveTowards(const Vector2& c, const Vector2& t, float d) {
    return MoveTowardsImpl(c, t, d);
}

template <class V>
static V ClampMagnitudeImpl(const V& v, float maxLength) {
    const float sq = glm::dot(v, v);
    // Comparing squares saves the root for short vectors. An infinite maxLength is never exceeded,
    // which SmoothDamp relies on for its default maxSpeed.
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

Vector3 ClampMagnitude(const Vector3& v, float m) {
    return ClampMagnitudeImpl(v, m);
}
Vector2 ClampMagnitude(const Vector2& v, float m) {
    return ClampMagnitudeImpl(v, m);
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    const float sq = glm::dot(onNormal, onNormal);
    if (sq < Mathf::Epsilon) return Vector3(0.0f);
    // Dividing by the squared length lets onNormal have any usable length: (3, 4, 0) onto (2, 0,
    // 0) gives (12, 0, 0) / 4 = (3, 0, 0).
    return onNormal * glm::dot(v, onNormal) / sq;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    // The normal is used as given, so it must have unit length for a true mirror image: (1, -1, 0)
    // against (0, 1, 0) gives (1, 1, 0).
    return direction - 2.0f * glm::dot(direction, normal) * normal;
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the ratio of parallel vectors just past 1, where acos would return NaN.
    const float c = Mathf::Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float unsignedAngle = Angle(from, to);
    // Forward to right about up is +90, right to forward is -90. Opposite vectors have a zero
    // cross product and give +180.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                   float smoothTime, float deltaTime, float maxSpeed) {
    // Clamp the length of the change, not each axis, so the path stays straight.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Polynomial approximation of e^-x, the decay of a critically damped spring over this step.
    // With deltaTime 0 it is 1, and both position and velocity stay as they were.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 clampedTarget = current - change;
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector3 output = clampedTarget + (change + temp) * exp;
    // A positive dot product means the output lies beyond the target as seen from current, so it
    // snaps there and stops rather than swinging back.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = Vector3(0.0f);
    }
    return output;
}

}  // namespace engine
