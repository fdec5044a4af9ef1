/*
 * Finds the laser on the equipped weapon every frame, then hides it or brings it back as the
 * animator's "Aim" and "Running" flags change, if the laser asks for that. The laser found by
 * Update is kept in a field, and the input callback toggles that one.
 */
#include "character/laser_toggle_input.h"

#include "character/inventory_behaviour.h"
#include "character/laser_behaviour.h"
#include "character/weapon_attachment_manager_behaviour.h"
#include "character/weapon_behaviour.h"
#include "kit/log.h"
#include "platform/anim/animator.h"

namespace Velmora::Brackfield {

namespace {

LaserBehaviour* EquippedLaser(InventoryBehaviour& inventory) {
    WeaponBehaviour* weapon = inventory.GetEquipped();
    WeaponAttachmentManagerBehaviour* manager = weapon ? weapon->GetAttachmentManager() : nullptr;
    return manager ? manager->GetEquippedLaser() : nullptr;
}

}  // namespace

void LaserToggleInput::Update() {
    if (!animator || !inventoryBehaviour) {
        Log::ReferenceError(*this, gameObject());
        return;
    }
    // Looked up anew each frame so that a weapon or attachment swap is noticed; null when any link
    // of the chain is missing.
    laserBehaviour = EquippedLaser(*inventoryBehaviour);
    if (!laserBehaviour) return;
    const bool aiming = animator->GetBool("Aim");
    const bool runningNow = animator->GetBool("Running");
    if (laserBehaviour->GetTurnOffWhileAiming()) {
        if (aiming) {
            laserBehaviour->Hide();
        } else if (wasAiming) {
            // Reached only on the first frame after aiming ends, so a later toggle is not
            // overwritten every frame.
            laserBehaviour->Reapply();
        }
    }
    if (laserBehaviour->GetTurnOffWhileRunning()) {
        if (runningNow) {
            laserBehaviour->Hide();
        } else if (wasRunning) {
            laserBehaviour->Reapply();
        }
    }
    wasAiming = aiming;
    wasRunning = runningNow;
}

void LaserToggleInput::Input(const engine::InputAction::CallbackContext& context) {
    if (context.performed() && laserBehaviour) laserBehaviour->Toggle();
}

}  // namespace Velmora::Brackfield
