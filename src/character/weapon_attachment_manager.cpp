/*
 * Chooses which attachment objects are active and remembers them for the getters. Awake settles
 * scope, muzzle and magazine, and OnEnable runs the magazine choice again. Muzzle and magazine
 * share one helper that hides the whole array before showing its pick.
 */
#include "character/weapon_attachment_manager.h"

#include "character/grip_behaviour.h"
#include "character/laser_behaviour.h"
#include "character/magazine_behaviour.h"
#include "character/muzzle_behaviour.h"
#include "character/scope_behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"

namespace Velmora::Brackfield {

namespace {

// Hides every element and shows the one at `index`; nothing when the index names none.
template <class T>
T* SelectAndSetActive(const std::vector<engine::Ref<T>>& array, int index) {
    if (array.empty()) return nullptr;
    for (const auto& element : array) {
        if (element) element->gameObject().SetActive(false);
    }
    // Checked after the hiding loop, so an index such as -1 leaves the whole array hidden.
    if (index < 0 || index >= int(array.size())) return nullptr;
    T* chosen = array[size_t(index)].get();
    if (chosen) chosen->gameObject().SetActive(true);
    return chosen;
}

}  // namespace

void WeaponAttachmentManager::Awake() {
    // A scope that is already set is kept, and its visibility is left alone.
    if (!scopeBehaviour) {
        scopeBehaviour = scopeDefaultBehaviour;
        if (scopeBehaviour) scopeBehaviour->gameObject().SetActive(scopeDefaultShow);
    }
    muzzleBehaviour = SelectAndSetActive(muzzleArray, 0);
    SelectMagazine();
}

void WeaponAttachmentManager::OnEnable() {
    SelectMagazine();
}

void WeaponAttachmentManager::SelectMagazine() {
    // Overwrites the authored index, so the later getter and any reselection see the drawn
    // magazine.
    if (magazineIndexRandom) magazineIndex = engine::Random::Range(0, int(magazineArray.size()));
    magazineBehaviour = SelectAndSetActive(magazineArray, magazineIndex);
}

}  // namespace Velmora::Brackfield
