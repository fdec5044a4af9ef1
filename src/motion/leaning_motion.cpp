/*
 * Samples the equipped item's leaning curves at the animator's lean value and hands the result to
 * two springs as their targets. The curves chosen in Tick are kept, because the getters take the
 * spring settings from them.
 */
#include "motion/leaning_motion.h"

#include "character/a_hashes.h"
#include "character/character_behaviour.h"
#include "character/inventory_behaviour.h"
#include "kit/log.h"
#include "motion/animation_curve_utilities.h"
#include "motion/equipped_item.h"
#include "motion/item_animation_data_behaviour.h"
#include "motion/leaning_data.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"

namespace Velmora::Brackfield {

void LeaningMotion::Tick() {
    if (!inventoryBehaviour || !characterBehaviour || !characterAnimator) {
        Log::ReferenceError(*this, gameObject());
        return;
    }
    ItemAnimationDataBehaviour* item = EquippedItemData(*inventoryBehaviour);
    // With no item the last curves and targets stay, so the springs keep settling towards them.
    if (!item) return;
    const std::shared_ptr<LeaningData> leaning = item->GetLeaningData();
    if (!leaning) return;
    // Chosen anew on each tick, so starting to aim can change both the targets and the spring
    // settings. A null choice is stored too, and the getters then give zero.
    leaningCurves = leaning->GetCurves(motionType, characterBehaviour->IsAiming());

    engine::Vector3 location(0.0f), rotation(0.0f);
    if (const Velmora::ACurves* curves = leaningCurves.get()) {
        const float v = characterAnimator->GetFloat(AHashes::LeaningInput);
        // The multiplier scales the target, not the spring: a curve value of 10 with a multiplier
        // of 0.2 gives 2.
        location =
            AnimationCurveUtilities::EvaluateLocation(*curves, v) * curves->locationMultiplier;
        rotation =
            AnimationCurveUtilities::EvaluateRotation(*curves, v) * curves->rotationMultiplier;
    }
    springLocation.UpdateEndValue(location);
    springRotation.UpdateEndValue(rotation);
}

engine::Vector3 LeaningMotion::GetLocation() {
    return AdvanceLocation(springLocation, leaningCurves.get());
}

engine::Vector3 LeaningMotion::GetEulerAngles() {
    return AdvanceRotation(springRotation, leaningCurves.get());
}

}  // namespace Velmora::Brackfield
