#pragma once
// How far an item moves when it is lowered, and the springs that take it there.
#include "motion/spring_settings.h"
#include "platform/math/vector.h"

namespace Velmora::Brackfield {

class LowerData {
public:
    SpringSettings interpolation = SpringSettings::Default();
    engine::Vector3 locationOffset{0.0f};
    engine::Vector3 rotationOffset{0.0f};  // degrees

    const SpringSettings& Interpolation() const { return interpolation; }
    const engine::Vector3& LocationOffset() const { return locationOffset; }
    const engine::Vector3& RotationOffset() const { return rotationOffset; }
};

}  // namespace Velmora::Brackfield
