/*
 * Pulls both hands towards their targets in two steps per frame: Update samples how strongly the
 * animation wants each hand held, and LateUpdate scales the authored weights by those samples and
 * solves each arm. ComputeOnce copies the joints' world poses into a chain, lets TwoBoneIK change
 * that copy, and writes back rotations only, so bone positions are never set directly.
 */
#include "character/character_kinematics.h"

#include "character/a_hashes.h"
#include "kit/log.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/core/transform.h"

namespace Velmora::Brackfield {

void CharacterKinematics::Update() {
    if (engine::Animator* animator = characterAnimator.get()) {
        alphaLeft = animator->GetFloat(AHashes::AlphaIKHandLeft);
        alphaRight = animator->GetFloat(AHashes::AlphaIKHandRight);
    }
}

void CharacterKinematics::LateUpdate() {
    if (!characterAnimator) {
        Log::ReferenceError(*this, gameObject());
        return;
    }
    // The factors multiply: an authored position weight of 0.8 with an alpha of 0.5 solves at 0.4.
    // Each arm passes its own report flag, and a missing joint or target skips that arm alone.
    ComputeOnce(armLeftHierarchy, armLeftTarget.get(), armLeftWeightPosition * alphaLeft,
                armLeftWeightRotation * alphaLeft, leftReported_);
    ComputeOnce(armRightHierarchy, armRightTarget.get(), armRightWeightPosition * alphaRight,
                armRightWeightRotation * alphaRight, rightReported_);
}

void CharacterKinematics::ComputeOnce(const Hierarchy& hierarchy, const engine::Transform* target,
                                      float weightPosition, float weightRotation, bool& reported) {
    engine::Transform* upper = hierarchy[0].get();
    engine::Transform* fore = hierarchy[1].get();
    engine::Transform* hand = hierarchy[2].get();
    if (!upper || !fore || !hand || !target) {
        Log::ReferenceError(*this, gameObject());
        return;
    }
    TwoBoneChain chain{upper->position(), fore->position(), hand->position(),
                       upper->rotation(), fore->rotation(), hand->rotation()};
    // A bone of no length has no direction to bend; say so once instead of writing NaNs.
    if (!TwoBoneIK::Solvable(chain)) {
        if (!reported)
            engine::Refuse(*this, __func__,
                           fmt::format("the arm '{}' has a bone of no length; it is left as "
                                       "animated.",
                                       upper->gameObject().name()));
        reported = true;
        return;
    }
    // Re-arms the message, so an arm that recovers and then degenerates again is reported once
    // more.
    reported = false;

    TwoBoneGoal goal;
    goal.position = target->position();
    goal.rotation = target->rotation();
    goal.weightPosition = weightPosition;
    goal.weightRotation = weightRotation;
    goal.maintainPositionOffset = maintainTargetPositionOffset;
    goal.maintainRotationOffset = maintainTargetRotationOffset;
    if (engine::Transform* h = hint.get()) goal.hint = h->position();
    goal.weightHint = weightHint;
    // Solve works on the chain in place, so this copy is needed to tell which joints it turned.
    const TwoBoneChain animated = chain;
    TwoBoneIK::Solve(chain, goal);

    // Joints the solve did not turn keep their local pose untouched.
    if (chain.ra != animated.ra) upper->set_rotation(chain.ra);
    if (chain.rb != animated.rb) fore->set_rotation(chain.rb);
    // Written last and without a comparison: turning the upper arm or forearm carries the hand
    // along, so its world rotation has to be set again even when the solve left it unchanged.
    hand->set_rotation(chain.rc);
}

}  // namespace Velmora::Brackfield
