/*
 * Collects the child weapons into a list addressed by index and switches which one is active. Init
 * fills the list and passes the first choice to Equip, which swaps the active objects and records
 * the index that GetLastIndex and GetNextIndex count from.
 */
#include "character/inventory.h"

#include <string>

#include "character/weapon_behaviour.h"
#include "kit/log.h"
#include "platform/core/game_object.h"
#include "progression/game_manager.h"
#include "progression/weapon_item.h"

namespace Velmora::Brackfield {

int Inventory::GetLastIndex() const {
    const int last = int(weapons.size()) - 1;
    // Index 0 and the unset -1 both wrap to the end: with 19 weapons either gives 18.
    return equippedIndex - 1 < 0 ? last : equippedIndex - 1;
}

int Inventory::GetNextIndex() const {
    const int last = int(weapons.size()) - 1;
    return equippedIndex + 1 > last ? 0 : equippedIndex + 1;
}

void Inventory::Init(int /*equippedAtStart*/) {
    weapons.clear();
    for (WeaponBehaviour* weapon : GetComponentsInChildren<WeaponBehaviour>(true)) {
        weapons.emplace_back(weapon);
        weapon->gameObject().SetActive(false);
    }
    // A chosen weapon that is not in the inventory leaves the player armed with the fallback,
    // as when none is chosen.
    GameManager* manager = GameManager::instance.get();
    // Without a manager or a chosen item this is -1, which Holds rejects, so the fallback index is
    // used.
    const int chosen = manager && manager->CurrWeapon ? manager->CurrWeapon->WeaponId : -1;
    Equip(Holds(chosen) ? chosen : kFallbackIndex);
}

bool Inventory::Holds(int index) const {
    return index >= 0 && index < int(weapons.size()) && weapons[size_t(index)];
}

WeaponBehaviour* Inventory::Equip(int index) {
    if (index == equippedIndex) return equipped.get();
    // Checked before anything changes, so a refused index leaves the current weapon and both
    // objects as they were.
    if (!Holds(index)) {
        Log::kill("Inventory " + gameObject().name() + " has no weapon at index " +
                  std::to_string(index) + ".");
        return equipped.get();
    }
    const bool fallback = index == kFallbackIndex;
    if (Ads) Ads->SetActive(!fallback);
    if (Hard) Hard->SetActive(!fallback);
    if (equipped) equipped->gameObject().SetActive(false);
    equippedIndex = index;
    equipped = weapons[size_t(index)];
    if (equipped) equipped->gameObject().SetActive(true);
    return equipped.get();
}

}  // namespace Velmora::Brackfield
