/*
 * Scalar interpolation, wrapping and easing, with the angle functions built on the plain ones.
 * DeltaAngle uses Repeat to find the short way round, and LerpAngle and MoveTowardsAngle step
 * along that difference, so their results are not wrapped back to 0 to 360. SmoothDamp carries its
 * state in the caller's currentVelocity.
 */
#include "platform/math/mathf.h"

namespace engine::Mathf {

float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // Rounding down makes negatives wrap upwards: -30 with length 360 gives 330. The clamp catches
    // rounding errors at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // For t = 5 and length 3, Repeat gives 5 out of 6, and 3 - |5 - 3| = 1, on the way back down.
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aiming at current + delta keeps to the short way: from 350 to 10 with maxDelta 5 gives 355,
    // not 345.
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float deltaTime, float maxSpeed) {
    // Game Programming Gems 4, ch. 1.10: a stable approximation of a critically damped spring.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x without a call to exp: x = 1 gives about 0.368.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float original = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance that the spring sees is what limits its speed to about maxSpeed.
    float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the original target.
    if ((original - current > 0.0f) == (output > original)) {
        output = original;
        // output now equals original, so the velocity becomes 0; the test avoids 0 / 0 when
        // deltaTime is 0.
        currentVelocity = deltaTime > 0.0f ? (output - original) / deltaTime : 0.0f;
    }
    return output;
}

}  // namespace engine::Mathf
