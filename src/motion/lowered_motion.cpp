/*
 * Aims two springs at the item's lowered offsets while the weapon is lowered and at zero
 * otherwise. Tick keeps the item's data in lowerData, and both getters pass through
 * AdvanceWithData, which takes the spring settings from it.
 */
#include "motion/lowered_motion.h"

#include "character/character_behaviour.h"
#include "character/inventory_behaviour.h"
#include "character/lower_weapon.h"
#include "kit/log.h"
#include "motion/equipped_item.h"
#include "motion/item_animation_data_behaviour.h"
#include "platform/core/game_object.h"

namespace Velmora::Brackfield {

void LoweredMotion::Tick() {
    if (!lowerWeapon || !characterBehaviour || !inventoryBehaviour) {
        Log::ReferenceError(*this, gameObject());
        return;
    }
    ItemAnimationDataBehaviour* item = EquippedItemData(*inventoryBehaviour);
    if (!item) return;
    // Assigned before the null check, so an item without data clears the previous item's settings,
    // whereas having no item at all keeps them.
    lowerData = item->GetLowerData();
    if (!lowerData) return;
    const bool lowered = lowerWeapon->lowered;
    loweredSpringLocation.UpdateEndValue(lowered ? lowerData->locationOffset
                                                 : engine::Vector3(0.0f));
    loweredSpringRotation.UpdateEndValue(lowered ? lowerData->rotationOffset
                                                 : engine::Vector3(0.0f));
}

engine::Vector3 LoweredMotion::AdvanceWithData(Velmora::Spring& spring) {
    // Also reached when a getter runs before any Tick has found data; the spring is not advanced
    // then.
    if (!lowerData) {
        Log::ReferenceError(*this, gameObject());
        return engine::Vector3(0.0f);
    }
    return Motion::Advance(spring, &lowerData->interpolation);
}

engine::Vector3 LoweredMotion::GetLocation() {
    return AdvanceWithData(loweredSpringLocation);
}

engine::Vector3 LoweredMotion::GetEulerAngles() {
    return AdvanceWithData(loweredSpringRotation);
}

}  // namespace Velmora::Brackfield
