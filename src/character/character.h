#pragma once
// The first-person player: turns input actions into weapon handling, decides every frame whether
// it aims and runs, and owns the state flags that movement, view motions, weapons and the display
// read. On top of that the game's own additions: advert rewards (a random weapon, a reload), the
// tutorial weapon, weapon pickups, flight with a draining energy, and the nextbot's sprint energy.
#include <memory>
#include <vector>

#include "character/character_behaviour.h"
#include "character/inventory_behaviour.h"
#include "platform/core/prefab.h"
#include "platform/core/ref.h"
#include "platform/input/input_action.h"
#include "platform/render/camera.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace Velmora::Brackfield {

class LowerWeapon;
class MagazineBehaviour;
class MovementBehaviour;
class ScopeBehaviour;
class WeaponAttachmentManagerBehaviour;
class WeaponBehaviour;

class Character : public CharacterBehaviour {
public:
    using Context = engine::InputAction::CallbackContext;

    // Inventory slots with a fixed meaning.
    static constexpr int kFlightRefillIndex = 0;
    static constexpr int kTutorialWeaponIndex = 4;
    static constexpr int kRewardPoolLast = 16;
    static constexpr int kFallbackWeaponIndex = 18;
    // The strong weapon of the weapon boost and the sandbox's offer, with the magazines that
    // refill it (or whatever is held) when it runs dry, before the fallback is drawn.
    static constexpr int kStrongWeaponIndex = 15;
    static constexpr int kStrongWeaponSpareMagazines = 3;
    // The loot index of the speed pickup (not the slot of that number, the physics gun): every
    // gait faster for a while.
    static constexpr int kSpeedPickupIndex = 22;
    static constexpr float kSpeedPickupMultiplier = 1.5f;
    static constexpr float kSpeedPickupSeconds = 10.0f;

    // ---- authored
    engine::Ref<LowerWeapon> lowerWeapon;
    int weaponIndexEquippedAtStart = 0;
    engine::Ref<InventoryBehaviour> inventory;
    bool grenadesUnlimited = false;
    int grenadeTotal = 10;
    float grenadeSpawnOffset = 1.0f;
    engine::Prefab grenadeTemplate;
    engine::Ref<engine::GameObject> knife;
    engine::Ref<engine::Camera> cameraWorld;
    engine::Ref<engine::Camera> cameraDepth;
    float dampTimeTurning = 0.4f;
    float dampTimeLocomotion = 0.15f;
    float dampTimeAiming = 0.3f;
    float runningInterpolationSpeed = 12.0f;
    float aimingSpeedMultiplier = 1.0f;
    engine::Ref<engine::Animator> characterAnimator;
    float fieldOfView = 100.0f;
    float fieldOfViewRunningMultiplier = 1.05f;
    float fieldOfViewWeapon = 55.0f;
    AudioClips audioClipsMelee;
    AudioClips audioClipsGrenadeThrow;
    bool holdToRun = true;
    bool holdToAim = true;
    bool NextBotRun = false;
    engine::Ref<engine::GameObject> WingsObj;

    // ---- run-time state
    bool aiming = false, wasAiming = false;
    bool running = false;
    bool holstered = false;
    bool holstering = false;
    bool reloading = false, inspecting = false, throwingGrenade = false, meleeing = false,
         bolting = false;
    float lastShotTime = 0.0f;
    int shotsFired = 0;
    int grenadeCount = 0;
    bool holdingButtonAim = false, holdingButtonRun = false, holdingButtonFire = false;
    bool tutorialTextVisible = false;
    bool cursorLocked = false;
    engine::Vector2 axisMovement{0.0f};
    engine::Vector2 axisLook{0.0f};
    int layerOverlay = -1, layerHolster = -1, layerActions = -1;
    engine::Ref<MovementBehaviour> movementBehaviour;
    engine::Ref<WeaponBehaviour> equippedWeapon;
    engine::Ref<WeaponAttachmentManagerBehaviour> weaponAttachmentManager;
    engine::Ref<ScopeBehaviour> equippedWeaponScope;
    engine::Ref<MagazineBehaviour> equippedWeaponMagazine;
    float aimingAlpha = 0.0f, runningAlpha = 0.0f;
    float FlyEnergy = 1.0f;
    bool Flying = false;
    bool AllowNextBotRun = false;
    float NextBotRunEnergy = 0.0f;
    // Magazines that refill a weapon run dry, in place of drawing the fallback.
    int spareMagazines = 0;

    // Flight drains in 10 s from full; the nextbot's sprint drains and refills (up to full) at
    // the same rate.
    static constexpr float kFlyDrainPerSecond = 0.1f;
    static constexpr float kSprintEnergyPerSecond = 0.1f;

    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- input handlers
    void OnTryFire(const Context& context);
    void OnTryPlayReload(const Context& context);
    void OnTryInspect(const Context& context);
    void OnTryAiming(const Context& context);
    void OnTryRun(const Context& context);
    void OnTryHolster(const Context& context);
    void OnTryThrowGrenade(const Context& context);
    void OnTryMelee(const Context& context);
    void OnTryJump(const Context& context);
    void OnTryInventoryNext(const Context& context);
    void OnLockCursor(const Context& context);
    void OnMove(const Context& context);
    void OnLook(const Context& context);
    void OnUpdateTutorial(const Context& context);

    // ---- game actions (on-screen buttons, pickups)
    void AdsRanmanWeapon();
    void AdsReload();
    void TutorialBtn(int i);
    void EquipLoot(int indexNext);
    // Draws the strong weapon, with its spare magazines.
    void TakeStrongWeapon();

    // ---- queries
    int GetShotsFired() const override { return shotsFired; }
    bool IsLowered() const override;
    engine::Camera* GetCameraWorld() const override { return cameraWorld.get(); }
    engine::Camera* GetCameraDepth() const override { return cameraDepth.get(); }
    InventoryBehaviour* GetInventory() const override { return inventory.get(); }
    int GetGrenadesCurrent() const override { return grenadeCount; }
    int GetGrenadesTotal() const override { return grenadeTotal; }
    bool IsRunning() const override { return running; }
    bool IsHolstered() const override { return holstered; }
    bool IsCrouching() const override;
    bool IsReloading() const override { return reloading; }
    bool IsThrowingGrenade() const override { return throwingGrenade; }
    bool IsMeleeing() const override { return meleeing; }
    bool IsAiming() const override { return aiming; }
    bool IsCursorLocked() const override { return cursorLocked; }
    bool IsTutorialTextVisible() const override { return tutorialTextVisible; }
    // Zero while the cursor is free.
    engine::Vector2 GetInputMovement() const override;
    engine::Vector2 GetInputLook() const override { return axisLook; }
    const AudioClips& GetAudioClipsGrenadeThrow() const override { return audioClipsGrenadeThrow; }
    const AudioClips& GetAudioClipsMelee() const override { return audioClipsMelee; }
    bool IsInspecting() const override { return inspecting; }
    bool IsHoldingButtonFire() const override { return holdingButtonFire; }

    // ---- animation endpoints
    void EjectCasing() override;
    void FillAmmunition(int amount) override;
    void Grenade() override;
    void SetActiveMagazine(int active) override;
    void AnimationEndedBolt() override;
    void AnimationEndedReload() override;
    void AnimationEndedGrenadeThrow() override;
    void AnimationEndedMelee() override;
    void AnimationEndedInspect() override;
    void AnimationEndedHolster() override;
    void SetSlideBack(int back) override;
    void SetActiveKnife(int active) override;

    // ---- permission rules
    bool CanPlayAnimationFire() const;
    bool CanPlayAnimationReload() const;
    bool CanPlayAnimationGrenadeThrow() const;
    bool CanPlayAnimationMelee() const;
    bool CanPlayAnimationHolster() const;
    bool CanChangeWeapon() const;
    bool CanPlayAnimationInspect() const;
    bool CanAim() const;
    bool CanRun() const;

    // ---- actions other components name
    void Fire();
    void FireEmpty();
    // A weapon other than the physics gun has fired its last round: a spare magazine reloads
    // it, else the fallback weapon is drawn.
    void RunDry();
    void PlayReloadAnimation();
    void Inspect();
    void PlayGrenadeThrow();
    void PlayMelee();
    void SetHolstered(bool value);
    void UpdateBolt(bool value);
    void RefreshWeaponSetup();
    // The animation parameters, the aiming and running blends and both fields of view.
    void UpdateAnimator();
    float ChosenFieldOfView() const;
    // Timed routines, one step per frame.
    engine::Routine Equip(int index);
    engine::Routine TryReloadAutomatic();

private:
    // Whether a semi-automatic or held shot may go now (strictly past 60 / rounds per minute).
    bool FireIntervalPassed() const;
    void UpdateFlight();
    void UpdateRunAndAim();
    void UpdateAutomaticFire();
    void CrossFadeOnLayer(const char* state, const char* layer, float duration);
};

}  // namespace Velmora::Brackfield
