/*
 * Turns the shot count and the aiming state into spring targets for one view. Tick picks the
 * aiming or standing curves, samples them and scales the result; the getters then advance the
 * springs with the settings of those curves.
 */
#include "motion/recoil_motion.h"

#include "character/character_behaviour.h"
#include "character/inventory_behaviour.h"
#include "kit/log.h"
#include "motion/animation_curve_utilities.h"
#include "motion/equipped_item.h"
#include "motion/item_animation_data_behaviour.h"
#include "motion/recoil_data.h"
#include "platform/core/game_object.h"

namespace Velmora::Brackfield {

void RecoilMotion::Tick() {
    if (!inventoryBehaviour || !characterBehaviour) {
        Log::ReferenceError(*this, gameObject());
        return;
    }
    ItemAnimationDataBehaviour* item = EquippedItemData(*inventoryBehaviour);
    if (!item) return;
    const std::shared_ptr<RecoilData> data = item->GetRecoilData(motionType);
    if (!data) return;

    // Keyed by shot number, not by time.
    const float t = float(characterBehaviour->GetShotsFired());
    const bool aiming = characterBehaviour->IsAiming();
    const float multiplier = aiming ? data->aimingStateMultiplier : data->standingStateMultiplier;
    // Kept as a shared handle, since the getters need its spring settings after the local data
    // handle is released.
    recoilCurves = aiming ? data->aimingState : data->standingState;

    engine::Vector3 location(0.0f), rotation(0.0f);
    // Without curves both targets become zero, and the getters return zero without advancing the
    // springs.
    if (const Velmora::ACurves* curves = recoilCurves.get()) {
        // Two factors scale the curve: a value of 3 with a state multiplier of 2 and a location
        // multiplier of 0.1 gives 0.6.
        location = AnimationCurveUtilities::EvaluateLocation(*curves, t) *
                   (multiplier * curves->locationMultiplier);
        rotation = AnimationCurveUtilities::EvaluateRotation(*curves, t) *
                   (multiplier * curves->rotationMultiplier);
    }
    recoilSpringLocation.UpdateEndValue(location);
    recoilSpringRotation.UpdateEndValue(rotation);
}

engine::Vector3 RecoilMotion::GetLocation() {
    return AdvanceLocation(recoilSpringLocation, recoilCurves.get());
}

engine::Vector3 RecoilMotion::GetEulerAngles() {
    return AdvanceRotation(recoilSpringRotation, recoilCurves.get());
}

}  // namespace Velmora::Brackfield
