/*
 * Finds the player's character and inventory once in Awake, then refreshes the equipped weapon
 * every frame before calling Tick, so display elements see weapon changes.
 */
#include "hud/element.h"

#include "character/character_behaviour.h"
#include "character/inventory_behaviour.h"
#include "character/weapon_behaviour.h"
#include "kit/i_game_mode_service.h"
#include "kit/service_locator.h"

namespace Velmora::Brackfield::Interface {

void Element::Awake() {
    gameModeService = &ServiceLocator::Current().Get<IGameModeService>();
    characterBehaviour = engine::Ref<CharacterBehaviour>(gameModeService->GetPlayerCharacter());
    if (CharacterBehaviour* character = characterBehaviour.get())
        inventoryBehaviour = engine::Ref<InventoryBehaviour>(character->GetInventory());
}

void Element::Update() {
    InventoryBehaviour* inventory = inventoryBehaviour.get();
    // Without an inventory Tick is not called at all, even for elements that never use a weapon.
    if (!inventory) return;
    equippedWeaponBehaviour = engine::Ref<WeaponBehaviour>(inventory->GetEquipped());
    Tick();
}

}  // namespace Velmora::Brackfield::Interface
