/*
 * Holds a gun's authored settings and its run-time state behind the WeaponBehaviour interface.
 * Many of the settings are merely reported through getters: reload permissions, fire mode and rate
 * of fire are not enforced by the class, so the code that calls Fire and Reload has to respect
 * them. The remaining getters draw on the attachments that Start caches from the attachment
 * manager. Fire and FillAmmunition change the ammunition count, and Launch does the spawning. A
 * subclass can replace the whole shot by setting GravityGun and overriding OtherFire.
 */
#pragma once
// A first-person gun: its ammunition, its attachments, and the projectiles it fires from the
// player's camera with a random spread.
#include <memory>
#include <string>

#include "character/weapon_attachment_manager_behaviour.h"
#include "character/weapon_behaviour.h"
#include "platform/core/prefab.h"
#include "platform/core/ref.h"

namespace engine {
class Transform;
}

namespace Velmora::Brackfield {

class CharacterBehaviour;
class GripBehaviour;
class LaserBehaviour;
class MagazineBehaviour;
class MuzzleBehaviour;
class ScopeBehaviour;

class Weapon : public WeaponBehaviour {
public:
    // ---- authored
    std::string weaponName;
    float multiplierMovementSpeed = 1.0f;
    bool automatic = false;
    bool boltAction = false;
    // Projectiles launched per call to Fire; they share a single round, and 0 or less launches
    // none while still spending it.
    int shotCount = 1;
    // Degrees of random turn per unit of spread multiplier.
    float spread = 0.25f;
    // Metres per second.
    float projectileImpulse = 400.0f;
    // Reported by GetRateOfFire and not applied in Fire, so the caller must space its shots: 200
    // means one every 60 / 200 = 0.3 s.
    int roundsPerMinutes = 200;
    // Makes Reload enter the "Reload Open" state, whether or not rounds are left.
    bool cycledReload = false;
    bool canReloadWhenFull = true;
    bool automaticReloadOnEmpty = false;
    float automaticReloadOnEmptyDelay = 0.25f;
    bool canReloadAimed = true;
    // Spawned once per projectile by Launch. While it is unset, Fire still spends ammunition and
    // plays its effects, but nothing is launched.
    engine::Prefab projectileTemplate;
    std::shared_ptr<engine::RuntimeAnimatorController> controller;
    std::shared_ptr<engine::Sprite> spriteBody;
    // Reload plays audioClipReload or audioClipReloadEmpty itself; the other clips are only handed
    // out through getters for callers to play.
    Clip audioClipHolster, audioClipUnholster, audioClipReload, audioClipReloadEmpty,
        audioClipReloadOpen, audioClipReloadInsert, audioClipReloadClose, audioClipFireEmpty,
        audioClipBoltAction;

    // ---- run-time
    int ammunitionCurrent = 0;

    void Awake() override;
    void Start() override;

    std::shared_ptr<engine::Sprite> GetSpriteBody() const override { return spriteBody; }
    float GetMultiplierMovementSpeed() const override { return multiplierMovementSpeed; }
    Clip GetAudioClipHolster() const override { return audioClipHolster; }
    Clip GetAudioClipUnholster() const override { return audioClipUnholster; }
    Clip GetAudioClipReload() const override { return audioClipReload; }
    Clip GetAudioClipReloadEmpty() const override { return audioClipReloadEmpty; }
    Clip GetAudioClipReloadOpen() const override { return audioClipReloadOpen; }
    Clip GetAudioClipReloadInsert() const override { return audioClipReloadInsert; }
    Clip GetAudioClipReloadClose() const override { return audioClipReloadClose; }
    Clip GetAudioClipFireEmpty() const override { return audioClipFireEmpty; }
    Clip GetAudioClipBoltAction() const override { return audioClipBoltAction; }
    // Comes from the muzzle and not from an authored field, so it is null until Start has found
    // one.
    Clip GetAudioClipFire() const override;
    int GetAmmunitionCurrent() const override { return ammunitionCurrent; }
    // Falls back to the attachment manager while no magazine is cached, and returns 0 when neither
    // supplies one.
    int GetAmmunitionTotal() const override;
    bool HasCycledReload() const override { return cycledReload; }
    engine::Animator* GetAnimator() const override;
    bool CanReloadAimed() const override { return canReloadAimed; }
    bool IsAutomatic() const override { return automatic; }
    bool HasAmmunition() const override { return ammunitionCurrent > 0; }
    // Compares with the current capacity, so a gun without a magazine and with 0 rounds counts as
    // full.
    bool IsFull() const override { return ammunitionCurrent == GetAmmunitionTotal(); }
    bool IsBoltAction() const override { return boltAction; }
    bool GetAutomaticallyReloadOnEmpty() const override { return automaticReloadOnEmpty; }
    float GetAutomaticallyReloadOnEmptyDelay() const override {
        return automaticReloadOnEmptyDelay;
    }
    bool CanReloadWhenFull() const override { return canReloadWhenFull; }
    float GetRateOfFire() const override { return float(roundsPerMinutes); }
    // Both field of view multipliers come from the scope; without one they are 1, which leaves a
    // multiplied value unchanged.
    float GetFieldOfViewMultiplierAim() const override;
    float GetFieldOfViewMultiplierAimWeapon() const override;
    std::shared_ptr<engine::RuntimeAnimatorController> GetAnimatorController() const override {
        return controller;
    }
    WeaponAttachmentManagerBehaviour* GetAttachmentManager() const override {
        return attachmentManager.get();
    }

    void Fire(float spreadMultiplier = 1.0f) override;
    void OtherFireOver() override {}
    void Reload() override;
    void FillAmmunition(int amount) override;
    // Any non-zero value holds the slide back and 0 releases it. Fire sets it on reaching 0
    // rounds, and neither Reload nor FillAmmunition releases it.
    void SetSlideBack(int back) override;
    // Spent casings are scenery; the weapon spawns none.
    void EjectCasing() override {}
    // The physics gun's own firing; a gun does nothing here.
    virtual void OtherFire() {}

protected:
    // Any of these references may be empty, because the lookups in Awake and Start can find
    // nothing; test them before use.
    engine::Ref<engine::Animator> animator;
    engine::Ref<WeaponAttachmentManagerBehaviour> attachmentManager;
    engine::Ref<ScopeBehaviour> scopeBehaviour;
    engine::Ref<MagazineBehaviour> magazineBehaviour;
    engine::Ref<MuzzleBehaviour> muzzleBehaviour;
    engine::Ref<LaserBehaviour> laserBehaviour;
    engine::Ref<GripBehaviour> gripBehaviour;
    engine::Ref<CharacterBehaviour> characterBehaviour;
    // The camera's transform, not the weapon's, gives projectiles their starting position and base
    // direction.
    engine::Ref<engine::Transform> playerCamera;

private:
    void Launch(const engine::Transform& camera, float spreadScale);
    // Set after the first missing-template message and never cleared, so the message appears once
    // per weapon.
    bool reportedNoTemplate_ = false;
};

}  // namespace Velmora::Brackfield
