/*
 * Supplies hand-set character, movement, inventory, weapon and attachment components, so that code
 * reading a first-person character can be tested without animation or input behind it. Getters
 * return either a constant or a public field that a test writes directly, and the void commands
 * have empty bodies, so state changes only when the test changes it. A reader normally starts at
 * the character and follows raw pointers to the inventory, the equipped weapon, its attachment
 * manager and then the scope. FirstPersonDoubles::Build creates that chain on two game objects;
 * until it has run, the links are null.
 */
#pragma once
// Plain stand-ins for the first-person character's bases, with their answers as public fields,
// for tests of what reads the character (view motions, display) without its rig.
#include <memory>

#include "character/character_behaviour.h"
#include "character/grip_behaviour.h"
#include "character/inventory_behaviour.h"
#include "character/laser_behaviour.h"
#include "character/magazine_behaviour.h"
#include "character/movement_behaviour.h"
#include "character/muzzle_behaviour.h"
#include "character/scope_behaviour.h"
#include "character/weapon_attachment_manager_behaviour.h"
#include "character/weapon_behaviour.h"
#include "platform/core/game_object.h"

namespace nba::testing {

namespace fp = Velmora::Brackfield;
using SpritePtr = std::shared_ptr<engine::Sprite>;

// Sway, the aiming offsets and the sprite can be set per test, while the sensitivity, spread and
// field of view answers are constants. A test that needs another constant has to derive from this
// type.
struct ScopeDouble : fp::ScopeBehaviour {
    float swayMultiplier = 1.0f;
    engine::Vector3 offsetAimingLocation{0.0f}, offsetAimingRotation{0.0f};
    SpritePtr sprite;
    float GetMultiplierMouseSensitivity() const override { return 1.0f; }
    float GetMultiplierSpread() const override { return 0.1f; }
    engine::Vector3 GetOffsetAimingLocation() const override { return offsetAimingLocation; }
    engine::Vector3 GetOffsetAimingRotation() const override { return offsetAimingRotation; }
    // This answer and the weapon one below differ (0.9 against 0.7), so a result computed from the
    // wrong one shows up as a different number.
    float GetFieldOfViewMultiplierAim() const override { return 0.9f; }
    float GetFieldOfViewMultiplierAimWeapon() const override { return 0.7f; }
    SpritePtr GetSprite() const override { return sprite; }
    float GetSwayMultiplier() const override { return swayMultiplier; }
    void OnAim() override {}
    void OnAimStop() override {}
};

// Its total is independent of WeaponDouble::ammunitionTotal: the weapon never asks the magazine,
// so a test that changes the capacity has to set whichever of the two its subject reads, or both.
struct MagazineDouble : fp::MagazineBehaviour {
    int total = 30;
    SpritePtr sprite;
    int GetAmmunitionTotal() const override { return total; }
    SpritePtr GetSprite() const override { return sprite; }
};

struct GripDouble : fp::GripBehaviour {
    SpritePtr sprite;
    SpritePtr GetSprite() const override { return sprite; }
};

// Both turn-off answers are true, so a reader that honours them treats running and aiming as
// reasons to switch the laser off. Toggle, Reapply and Hide record nothing, so a test cannot learn
// from this type whether they were called.
struct LaserDouble : fp::LaserBehaviour {
    SpritePtr sprite;
    SpritePtr GetSprite() const override { return sprite; }
    bool GetTurnOffWhileRunning() const override { return true; }
    bool GetTurnOffWhileAiming() const override { return true; }
    void Toggle() override {}
    void Reapply() override {}
    void Hide() override {}
};

// Only the sprite is real. Socket, clip, particles and light are null and the count and duration
// are zero, so this suits code that displays the muzzle, not code that dereferences its effects.
struct MuzzleDouble : fp::MuzzleBehaviour {
    SpritePtr sprite;
    engine::Transform* GetSocket() const override { return nullptr; }
    SpritePtr GetSprite() const override { return sprite; }
    std::shared_ptr<engine::AudioClip> GetAudioClipFire() const override { return nullptr; }
    engine::ParticleSystem* GetParticlesFire() const override { return nullptr; }
    int GetParticlesFireCount() const override { return 0; }
    engine::Light* GetFlashLight() const override { return nullptr; }
    float GetFlashLightDuration() const override { return 0.0f; }
    void Effect() override {}
};

struct AttachmentsDouble : fp::WeaponAttachmentManagerBehaviour {
    // These pointers are borrowed and are returned as they stand; null means that nothing is
    // equipped in that place. Build fills in only the two scopes, so a test wanting a magazine,
    // muzzle, laser or grip assigns one that outlives its use here.
    fp::ScopeBehaviour* scope = nullptr;
    fp::ScopeBehaviour* scopeDefault = nullptr;
    fp::MagazineBehaviour* magazine = nullptr;
    fp::MuzzleBehaviour* muzzle = nullptr;
    fp::LaserBehaviour* laser = nullptr;
    fp::GripBehaviour* grip = nullptr;
    fp::ScopeBehaviour* GetEquippedScope() const override { return scope; }
    fp::ScopeBehaviour* GetEquippedScopeDefault() const override { return scopeDefault; }
    fp::MagazineBehaviour* GetEquippedMagazine() const override { return magazine; }
    fp::MuzzleBehaviour* GetEquippedMuzzle() const override { return muzzle; }
    fp::LaserBehaviour* GetEquippedLaser() const override { return laser; }
    fp::GripBehaviour* GetEquippedGrip() const override { return grip; }
};

// Ammunition, aim multipliers, body sprite, animator and attachments are settable; the rest is a
// fixed automatic weapon without bolt action, whose audio clips are all null.
struct WeaponDouble : fp::WeaponBehaviour {
    fp::WeaponAttachmentManagerBehaviour* attachments = nullptr;
    SpritePtr spriteBody;
    // HasAmmunition and IsFull are worked out from these two numbers. With 30 of 30 both are true,
    // with 29 of 30 only HasAmmunition is, and with 0 of 30 neither is.
    int ammunitionCurrent = 30;
    int ammunitionTotal = 30;
    float fieldOfViewAim = 1.0f, fieldOfViewAimWeapon = 1.0f;
    engine::Animator* animator = nullptr;

    SpritePtr GetSpriteBody() const override { return spriteBody; }
    float GetMultiplierMovementSpeed() const override { return 1.0f; }
    Clip GetAudioClipHolster() const override { return nullptr; }
    Clip GetAudioClipUnholster() const override { return nullptr; }
    Clip GetAudioClipReload() const override { return nullptr; }
    Clip GetAudioClipReloadEmpty() const override { return nullptr; }
    Clip GetAudioClipReloadOpen() const override { return nullptr; }
    Clip GetAudioClipReloadInsert() const override { return nullptr; }
    Clip GetAudioClipReloadClose() const override { return nullptr; }
    Clip GetAudioClipFireEmpty() const override { return nullptr; }
    Clip GetAudioClipBoltAction() const override { return nullptr; }
    Clip GetAudioClipFire() const override { return nullptr; }
    int GetAmmunitionCurrent() const override { return ammunitionCurrent; }
    int GetAmmunitionTotal() const override { return ammunitionTotal; }
    bool HasCycledReload() const override { return false; }
    engine::Animator* GetAnimator() const override { return animator; }
    bool CanReloadAimed() const override { return true; }
    bool IsAutomatic() const override { return true; }
    bool HasAmmunition() const override { return ammunitionCurrent > 0; }
    // Full means exactly equal, so 31 of 30 counts as not full, and 0 of 0 counts as full while
    // HasAmmunition is false.
    bool IsFull() const override { return ammunitionCurrent == ammunitionTotal; }
    bool IsBoltAction() const override { return false; }
    bool GetAutomaticallyReloadOnEmpty() const override { return false; }
    float GetAutomaticallyReloadOnEmptyDelay() const override { return 0.25f; }
    bool CanReloadWhenFull() const override { return true; }
    float GetRateOfFire() const override { return 600.0f; }
    float GetFieldOfViewMultiplierAim() const override { return fieldOfViewAim; }
    float GetFieldOfViewMultiplierAimWeapon() const override { return fieldOfViewAimWeapon; }
    std::shared_ptr<engine::RuntimeAnimatorController> GetAnimatorController() const override {
        return nullptr;
    }
    fp::WeaponAttachmentManagerBehaviour* GetAttachmentManager() const override {
        return attachments;
    }
    // Firing, reloading and filling leave ammunitionCurrent as it was; a test that simulates a
    // shot lowers the field itself.
    void Fire(float) override {}
    void OtherFireOver() override {}
    void Reload() override {}
    void FillAmmunition(int) override {}
    void SetSlideBack(int) override {}
    void EjectCasing() override {}
};

struct InventoryDouble : fp::InventoryBehaviour {
    fp::WeaponBehaviour* equipped = nullptr;
    int GetLastIndex() const override { return 0; }
    int GetNextIndex() const override { return 0; }
    fp::WeaponBehaviour* GetEquipped() const override { return equipped; }
    // There is one slot at most: index 0 when a weapon is set, -1 when the hands are empty.
    int GetEquippedIndex() const override { return equipped ? 0 : -1; }
    void Init(int) override {}
    // The index is ignored and the equipped weapon stays the same, so a test of a weapon change
    // assigns `equipped` instead of calling this.
    fp::WeaponBehaviour* Equip(int) override { return equipped; }
};

struct MovementDouble : fp::MovementBehaviour {
    float lastJumpTime = 0.0f;
    engine::Vector3 velocity{0.0f};
    // The current and previous ground states are separate fields and no frame update carries one
    // into the other. To present a landing, set wasGrounded to false and grounded to true, then
    // set wasGrounded to true for the frame after. Jump and Crouch do not touch these flags
    // either.
    bool grounded = true, wasGrounded = true, jumping = false, crouching = false;
    float multiplierForward = 1.0f, multiplierSideways = 1.0f, multiplierBackwards = 1.0f;
    float GetLastJumpTime() const override { return lastJumpTime; }
    float GetMultiplierForward() const override { return multiplierForward; }
    float GetMultiplierSideways() const override { return multiplierSideways; }
    float GetMultiplierBackwards() const override { return multiplierBackwards; }
    engine::Vector3 GetVelocity() const override { return velocity; }
    bool IsGrounded() const override { return grounded; }
    bool WasGrounded() const override { return wasGrounded; }
    bool IsJumping() const override { return jumping; }
    bool IsCrouching() const override { return crouching; }
    void Jump() override {}
    void Fly() override {}
    void FlyEnd() override {}
    void Crouch(bool) override {}
    void TryCrouch(bool) override {}
    void TryToggleCrouch() override {}
    void SpeedUp(float /*multiplier*/, float /*seconds*/) override {}
};

// What the character answers, apart from the component so that a test can reset it at once.
struct CharacterAnswers {
    int shotsFired = 0;
    // Everything starts false except cursorLocked, which gives a character standing idle while the
    // game holds the cursor.
    bool lowered = false, running = false, holstered = false, crouching = false, reloading = false,
         throwingGrenade = false, meleeing = false, aiming = false, cursorLocked = true,
         tutorialTextVisible = false, inspecting = false, holdingButtonFire = false;
    engine::Vector2 inputMovement{0.0f}, inputLook{0.0f};
    // Assigning a fresh CharacterAnswers clears this link and the cameras along with the flags, so
    // the inventory has to be set again after such a reset.
    fp::InventoryBehaviour* inventory = nullptr;
    engine::Camera* cameraWorld = nullptr;
    engine::Camera* cameraDepth = nullptr;
    fp::AudioClips clips;
};

// The answers come in as a second base, so a test writes `character->aiming = true` directly, or
// assigns the whole CharacterAnswers part at once. The crouching flag here is not tied to
// MovementDouble::crouching; set both when the code under test reads both.
struct CharacterDouble : fp::CharacterBehaviour, CharacterAnswers {
    int GetShotsFired() const override { return shotsFired; }
    bool IsLowered() const override { return lowered; }
    engine::Camera* GetCameraWorld() const override { return cameraWorld; }
    engine::Camera* GetCameraDepth() const override { return cameraDepth; }
    fp::InventoryBehaviour* GetInventory() const override { return inventory; }
    int GetGrenadesCurrent() const override { return 0; }
    int GetGrenadesTotal() const override { return 0; }
    bool IsRunning() const override { return running; }
    bool IsHolstered() const override { return holstered; }
    bool IsCrouching() const override { return crouching; }
    bool IsReloading() const override { return reloading; }
    bool IsThrowingGrenade() const override { return throwingGrenade; }
    bool IsMeleeing() const override { return meleeing; }
    bool IsAiming() const override { return aiming; }
    bool IsCursorLocked() const override { return cursorLocked; }
    bool IsTutorialTextVisible() const override { return tutorialTextVisible; }
    engine::Vector2 GetInputMovement() const override { return inputMovement; }
    engine::Vector2 GetInputLook() const override { return inputLook; }
    // Grenade and melee share the one `clips` field, returned by reference, so the result is valid
    // only while this component lives and a change to the field shows through both getters.
    const fp::AudioClips& GetAudioClipsGrenadeThrow() const override { return clips; }
    const fp::AudioClips& GetAudioClipsMelee() const override { return clips; }
    bool IsInspecting() const override { return inspecting; }
    bool IsHoldingButtonFire() const override { return holdingButtonFire; }
    void EjectCasing() override {}
    void FillAmmunition(int) override {}
    void Grenade() override {}
    void SetActiveMagazine(int) override {}
    void AnimationEndedBolt() override {}
    void AnimationEndedReload() override {}
    void AnimationEndedGrenadeThrow() override {}
    void AnimationEndedMelee() override {}
    void AnimationEndedInspect() override {}
    void AnimationEndedHolster() override {}
    void SetSlideBack(int) override {}
    void SetActiveKnife(int) override {}
};

// A character with an inventory holding one weapon, its attachments and a scope, under `root`.
struct FirstPersonDoubles {
    // Null until Build has run. They point at components added to the game objects passed to Build
    // and are not deleted here, so they must not be used once those objects are gone.
    CharacterDouble* character = nullptr;
    MovementDouble* movement = nullptr;
    InventoryDouble* inventory = nullptr;
    WeaponDouble* weapon = nullptr;
    AttachmentsDouble* attachments = nullptr;
    ScopeDouble* scope = nullptr;

    // Adds the six components first and links them afterwards, since a link needs the address of
    // the component it points to. The two objects are not parented here; a test that depends on
    // their hierarchy arranges it itself.
    void Build(engine::GameObject& characterObject, engine::GameObject& weaponObject) {
        character = &characterObject.AddComponent<CharacterDouble>();
        movement = &characterObject.AddComponent<MovementDouble>();
        inventory = &characterObject.AddComponent<InventoryDouble>();
        weapon = &weaponObject.AddComponent<WeaponDouble>();
        attachments = &weaponObject.AddComponent<AttachmentsDouble>();
        scope = &weaponObject.AddComponent<ScopeDouble>();
        // One scope serves as both the equipped and the default one, so code that compares the two
        // finds them equal. Point one of the fields at another ScopeDouble to tell them apart.
        attachments->scope = scope;
        attachments->scopeDefault = scope;
        weapon->attachments = attachments;
        // From here GetEquippedIndex answers 0 instead of -1. Setting `equipped` back to null
        // presents a character without a weapon.
        inventory->equipped = weapon;
        // Completes the path from GetInventory through GetEquipped and GetAttachmentManager to
        // GetEquippedScope. The movement double is not on it, as the character holds no pointer to
        // it; it is reached through this struct or as a component of the character's object.
        character->inventory = inventory;
    }
};

}  // namespace nba::testing
