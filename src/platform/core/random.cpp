/*
 * Builds integers, floats, points, directions and rotations on the 32-bit draws of one
 * process-wide generator. Callers share its sequence, so one extra draw anywhere changes what
 * later callers get.
 */
#include "platform/core/random.h"

#include <cmath>

#include "platform/core/state_hash.h"

namespace engine {

namespace {

struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t inc = 0xda3e39cb94b95bdbULL;

    uint32_t Next() {
        const uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        const uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
        const uint32_t rot = uint32_t(old >> 59u);
        // Rotates right by the top five bits of the old state; the mask turns a rotation of 0 into
        // a left shift of 0, not an undefined 32.
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
    }

    void Seed(uint64_t seed) {
        state = 0;
        // The increment must be odd for the generator to run through its full period.
        inc = (seed << 1u) | 1u;
        Next();
        state += seed;
        Next();
    }
};

Pcg32& Gen() {
    static Pcg32 gen;
    return gen;
}

// Where the generator stands: a replay that drew one number more or less differs here first.
const bool kInTheRunState = AddRunStateDigest("the random generator", [](StateHash& hash) {
    hash.Add(Gen().state);
    hash.Add(Gen().inc);
});

}  // namespace

void Random::InitState(uint64_t seed) {
    Gen().Seed(seed);
}
uint32_t Random::NextUInt() {
    return Gen().Next();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the span of two ints can overflow an int. Range(-2, 3) has span
    // 5, and a draw of 0x80000000 scales to 2, giving 0.
    const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Multiply-shift keeps the bias below 2^-32 for every span an int can have.
    return int(int64_t(minInclusive) + int64_t((uint64_t(Gen().Next()) * span) >> 32));
}

float Random::value() {
    // As a float the divisor rounds to 2^32, and so do the highest draws, which is how 1 is
    // reached.
    return float(Gen().Next()) / 4294967295.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        const Vector3 p = insideUnitSphere();
        const float m = Magnitude(p);
        if (m > 1e-4f) return p / m;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Quaternion Random::rotation() {
    const Vector3 axis = onUnitSphere();
    return AngleAxis(Range(0.0f, 360.0f), axis);
}

}  // namespace engine
