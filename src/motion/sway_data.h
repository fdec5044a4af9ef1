#pragma once
// How look and movement input sway a view: per input axis a curve triple for the location and
// one for the rotation, each with a multiplier, and the springs' settings.
#include <vector>

#include "motion/spring_settings.h"
#include "platform/anim/animation_curve.h"

namespace Velmora::Brackfield {

struct SwayDirection {
    float locationMultiplier = 1.0f;
    std::vector<engine::AnimationCurve> locationCurves;
    float rotationMultiplier = 1.0f;
    std::vector<engine::AnimationCurve> rotationCurves;
};

class SwayType {
public:
    SwayDirection horizontal;
    SwayDirection vertical;

    const SwayDirection& Horizontal() const { return horizontal; }
    const SwayDirection& Vertical() const { return vertical; }
};

class SwayData {
public:
    SwayType look;
    SwayType movement;
    SpringSettings springSettings = SpringSettings::Default();

    const SwayType& Look() const { return look; }
    const SwayType& Movement() const { return movement; }
    const SpringSettings& GetSpringSettings() const { return springSettings; }
};

}  // namespace Velmora::Brackfield
