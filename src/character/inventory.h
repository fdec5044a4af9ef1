#pragma once
// Every weapon under the player, one of them shown. Index 18 is the fallback weapon, shown
// without the advert and hard-mode objects.
#include <vector>

#include "character/inventory_behaviour.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace Velmora::Brackfield {

class Inventory : public InventoryBehaviour {
public:
    static constexpr int kFallbackIndex = 18;

    engine::Ref<engine::GameObject> Ads;
    engine::Ref<engine::GameObject> Hard;

    std::vector<engine::Ref<WeaponBehaviour>> weapons;
    engine::Ref<WeaponBehaviour> equipped;
    int equippedIndex = -1;

    int GetLastIndex() const override;
    int GetNextIndex() const override;
    WeaponBehaviour* GetEquipped() const override { return equipped.get(); }
    int GetEquippedIndex() const override { return equippedIndex; }
    void Init(int equippedAtStart) override;
    WeaponBehaviour* Equip(int index) override;
    // Whether a weapon sits at `index`.
    bool Holds(int index) const;
};

}  // namespace Velmora::Brackfield
