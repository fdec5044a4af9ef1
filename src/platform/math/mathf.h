#pragma once
// Scalar helpers with the engine's conventions (angles in degrees).
#include <algorithm>
#include <cmath>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1e-6f;
inline constexpr float Infinity = INFINITY;

// Below lo gives lo, else above hi gives hi, also when lo > hi (where std::clamp is undefined).
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// 0 when a == b, as the usual engines do.
float InverseLerp(float a, float b, float v);
// 1 for zero and positive values.
inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
float MoveTowards(float current, float target, float maxDelta);
// t wrapped into [0, length).
float Repeat(float t, float length);
float PingPong(float t, float length);
// Shortest signed difference from current to target, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
float SmoothStep(float from, float to, float t);
// Critically damped approach; currentVelocity carries state between calls.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float deltaTime, float maxSpeed = Infinity);

}  // namespace engine::Mathf
