/*
 * Samples three curves into one vector and finds the largest key count across two curve lists.
 */
#include "motion/animation_curve_utilities.h"

#include <algorithm>

namespace Velmora::Brackfield {

engine::Vector3 AnimationCurveUtilities::EvaluateCurves(
    const std::vector<engine::AnimationCurve>* curves, float time) {
    // Keeps the indexing below in range.
    if (!curves || curves->size() != 3) return engine::Vector3(0.0f);
    const auto& c = *curves;
    return {c[0].Evaluate(time), c[1].Evaluate(time), c[2].Evaluate(time)};
}

int AnimationCurveUtilities::MaxKeyCount(const std::vector<engine::AnimationCurve>& location,
                                         const std::vector<engine::AnimationCurve>& rotation) {
    // Location curves with 2 and 5 keys and a rotation curve with 4 give 5.
    int most = 0;
    for (const auto& c : location) most = std::max(most, c.length());
    for (const auto& c : rotation) most = std::max(most, c.length());
    return most;
}

}  // namespace Velmora::Brackfield
