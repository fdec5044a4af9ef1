#pragma once
// The first-person player as the rest of the game sees it: its state flags, its inputs, its
// cameras and inventory, and the endpoints the arms' animation events call. Other components
// always go through this base (found by the game-mode service), never through Character.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace engine {
class AudioClip;
class Camera;
}  // namespace engine

namespace Velmora::Brackfield {

class InventoryBehaviour;

using AudioClips = std::vector<std::shared_ptr<engine::AudioClip>>;

class CharacterBehaviour : public engine::Component {
public:
    // Makes the game-mode service find the scene's CharacterBehaviour; called once at start.
    static void BindGameModeService();
    // The player character through the game-mode service; nullptr (logged) when there is none.
    static CharacterBehaviour* FromGameModeService();

    virtual int GetShotsFired() const = 0;
    virtual bool IsLowered() const = 0;
    // The world view camera, and the camera that draws arms and weapon (nullptr when unset).
    virtual engine::Camera* GetCameraWorld() const = 0;
    virtual engine::Camera* GetCameraDepth() const = 0;
    virtual InventoryBehaviour* GetInventory() const = 0;
    virtual int GetGrenadesCurrent() const = 0;
    virtual int GetGrenadesTotal() const = 0;
    virtual bool IsRunning() const = 0;
    virtual bool IsHolstered() const = 0;
    virtual bool IsCrouching() const = 0;
    virtual bool IsReloading() const = 0;
    virtual bool IsThrowingGrenade() const = 0;
    virtual bool IsMeleeing() const = 0;
    virtual bool IsAiming() const = 0;
    virtual bool IsCursorLocked() const = 0;
    virtual bool IsTutorialTextVisible() const = 0;
    // x = right, y = forward.
    virtual engine::Vector2 GetInputMovement() const = 0;
    virtual engine::Vector2 GetInputLook() const = 0;
    virtual const AudioClips& GetAudioClipsGrenadeThrow() const = 0;
    virtual const AudioClips& GetAudioClipsMelee() const = 0;
    virtual bool IsInspecting() const = 0;
    virtual bool IsHoldingButtonFire() const = 0;

    // Animation endpoints.
    virtual void EjectCasing() = 0;
    // 0 fills the magazine; any other amount is added and clamped.
    virtual void FillAmmunition(int amount) = 0;
    virtual void Grenade() = 0;
    virtual void SetActiveMagazine(int active) = 0;
    virtual void AnimationEndedBolt() = 0;
    virtual void AnimationEndedReload() = 0;
    virtual void AnimationEndedGrenadeThrow() = 0;
    virtual void AnimationEndedMelee() = 0;
    virtual void AnimationEndedInspect() = 0;
    virtual void AnimationEndedHolster() = 0;
    virtual void SetSlideBack(int back) = 0;
    virtual void SetActiveKnife(int active) = 0;
};

}  // namespace Velmora::Brackfield
