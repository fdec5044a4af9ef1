/*
 * Builds a target pose from three layers: the item's offset for the current character state, the
 * feel's offset for that state, and the action offset scaled by an animator value. Tick gathers
 * the pieces and sets the spring targets; the getters advance the springs with the settings in the
 * feel state that Tick stored. When the feel, weapon, item data, attachments, scope or item
 * offsets are missing, Tick leaves the targets and the stored state alone, so the springs go on
 * settling towards the last pose.
 */
#include "motion/offset_motion.h"

#include "character/a_hashes.h"
#include "character/character_behaviour.h"
#include "character/inventory_behaviour.h"
#include "character/scope_behaviour.h"
#include "character/weapon_attachment_manager_behaviour.h"
#include "character/weapon_behaviour.h"
#include "kit/log.h"
#include "motion/feel_manager.h"
#include "motion/item_animation_data_behaviour.h"
#include "motion/item_offsets.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"

namespace Velmora::Brackfield {

void OffsetMotion::Tick() {
    if (!feelManager || !characterBehaviour || !inventoryBehaviour || !characterAnimator) {
        Log::ReferenceError(*this, gameObject());
        return;
    }
    const FeelPreset* preset = feelManager->Preset();
    const Feel* feel = preset ? preset->GetFeel(motionType) : nullptr;
    if (!feel) return;
    WeaponBehaviour* weapon = inventoryBehaviour->GetEquipped();
    if (!weapon) return;
    auto* item = weapon->GetComponent<ItemAnimationDataBehaviour>();
    if (!item) return;
    WeaponAttachmentManagerBehaviour* attachments = weapon->GetAttachmentManager();
    if (!attachments) return;
    ScopeBehaviour* scope = attachments->GetEquippedScope();
    // This applies in every state, though only aiming reads the scope's offsets.
    if (!scope) return;
    const std::shared_ptr<ItemOffsets> offsets = item->GetItemOffsets();
    if (!offsets) return;

    const FeelStateName name = Feel::Choose(characterAnimator.get());
    engine::Vector3 baseLocation, baseRotation;
    // There is no default: the four names are all covered, and a new one needs its own case to get
    // a base pose.
    switch (name) {
        case FeelStateName::Running:
            baseLocation = offsets->runningLocation;
            baseRotation = offsets->runningRotation;
            break;
        case FeelStateName::Aiming:
            baseLocation = offsets->aimingLocation + scope->GetOffsetAimingLocation();
            baseRotation = offsets->aimingRotation + scope->GetOffsetAimingRotation();
            break;
        case FeelStateName::Crouching:
            baseLocation = offsets->crouchingLocation;
            baseRotation = offsets->crouchingRotation;
            break;
        case FeelStateName::Standing:
            baseLocation = offsets->standingLocation;
            baseRotation = offsets->standingRotation;
            break;
    }
    // A copy of the shared handles, so the getters can still read the settings after the preset is
    // replaced. It is stored before the offset check, so a state without an offset makes the
    // getters give zero instead of using the previous state's springs.
    feelState = feel->Get(name);
    const FeelStateOffset* offset = feelState.offset.get();
    if (!offset) return;

    const float a = characterAnimator->GetFloat(AHashes::AlphaActionOffset);
    // For one axis, a feel offset of 0.01, an item offset of 0.10 and an action offset of 0.04 at
    // a = 0.5 give 0.13.
    springLocation.UpdateEndValue(offset->offsetLocation + baseLocation +
                                  a * offsets->actionLocation);
    springRotation.UpdateEndValue(baseRotation + a * offsets->actionRotation +
                                  offset->offsetRotation);
}

engine::Vector3 OffsetMotion::GetLocation() {
    const FeelStateOffset* offset = feelState.offset.get();
    return Advance(springLocation, offset ? &offset->springSettingsLocation : nullptr);
}

engine::Vector3 OffsetMotion::GetEulerAngles() {
    const FeelStateOffset* offset = feelState.offset.get();
    return Advance(springRotation, offset ? &offset->springSettingsRotation : nullptr);
}

}  // namespace Velmora::Brackfield
