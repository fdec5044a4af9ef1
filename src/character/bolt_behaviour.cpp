/*
 * Starts the "Bolt Action" animation on the weapon's own animator when the arms enter the state
 * this behaviour belongs to. The path runs from the game mode service to the player, the inventory
 * and the equipped weapon.
 */
#include "character/bolt_behaviour.h"

#include "character/character_behaviour.h"
#include "character/inventory_behaviour.h"
#include "character/weapon_behaviour.h"
#include "kit/i_game_mode_service.h"
#include "kit/service_locator.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"

namespace Velmora::Brackfield {

void BoltBehaviour::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    if (!playerCharacter)
        playerCharacter = engine::Ref<CharacterBehaviour>(
            ServiceLocator::Current().Get<IGameModeService>().GetPlayerCharacter());
    // Player and inventory are kept once found, but the weapon is asked for on each entry because
    // it can change in between.
    if (!playerInventoryBehaviour && playerCharacter)
        playerInventoryBehaviour = engine::Ref<InventoryBehaviour>(playerCharacter->GetInventory());
    InventoryBehaviour* inventory = playerInventoryBehaviour.get();
    WeaponBehaviour* weapon = inventory ? inventory->GetEquipped() : nullptr;
    if (!weapon) return;
    if (engine::Animator* own = weapon->GetComponent<engine::Animator>())
        own->Play("Bolt Action", 0, 0.0f);
}

}  // namespace Velmora::Brackfield
