/*
 * Reads the landing curves at the time since the last touch-down and feeds the result to two
 * springs, which the getters advance with those curves' settings.
 */
#include "motion/land_motion.h"

#include "character/movement_behaviour.h"
#include "motion/airborne_feel.h"
#include "motion/animation_curve_utilities.h"
#include "motion/feel_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"

namespace Velmora::Brackfield {

void LandMotion::Tick() {
    const FeelState* state = AirborneFeelState(*this, feelManager.get(), movementBehaviour.get(),
                                               characterAnimator.get(), motionType);
    if (!state) return;
    const float now = engine::Time::time();
    // Grounded now but not before marks the touch-down. It is stamped ahead of the curve check, so
    // a landing counts even when the state has no landing curves. A touch-down at 12.0 s is read
    // at 0.5 by 12.5 s.
    if (movementBehaviour->IsGrounded() && !movementBehaviour->WasGrounded()) landingTime = now;
    playedCurves = state->landingCurves;
    if (!playedCurves) return;
    const float t = now - landingTime;
    springLocation.UpdateEndValue(AnimationCurveUtilities::EvaluateLocation(*playedCurves, t));
    springRotation.UpdateEndValue(AnimationCurveUtilities::EvaluateRotation(*playedCurves, t));
}

engine::Vector3 LandMotion::GetLocation() {
    return AdvanceLocation(springLocation, playedCurves.get());
}

engine::Vector3 LandMotion::GetEulerAngles() {
    return AdvanceRotation(springRotation, playedCurves.get());
}

}  // namespace Velmora::Brackfield
