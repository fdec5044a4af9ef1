/*
 * Turns the time since the last jump into spring targets while the character is in the air, and
 * sets zero targets on the ground. Tick picks the curves; GetLocation and GetEulerAngles then
 * advance the springs with the settings of those same curves, so Tick has to run first.
 */
#include "motion/jump_motion.h"

#include "character/movement_behaviour.h"
#include "motion/airborne_feel.h"
#include "motion/animation_curve_utilities.h"
#include "motion/feel_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"

namespace Velmora::Brackfield {

void JumpMotion::Tick() {
    const FeelState* state = AirborneFeelState(*this, feelManager.get(), movementBehaviour.get(),
                                               characterAnimator.get(), motionType);
    // Past this check movementBehaviour is used without a test of its own, so a non-null state has
    // to imply that it is set.
    if (!state) return;
    if (movementBehaviour->IsGrounded()) {
        // playedCurves stays, so the springs return with the settings last played.
        springLocation.UpdateEndValue(engine::Vector3(0.0f));
        springRotation.UpdateEndValue(engine::Vector3(0.0f));
        return;
    }
    const float now = engine::Time::time();
    float t = now - movementBehaviour->GetLastJumpTime();
    if (movementBehaviour->IsJumping()) {
        // The jump lasts as many seconds as its longest curve has keys.
        const Velmora::ACurves* jumping = state->jumpingCurves.get();
        // With no jumping curves the length is 0, so the falling curves start at once.
        const float maxLength = jumping ? float(AnimationCurveUtilities::MaxKeyCount(
                                              jumping->locationCurves, jumping->rotationCurves))
                                        : 0.0f;
        if (t >= maxLength) {
            playedCurves = state->fallingCurves;
            // The falling curves start from their own zero: if the longest jumping curve has 3
            // keys, 3.5 s after the jump they are read at 0.5.
            t -= maxLength;
        } else {
            playedCurves = state->jumpingCurves;
        }
    } else {
        playedCurves = state->fallingCurves;
    }
    if (!playedCurves) return;
    springLocation.UpdateEndValue(AnimationCurveUtilities::EvaluateLocation(*playedCurves, t));
    springRotation.UpdateEndValue(AnimationCurveUtilities::EvaluateRotation(*playedCurves, t));
}

engine::Vector3 JumpMotion::GetLocation() {
    return AdvanceLocation(springLocation, playedCurves.get());
}

engine::Vector3 JumpMotion::GetEulerAngles() {
    return AdvanceRotation(springRotation, playedCurves.get());
}

}  // namespace Velmora::Brackfield
