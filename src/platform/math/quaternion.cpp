/*
 * Converts between quaternions, Euler angles, axes and directions, and blends rotations. Euler and
 * EulerAngles share one rotation order, so a change to one needs the same change in the other.
 * Axes and directions that normalize to zero give the identity. Slerp, Lerp and RotateTowards only
 * choose t and leave the work to the unclamped versions, which normalize their result.
 */
#include "platform/math/quaternion.h"

#include <cmath>

#include <glm/gtx/quaternion.hpp>

namespace engine {

Quaternion Euler(float x, float y, float z) {
    const Quaternion qx = glm::angleAxis(x * Mathf::Deg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(y * Mathf::Deg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(z * Mathf::Deg2Rad, Vector3(0, 0, 1));
    // The rightmost acts first: z, then x, then y. Euler(90, 90, 0) takes +z to -y, and the turn
    // about y leaves it there; with x and y swapped it would end at +x.
    return qy * qx * qz;
}

Quaternion Euler(const Vector3& d) {
    return Euler(d.x, d.y, d.z);
}

static float Wrap360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 here.
    if (a < 0.0f) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;  // fmod of tiny negatives rounds up to 360
    return a;
}

Vector3 EulerAngles(const Quaternion& q) {
    // Rotation matrix M = Ry Rx Rz; glm indexes m[column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // This element is -sin(x), free of y and z. The elements read below for y and z share the
    // factor cos(x), which cancels in atan2 as long as it is not near 0.
    const float m12 = m[2][1];
    float x, y, z;
    if (std::fabs(m12) < 0.9999995f) {
        x = std::asin(-Mathf::Clamp(m12, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: pitch is ±90, so fold the whole yaw into y and leave z at 0.
        x = m12 < 0.0f ? Mathf::PI / 2 : -Mathf::PI / 2;
        // With z taken as 0 the first column is (cos y, 0, -sin y), which gives y back. Euler(90,
        // 30, 10) returns as about (90, 20, 0), the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = Normalize(axis);
    if (n == Vector3(0.0f)) return QuaternionIdentity();
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = Normalize(forward);
    if (f == Vector3(0.0f)) return QuaternionIdentity();
    Vector3 r = Normalize(glm::cross(up, f));
    if (r == Vector3(0.0f)) {
        // Up is parallel to forward: turn from +z straight onto forward.
        return FromToRotation(Vec3::forward, f);
    }
    // The caller's up need not be at right angles to forward; this rebuilds it so that the three
    // axes are perpendicular, as quat_cast needs. Forward +z with up +y gives right +x.
    const Vector3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(basis));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Normalize(from);
    const Vector3 b = Normalize(to);
    if (a == Vector3(0.0f) || b == Vector3(0.0f)) return QuaternionIdentity();
    // glm::rotation expects unit vectors, hence the normalizing above; for opposite vectors it
    // picks a perpendicular axis itself.
    return glm::rotation(a, b);
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, t));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // q and -q are the same rotation, so the sign that lies nearer to a is used; otherwise the
    // blend would go the long way round.
    const Quaternion bb = Dot(a, b) < 0.0f ? Quaternion(-b) : b;
    return glm::normalize(Quat(a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                               a.z + (bb.z - a.z) * t, a.w + (bb.w - a.w) * t));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

float Dot(const Quaternion& a, const Quaternion& b) {
    // Through the base type: glm's scalar dot template would take the derived type.
    return glm::dot<float>(a, b);
}
Quaternion Normalize(const Quaternion& q) {
    return glm::normalize(q);
}
bool IsRotation(const Quaternion& q) {
    // The limit applies to the squared length, so a quaternion shorter than about 1e-6 is refused,
    // as are NaN and infinity.
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
           Dot(q, q) > 1e-12f;
}
Quaternion Inverse(const Quaternion& q) {
    return glm::inverse(q);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // The dot product is the cosine of half the angle, hence the doubling below; fabs makes q and
    // -q count as equal.
    const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // Rounding can push d above 1, where acos gives NaN. The margin also makes angles under about
    // 0.16 degrees count as 0.
    if (d > 1.0f - 1e-6f) return 0.0f;
    return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Avoids dividing by 0 and lands exactly on the target once the rest is too small to measure.
    if (angle == 0.0f) return to;
    // For rotations 90 degrees apart and a limit of 30, t is 1/3; the cap at 1 stops a large limit
    // from turning past the target.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
