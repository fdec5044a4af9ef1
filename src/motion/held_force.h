#pragma once
// A force added to a spring's target for a number of evaluations.
#include <cstdint>

#include "platform/math/vector.h"

namespace Velmora {

struct HeldForce {
    engine::Vector3 force{0.0f};
    int32_t frames = 0;

    const engine::Vector3& Force() const { return force; }
    int32_t Frames() const { return frames; }
};

}  // namespace Velmora
