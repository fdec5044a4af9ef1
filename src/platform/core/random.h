#pragma once
// The engine's one seedable generator (PCG32, so sequences are the same on every platform).
#include <cstdint>

#include "platform/math/math.h"

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    // Integer range: max excluded (min when max <= min).
    static int Range(int minInclusive, int maxExclusive);
    // Float range: both ends included.
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotation();
    static uint32_t NextUInt();
};

}  // namespace engine
