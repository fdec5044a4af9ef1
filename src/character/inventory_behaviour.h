#pragma once
// The weapons under the player, exactly one of them shown, switched by index.
#include "platform/core/component.h"

namespace Velmora::Brackfield {

class WeaponBehaviour;

class InventoryBehaviour : public engine::Component {
public:
    // The index before / after the equipped one, wrapping around.
    virtual int GetLastIndex() const = 0;
    virtual int GetNextIndex() const = 0;
    // nullptr before the first equip.
    virtual WeaponBehaviour* GetEquipped() const = 0;
    // -1 before the first equip.
    virtual int GetEquippedIndex() const = 0;
    virtual void Init(int equippedAtStart) = 0;
    // The weapon equipped afterwards (the current one when the index is refused).
    virtual WeaponBehaviour* Equip(int index) = 0;
};

}  // namespace Velmora::Brackfield
