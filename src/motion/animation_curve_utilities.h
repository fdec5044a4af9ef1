#pragma once
// Curve triples read as vectors.
#include <vector>

#include "motion/a_curves.h"
#include "platform/anim/animation_curve.h"
#include "platform/math/vector.h"

namespace Velmora::Brackfield {

class AnimationCurveUtilities {
public:
    // (x, y, z) from curves 0, 1 and 2 at `time`; zero unless there are exactly three curves.
    static engine::Vector3 EvaluateCurves(const std::vector<engine::AnimationCurve>* curves,
                                          float time);
    static engine::Vector3 EvaluateCurves(const std::vector<engine::AnimationCurve>& curves,
                                          float time) {
        return EvaluateCurves(&curves, time);
    }
    // An asset's location and rotation triples at `time`, without its multipliers.
    static engine::Vector3 EvaluateLocation(const Velmora::ACurves& curves, float time) {
        return EvaluateCurves(curves.locationCurves, time);
    }
    static engine::Vector3 EvaluateRotation(const Velmora::ACurves& curves, float time) {
        return EvaluateCurves(curves.rotationCurves, time);
    }
    // The largest key count among the location and rotation curves (0 without curves).
    static int MaxKeyCount(const std::vector<engine::AnimationCurve>& location,
                           const std::vector<engine::AnimationCurve>& rotation);
};

}  // namespace Velmora::Brackfield
