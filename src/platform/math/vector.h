#pragma once
// Vectors are glm's; these functions add the engine's conventions on top.
#include <glm/glm.hpp>

#include "platform/math/mathf.h"

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;

// Named directions of the engine's space: x right, y up, z forward.
struct Vec3 {
    static inline const Vector3 zero{0.0f, 0.0f, 0.0f};
    static inline const Vector3 one{1.0f, 1.0f, 1.0f};
    static inline const Vector3 up{0.0f, 1.0f, 0.0f};
    static inline const Vector3 down{0.0f, -1.0f, 0.0f};
    static inline const Vector3 right{1.0f, 0.0f, 0.0f};
    static inline const Vector3 left{-1.0f, 0.0f, 0.0f};
    static inline const Vector3 forward{0.0f, 0.0f, 1.0f};
    static inline const Vector3 back{0.0f, 0.0f, -1.0f};
};

inline constexpr float kNormalizeEpsilon = 1e-5f;

// Every component is a finite number (no NaN, no infinity).
bool IsFinite(const Vector3& v);

float Magnitude(const Vector2& v);
float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
// Vectors shorter than 1e-5 normalize to zero.
Vector2 Normalize(const Vector2& v);
Vector3 Normalize(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);
float Distance(const Vector2& a, const Vector2& b);
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector2 ClampMagnitude(const Vector2& v, float maxLength);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 Reflect(const Vector3& direction, const Vector3& normal);
// Unsigned angle in degrees, 0 when either vector is (nearly) zero.
float Angle(const Vector3& from, const Vector3& to);
// Angle in degrees from `from` to `to`, signed by the turn about `axis`.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                   float smoothTime, float deltaTime, float maxSpeed = Mathf::Infinity);

}  // namespace engine
