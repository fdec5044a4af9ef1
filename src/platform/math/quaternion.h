#pragma once
// Rotations. Euler(x, y, z) turns about z first, then x, then y (q = Ry * Rx * Rz), in degrees.
#include <glm/gtc/quaternion.hpp>

#include "platform/math/vector.h"

namespace engine {

// A rotation. glm's quaternion takes w first, so `glm::quat(0, 0, 0, 1)` is a half turn about z
// where a game programmer means the identity. This type has no constructor from loose
// components: a rotation is built by Quat(x, y, z, w), Identity(), Euler, AngleAxis and the rest,
// so the mistake does not compile. The components read by name (q.x, q.y, q.z, q.w); glm's
// functions and operators take it as they take glm::quat.
struct Quaternion : glm::quat {
    constexpr Quaternion() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f) {}
    constexpr Quaternion(const glm::quat& q) : glm::quat(q) {}
    // Loose components in either order are refused; use Quat(x, y, z, w).
    Quaternion(float, float, float, float) = delete;
    Quaternion(float, const glm::vec3&) = delete;

    static constexpr Quaternion Identity() { return {}; }
};

// The components in x, y, z, w order, as written on paper.
constexpr Quaternion Quat(float x, float y, float z, float w) {
    return glm::quat(w, x, y, z);
}
constexpr Quaternion QuaternionIdentity() {
    return Quaternion::Identity();
}

Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
// Each angle in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Identity for a zero forward; an up parallel to forward picks another up.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Normalized linear blend along the shorter arc.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
Quaternion Inverse(const Quaternion& q);
// Angle in degrees between two rotations, in [0, 180].
float Angle(const Quaternion& a, const Quaternion& b);
float Dot(const Quaternion& a, const Quaternion& b);
Quaternion Normalize(const Quaternion& q);
// Finite and long enough to be normalized into a rotation.
bool IsRotation(const Quaternion& q);

}  // namespace engine
