/*
 * Stores the candidates a weapon may carry beside the ones actually fitted. Awake and OnEnable
 * fill the fitted fields from the candidates, and the getters return those fields as plain
 * pointers, null where nothing is fitted.
 */
#pragma once
// Fits a weapon's attachments: the default scope, the first muzzle and one magazine (a random one
// each time the weapon is shown, when asked for).
#include <vector>

#include "character/weapon_attachment_manager_behaviour.h"
#include "platform/core/ref.h"

namespace Velmora::Brackfield {

class WeaponAttachmentManager : public WeaponAttachmentManagerBehaviour {
public:
    // False still fits the default scope, so its multipliers apply, but hides its object.
    bool scopeDefaultShow = true;
    engine::Ref<ScopeBehaviour> scopeDefaultBehaviour;
    std::vector<engine::Ref<MuzzleBehaviour>> muzzleArray;
    // Zero-based position in magazineArray; a value outside the array fits no magazine.
    int magazineIndex = 0;
    bool magazineIndexRandom = false;
    std::vector<engine::Ref<MagazineBehaviour>> magazineArray;

    engine::Ref<ScopeBehaviour> scopeBehaviour;
    engine::Ref<MuzzleBehaviour> muzzleBehaviour;
    // Neither Awake nor OnEnable assigns the laser or the grip; their getters return whatever has
    // been set here.
    engine::Ref<LaserBehaviour> laserBehaviour;
    engine::Ref<GripBehaviour> gripBehaviour;
    engine::Ref<MagazineBehaviour> magazineBehaviour;

    void Awake() override;
    void OnEnable() override;

    ScopeBehaviour* GetEquippedScope() const override { return scopeBehaviour.get(); }
    ScopeBehaviour* GetEquippedScopeDefault() const override { return scopeDefaultBehaviour.get(); }
    MagazineBehaviour* GetEquippedMagazine() const override { return magazineBehaviour.get(); }
    MuzzleBehaviour* GetEquippedMuzzle() const override { return muzzleBehaviour.get(); }
    LaserBehaviour* GetEquippedLaser() const override { return laserBehaviour.get(); }
    GripBehaviour* GetEquippedGrip() const override { return gripBehaviour.get(); }

private:
    void SelectMagazine();
};

}  // namespace Velmora::Brackfield
