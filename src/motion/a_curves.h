#pragma once
// A data asset of keyframed curves for a motion: three for the location (x, y, z) and three for
// the rotation, each with a multiplier and the spring settings that follow them.
#include <vector>

#include "motion/spring_settings.h"
#include "platform/anim/animation_curve.h"

namespace Velmora {

class ACurves {
public:
    float locationMultiplier = 1.0f;
    SpringSettings locationSpring = SpringSettings::Default();
    std::vector<engine::AnimationCurve> locationCurves;
    float rotationMultiplier = 1.0f;
    SpringSettings rotationSpring = SpringSettings::Default();
    std::vector<engine::AnimationCurve> rotationCurves;

    const SpringSettings& LocationSpring() const { return locationSpring; }
    const std::vector<engine::AnimationCurve>& LocationCurves() const { return locationCurves; }
    float LocationMultiplier() const { return locationMultiplier; }
    const SpringSettings& RotationSpring() const { return rotationSpring; }
    const std::vector<engine::AnimationCurve>& RotationCurves() const { return rotationCurves; }
    float RotationMultiplier() const { return rotationMultiplier; }
};

}  // namespace Velmora
