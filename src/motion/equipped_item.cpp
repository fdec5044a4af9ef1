/*
 * Reaches parts of the equipped weapon from the inventory, testing each link so that a missing one
 * ends in nullptr.
 */
#include "motion/equipped_item.h"

#include "character/inventory_behaviour.h"
#include "character/weapon_attachment_manager_behaviour.h"
#include "character/weapon_behaviour.h"
#include "motion/item_animation_data_behaviour.h"
#include "platform/core/game_object.h"

namespace Velmora::Brackfield {

ItemAnimationDataBehaviour* EquippedItemData(const InventoryBehaviour& inventory) {
    WeaponBehaviour* weapon = inventory.GetEquipped();
    return weapon ? weapon->GetComponent<ItemAnimationDataBehaviour>() : nullptr;
}

ScopeBehaviour* EquippedScope(const InventoryBehaviour& inventory) {
    WeaponBehaviour* weapon = inventory.GetEquipped();
    // A weapon without an attachment manager gives the same result as no weapon, so callers need
    // only one null test.
    WeaponAttachmentManagerBehaviour* attachments =
        weapon ? weapon->GetAttachmentManager() : nullptr;
    return attachments ? attachments->GetEquippedScope() : nullptr;
}

}  // namespace Velmora::Brackfield
