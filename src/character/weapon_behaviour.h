#pragma once
// A first-person weapon as the character, the animation relays, the view motions and the
// display see it. The physics gun is one too, marked by GravityGun.
#include <memory>

#include "platform/core/component.h"

namespace engine {
class Animator;
class AudioClip;
class RuntimeAnimatorController;
class Sprite;
}  // namespace engine

namespace Velmora::Brackfield {

class WeaponAttachmentManagerBehaviour;

class WeaponBehaviour : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    // Authored; true only on the physics gun, which takes over Fire and OtherFireOver.
    bool GravityGun = false;

    virtual std::shared_ptr<engine::Sprite> GetSpriteBody() const = 0;
    virtual float GetMultiplierMovementSpeed() const = 0;
    virtual Clip GetAudioClipHolster() const = 0;
    virtual Clip GetAudioClipUnholster() const = 0;
    virtual Clip GetAudioClipReload() const = 0;
    virtual Clip GetAudioClipReloadEmpty() const = 0;
    virtual Clip GetAudioClipReloadOpen() const = 0;
    virtual Clip GetAudioClipReloadInsert() const = 0;
    virtual Clip GetAudioClipReloadClose() const = 0;
    virtual Clip GetAudioClipFireEmpty() const = 0;
    virtual Clip GetAudioClipBoltAction() const = 0;
    virtual Clip GetAudioClipFire() const = 0;
    virtual int GetAmmunitionCurrent() const = 0;
    // The equipped magazine's capacity.
    virtual int GetAmmunitionTotal() const = 0;
    virtual bool HasCycledReload() const = 0;
    // The weapon's own state machine (nullptr when it has none).
    virtual engine::Animator* GetAnimator() const = 0;
    virtual bool CanReloadAimed() const = 0;
    virtual bool IsAutomatic() const = 0;
    virtual bool HasAmmunition() const = 0;
    virtual bool IsFull() const = 0;
    virtual bool IsBoltAction() const = 0;
    virtual bool GetAutomaticallyReloadOnEmpty() const = 0;
    virtual float GetAutomaticallyReloadOnEmptyDelay() const = 0;
    virtual bool CanReloadWhenFull() const = 0;
    // Rounds per minute.
    virtual float GetRateOfFire() const = 0;
    virtual float GetFieldOfViewMultiplierAim() const = 0;
    virtual float GetFieldOfViewMultiplierAimWeapon() const = 0;
    // Given to the character's arms on equip.
    virtual std::shared_ptr<engine::RuntimeAnimatorController> GetAnimatorController() const = 0;
    virtual WeaponAttachmentManagerBehaviour* GetAttachmentManager() const = 0;

    virtual void Fire(float spreadMultiplier = 1.0f) = 0;
    virtual void OtherFireOver() = 0;
    virtual void Reload() = 0;
    // 0 fills the magazine; any other amount is added and clamped to [0, capacity].
    virtual void FillAmmunition(int amount) = 0;
    virtual void SetSlideBack(int back) = 0;
    virtual void EjectCasing() = 0;
};

}  // namespace Velmora::Brackfield
