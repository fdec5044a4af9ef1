#pragma once
// A half-line: origin and unit direction. Shared by camera picking and physics queries.
#include "platform/math/vector.h"

namespace engine {

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    // The direction is normalised (a near-zero one stays zero).
    Ray(const Vector3& origin_, const Vector3& direction_)
        : origin(origin_), direction(Normalize(direction_)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
