#pragma once
// What the motions read from the weapon the inventory holds; nullptr wherever the chain breaks.
namespace Velmora::Brackfield {

class InventoryBehaviour;
class ItemAnimationDataBehaviour;
class ScopeBehaviour;

// The item data on the equipped weapon's object.
ItemAnimationDataBehaviour* EquippedItemData(const InventoryBehaviour& inventory);
// The equipped weapon's scope, through its attachment manager.
ScopeBehaviour* EquippedScope(const InventoryBehaviour& inventory);

}  // namespace Velmora::Brackfield
