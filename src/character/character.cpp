/*
 * Turns input and animation events into the player's weapon, sprint and flight state. Input
 * handlers record held buttons or, if the matching permission rule agrees, start an action that
 * raises a busy flag such as reloading or bolting. The rules refuse competing actions until an
 * animation endpoint lowers that flag. Update works from the held buttons and flags, settling
 * flight, running and aiming before automatic fire and the animator. Weapon changes run in the
 * coroutine Equip, which waits for the holster animation and then renews the cached weapon, scope
 * and magazine.
 */
#include "character/character.h"

#include <cmath>

#include "bridge/ad_manager.h"
#include "character/character_animation.h"
#include "character/inventory_behaviour.h"
#include "character/lower_weapon.h"
#include "character/magazine_behaviour.h"
#include "character/movement_behaviour.h"
#include "character/scope_behaviour.h"
#include "character/weapon_attachment_manager_behaviour.h"
#include "character/weapon_behaviour.h"
#include "kit/log.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/cross_platform_input.h"
#include "platform/render/camera.h"
#include "platform/store/persistent_store.h"
#include "progression/boosts.h"
#include "progression/game_manager.h"
#include "progression/game_settings.h"

namespace Velmora::Brackfield {

namespace {

bool IsNextbotMode() {
    GameManager* manager = GameManager::instance.get();
    // While there is no GameManager the answer is false, so the wings are left alone.
    return manager && manager->GameMod == PlayerEnum::Nextbots;
}

}  // namespace

void Character::Awake() {
    cursorLocked = true;
    movementBehaviour = GetComponent<MovementBehaviour>();
    // The nextbot player carries no weapons.
    if (!inventory) return;
    // RefreshWeaponSetup caches what GetEquipped returns, so the inventory has to be initialised
    // first.
    inventory->Init(weaponIndexEquippedAtStart);
    RefreshWeaponSetup();
}

void Character::Start() {
    const boosts::Bought bought = boosts::Read();
    // Flight starts full for a buyer and also while the stored Tutorial value is 0.
    if (bought.fly || engine::PlayerPrefs::GetInt("Tutorial") == 0) FlyEnergy = 1.0f;
    // The nextbot player carries no weapons.
    if (bought.weapon && inventory) TakeStrongWeapon();
    grenadeCount = grenadeTotal;
    if (knife) knife->SetActive(false);
    if (characterAnimator) {
        layerHolster = characterAnimator->GetLayerIndex("Layer Holster");
        layerActions = characterAnimator->GetLayerIndex("Layer Actions");
        layerOverlay = characterAnimator->GetLayerIndex("Layer Overlay");
    } else {
        Log::ReferenceError(*this, gameObject());
    }
}

void Character::Update() {
    axisLook.y = engine::CrossPlatformInput::GetAxis("Mouse Y");
    axisLook.x = engine::CrossPlatformInput::GetAxis("Mouse X");
    UpdateFlight();
    UpdateRunAndAim();
    // Comparing with last frame's value tells the scope once for each change instead of every
    // frame. It needs UpdateRunAndAim before it and the copy into wasAiming at the very end.
    if (aiming && !wasAiming && equippedWeaponScope) equippedWeaponScope->OnAim();
    if (!aiming && wasAiming && equippedWeaponScope) equippedWeaponScope->OnAimStop();
    UpdateAutomaticFire();
    UpdateAnimator();
    wasAiming = aiming;
}

// The player's field-of-view setting scales the authored one; at its default they agree.
float Character::ChosenFieldOfView() const {
    // With an authored angle of 60, a setting ten percent above the default gives 66.
    return fieldOfView * GameSettings::current().fieldOfView / GameSettings::kDefaultFieldOfView;
}

void Character::UpdateAnimator() {
    if (!characterAnimator) return;
    // The values are matched by position, so their order must follow CharacterAnimation's own.
    const CharacterAnimation feed{dampTimeTurning,
                                  dampTimeLocomotion,
                                  dampTimeAiming,
                                  runningInterpolationSpeed,
                                  aimingSpeedMultiplier,
                                  ChosenFieldOfView(),
                                  fieldOfViewRunningMultiplier,
                                  fieldOfViewWeapon};
    const float dt = engine::Time::deltaTime();
    feed.UpdateAnimator(*characterAnimator, *this, movementBehaviour.get(), equippedWeapon.get(),
                        dt);
    feed.UpdateView(*characterAnimator, running, equippedWeapon.get(), cameraWorld.get(),
                    cameraDepth.get(), aimingAlpha, runningAlpha, dt);
}

void Character::UpdateFlight() {
    if (Flying) FlyEnergy -= engine::Time::deltaTime() * kFlyDrainPerSecond;
    // This holds on every frame with an empty bar, not just when it runs out, so FlyEnd is called
    // repeatedly, even if no flight came before.
    if (FlyEnergy <= 0.0f) {
        if (movementBehaviour) movementBehaviour->FlyEnd();
        Flying = false;
    }
    // Outside nextbot mode the wings object keeps whatever state it has.
    if (IsNextbotMode() && WingsObj) WingsObj->SetActive(FlyEnergy > 0.0f);
}

void Character::UpdateRunAndAim() {
    // Nextbot sprinting is paid for with energy and leaves aiming untouched; the ordinary run
    // below costs nothing.
    if (NextBotRun) {
        running = holdingButtonRun && CanRun() && NextBotRunEnergy >= 0.0f;
        const float step = engine::Time::deltaTime() * kSprintEnergyPerSecond;
        const engine::Vector2 input = GetInputMovement();
        const float moved = input.x * input.x + input.y * input.y;
        // Running drains and standing still refills; walking does neither. With 0.01 left and a
        // step of 0.02 the energy falls to -0.01, which ends the run on the next frame. One frame
        // of standing brings it back to 0.01 and allows running again.
        if (AllowNextBotRun && running) {
            NextBotRunEnergy -= step;
        } else if (moved < 1e-10f && !running) {
            // The bar shows 0 to 1: energy kept beyond full would hide the drain of a run.
            NextBotRunEnergy = std::min(1.0f, NextBotRunEnergy + step);
        }
        AllowNextBotRun = NextBotRunEnergy > 0.0f;
        return;
    }
    // A button held while the cursor is free does not act.
    aiming = holdingButtonAim && cursorLocked && CanAim();
    // Aiming is settled first because CanRun refuses while aiming: with both buttons held, the
    // player aims and does not run.
    running = holdingButtonRun && CanRun();
}

void Character::UpdateAutomaticFire() {
    if (!holdingButtonFire || !cursorLocked) return;
    // Waiting for the next shot's interval keeps the burst count. Losing a condition, for example
    // by running out of ammunition or starting a melee, sets it to zero even with the button still
    // held.
    if (CanPlayAnimationFire() && equippedWeapon && equippedWeapon->HasAmmunition() &&
        equippedWeapon->IsAutomatic()) {
        if (FireIntervalPassed()) Fire();
    } else {
        shotsFired = 0;
    }
}

bool Character::FireIntervalPassed() const {
    // The rate is in shots per minute: 600 gives a gap of 0.1 seconds. The weapon is not checked
    // here, so callers must make sure there is one.
    return engine::Time::time() - lastShotTime > 60.0f / equippedWeapon->GetRateOfFire();
}

// ---- permission rules ----------------------------------------------------------------------

bool Character::CanPlayAnimationFire() const {
    // Both the holstered state and the movement into or out of it block firing.
    return !(holstered || holstering || meleeing || throwingGrenade || reloading || bolting ||
             inspecting);
}

bool Character::CanPlayAnimationReload() const {
    // Being holstered does not block a reload, unlike firing. Without a weapon the answer is yes,
    // and PlayReloadAnimation then returns without doing anything.
    if (reloading || meleeing || bolting || throwingGrenade || inspecting) return false;
    return !(equippedWeapon && equippedWeapon->IsFull() && !equippedWeapon->CanReloadWhenFull());
}

bool Character::CanPlayAnimationGrenadeThrow() const {
    if (holstered || holstering || meleeing || throwingGrenade || reloading || bolting ||
        inspecting) {
        return false;
    }
    // The count matters only when grenades are limited.
    return grenadesUnlimited || grenadeCount != 0;
}

bool Character::CanPlayAnimationMelee() const {
    return !(holstered || holstering || meleeing || throwingGrenade || reloading || bolting ||
             inspecting);
}

bool Character::CanPlayAnimationHolster() const {
    // An ongoing holster movement is not in this list, so it can be reversed halfway.
    return !(meleeing || throwingGrenade || reloading || bolting || inspecting);
}

bool Character::CanChangeWeapon() const {
    // A holstered weapon may be changed, since Equip then skips putting it away. A holster
    // movement in progress may not, because an Equip could already be waiting for it to end.
    return !(holstering || meleeing || throwingGrenade || reloading || bolting || inspecting);
}

bool Character::CanPlayAnimationInspect() const {
    return !(holstered || holstering || meleeing || throwingGrenade || reloading || bolting ||
             inspecting);
}

bool Character::CanAim() const {
    // Bolting is not in the list, so the aim can be held through a bolt cycle. Reloading breaks it
    // only for weapons that cannot reload aimed.
    if (holstered || inspecting || meleeing || throwingGrenade || holstering) return false;
    return !(reloading && equippedWeapon && !equippedWeapon->CanReloadAimed());
}

bool Character::CanRun() const {
    if (inspecting || bolting || IsCrouching() || meleeing || throwingGrenade || reloading ||
        aiming) {
        return false;
    }
    // Holding fire stops the run only while there is something to shoot; with an empty weapon the
    // player may run on.
    if (holdingButtonFire && equippedWeapon && equippedWeapon->HasAmmunition()) return false;
    const engine::Vector2 input = GetInputMovement();
    if (!(input.y > 0.0f)) return false;
    // Needs forward input without full sideways input: (0.7, 0.7) runs, while (1, 0.2) does not
    // because x is within 0.01 of 1.
    return !(std::abs(std::abs(input.x) - 1.0f) < 0.01f);
}

engine::Vector2 Character::GetInputMovement() const {
    // What was held when the cursor was freed stays stored but moves nothing until it is locked.
    return cursorLocked ? axisMovement : engine::Vector2(0.0f);
}

// ---- input handlers ------------------------------------------------------------------------

void Character::OnTryFire(const Context& context) {
    // A release always lets go, whatever the cursor: else the button stays held.
    if (!cursorLocked && !context.canceled()) return;
    if (context.started()) {
        holdingButtonFire = true;
        shotsFired = 0;
    } else if (context.performed()) {
        if (!CanPlayAnimationFire() || !equippedWeapon) return;
        // The gravity gun fires without asking the interval. Fire stamps lastShotTime, so
        // FireIntervalPassed below says no and the same press does not fire twice.
        if (equippedWeapon->GravityGun) Fire();
        if (!equippedWeapon->HasAmmunition()) {
            FireEmpty();
        } else if (equippedWeapon->IsAutomatic()) {
            // Shots of an automatic weapon come from UpdateAutomaticFire while the button is held;
            // the press only starts a new burst count.
            shotsFired = 0;
        } else if (FireIntervalPassed()) {
            Fire();
        }
    } else if (context.canceled()) {
        if (equippedWeapon && equippedWeapon->GravityGun) equippedWeapon->OtherFireOver();
        holdingButtonFire = false;
        shotsFired = 0;
    }
}

void Character::OnTryPlayReload(const Context& context) {
    if (!cursorLocked || !context.performed()) return;
    if (CanPlayAnimationReload()) PlayReloadAnimation();
}

void Character::OnTryInspect(const Context& context) {
    if (!cursorLocked || !context.performed()) return;
    if (CanPlayAnimationInspect()) Inspect();
}

void Character::OnTryAiming(const Context& context) {
    if (!cursorLocked && !context.canceled()) return;
    // Hold mode follows press and release, toggle mode flips on performed and ignores the release.
    // Only the wish is stored: Update asks CanAim every frame, so a button held through a blocking
    // action takes effect once that ends.
    if (holdToAim) {
        if (context.started()) holdingButtonAim = true;
        if (context.canceled()) holdingButtonAim = false;
    } else if (context.performed()) {
        holdingButtonAim = !holdingButtonAim;
    }
}

void Character::OnTryRun(const Context& context) {
    if (!cursorLocked && !context.canceled()) return;
    // Same two modes as aiming; CanRun is asked in Update, so the stored wish outlasts a moment in
    // which running is refused.
    if (holdToRun) {
        if (context.started()) holdingButtonRun = true;
        if (context.canceled()) holdingButtonRun = false;
    } else if (context.performed()) {
        holdingButtonRun = !holdingButtonRun;
    }
}

void Character::OnTryHolster(const Context& context) {
    if (!cursorLocked || !CanPlayAnimationHolster()) return;
    if (context.performed()) {
        // Drawing and putting away both count as holstering until AnimationEndedHolster, which
        // keeps fire, aim and weapon changes blocked during the movement.
        SetHolstered(!holstered);
        holstering = true;
    } else if (context.started() && holstered) {
        SetHolstered(false);
        holstering = true;
    }
}

void Character::OnTryThrowGrenade(const Context& context) {
    if (!cursorLocked || !context.performed()) return;
    if (CanPlayAnimationGrenadeThrow()) PlayGrenadeThrow();
}

void Character::OnTryMelee(const Context& context) {
    if (!cursorLocked || !context.performed()) return;
    if (CanPlayAnimationMelee()) PlayMelee();
}

void Character::OnTryJump(const Context& context) {
    if ((!cursorLocked && !context.canceled()) || !movementBehaviour) return;
    // One button serves both moves: the press jumps at once, and keeping it down until the hold
    // completes starts flight if energy is left. Letting go ends the flight, and FlyEnd is called
    // even when the hold never completed.
    const bool byHold = context.InteractionIs<engine::HoldInteraction>();
    if (context.started()) {
        movementBehaviour->Jump();
    } else if (context.performed()) {
        if (byHold && FlyEnergy > 0.0f) {
            movementBehaviour->Fly();
            Flying = true;
        }
    } else if (context.canceled() && byHold) {
        Flying = false;
        movementBehaviour->FlyEnd();
    }
}

void Character::OnTryInventoryNext(const Context& context) {
    if (!cursorLocked || !context.performed() || !inventory) return;
    // The type is checked before reading, since a plain button carries no vector. Such a button
    // always means the next weapon; only a vector with negative y goes back.
    const bool back = context.valueType() == typeid(engine::Vector2) &&
                      context.ReadValue<engine::Vector2>().y < 0.0f;
    int next = back ? inventory->GetLastIndex() : inventory->GetNextIndex();
    if (next == inventory->GetEquippedIndex() || !CanChangeWeapon()) return;
    if (next == kFlightRefillIndex && !back) {
        // Past the last weapon: refill flight and go round to the first weapon, so that the one
        // switch button never stops on the last.
        StartCoroutine(Equip(kFlightRefillIndex));
        // For the refill index Equip finishes without holstering, so the Equip started below does
        // not meet another one still waiting.
        next = kFlightRefillIndex + 1;
        if (next == inventory->GetEquippedIndex()) return;
    }
    StartCoroutine(Equip(next));
}

void Character::OnLockCursor(const Context& context) {
    // Held buttons stay stored while the cursor is free; aiming, automatic fire and
    // GetInputMovement each check this flag before using them.
    if (context.performed()) cursorLocked = !cursorLocked;
}

void Character::OnMove(const Context& context) {
    // A canceled movement carries no vector: it reads as rest.
    const bool vector = context.valueType() == typeid(engine::Vector2);
    axisMovement =
        cursorLocked && vector ? context.ReadValue<engine::Vector2>() : engine::Vector2(0.0f);
}

// The event is not used: Update polls the look axes itself.
void Character::OnLook(const Context& /*context*/) {}

void Character::OnUpdateTutorial(const Context& context) {
    if (context.started()) tutorialTextVisible = true;
    if (context.canceled()) tutorialTextVisible = false;
}

// ---- game actions --------------------------------------------------------------------------

void Character::AdsRanmanWeapon() {
    // The integer Range excludes its upper bound, so the + 1 keeps kRewardPoolLast in the draw.
    // Passing the character as owner matters because the lambda captures it.
    ADManager::Instance().SetAction(
        *this, [this] { StartCoroutine(Equip(engine::Random::Range(0, kRewardPoolLast + 1))); });
}

void Character::AdsReload() {
    // This reload neither asks CanPlayAnimationReload nor costs a spare magazine.
    ADManager::Instance().SetAction(*this, [this] { StartCoroutine(TryReloadAutomatic()); });
}

void Character::TutorialBtn(int /*i*/) {
    StartCoroutine(Equip(kTutorialWeaponIndex));
}

void Character::TakeStrongWeapon() {
    // Spare magazines are one shared count, not tied to this weapon: RunDry spends them on
    // whichever weapon is in hand.
    spareMagazines += kStrongWeaponSpareMagazines;
    StartCoroutine(Equip(kStrongWeaponIndex));
}

void Character::EquipLoot(int indexNext) {
    // Handled before the inventory check so that a player without weapons can use the speed pickup
    // too.
    if (indexNext == kSpeedPickupIndex) {
        if (movementBehaviour)
            movementBehaviour->SpeedUp(kSpeedPickupMultiplier, kSpeedPickupSeconds);
        return;
    }
    // Without weapons (the nextbot player) only the flight refill, its wings, applies.
    if (!inventory) {
        if (indexNext == kFlightRefillIndex) StartCoroutine(Equip(kFlightRefillIndex));
        return;
    }
    const int equippedIndex = inventory->GetEquippedIndex();
    // A different index is taken only when CanChangeWeapon agrees; during a reload, for example,
    // the call does nothing, and that includes the flight refill. The index already in hand gets
    // ammunition even while busy.
    if (indexNext != equippedIndex && CanChangeWeapon()) {
        StartCoroutine(Equip(indexNext));
    } else if (indexNext == equippedIndex) {
        FillAmmunition(0);
    }
}

// ---- queries -------------------------------------------------------------------------------

bool Character::IsLowered() const {
    return lowerWeapon && lowerWeapon->IsLowered();
}

bool Character::IsCrouching() const {
    return movementBehaviour && movementBehaviour->IsCrouching();
}

// ---- animation endpoints -------------------------------------------------------------------

void Character::EjectCasing() {
    if (equippedWeapon) equippedWeapon->EjectCasing();
}

void Character::FillAmmunition(int amount) {
    if (equippedWeapon) equippedWeapon->FillAmmunition(amount);
}

void Character::Grenade() {
    if (!grenadeTemplate || !cameraWorld) return;
    // The count drops when the grenade appears, not when the throw starts. With no template or
    // camera the method has already returned, and nothing is used up.
    if (!grenadesUnlimited) --grenadeCount;
    const engine::Transform& camera = cameraWorld->transform();
    engine::Instantiate(grenadeTemplate, camera.position() + camera.forward() * grenadeSpawnOffset,
                        camera.rotation());
}

void Character::SetActiveMagazine(int active) {
    if (equippedWeaponMagazine) equippedWeaponMagazine->gameObject().SetActive(active != 0);
}

void Character::AnimationEndedBolt() {
    // Goes through UpdateBolt so that the animator's parameter is cleared along with the flag.
    UpdateBolt(false);
}
void Character::AnimationEndedReload() {
    // The flag falls only when the animation reports its end; until then firing, running and
    // weapon changes stay refused.
    reloading = false;
}
void Character::AnimationEndedGrenadeThrow() {
    throwingGrenade = false;
}
void Character::AnimationEndedMelee() {
    meleeing = false;
}
void Character::AnimationEndedInspect() {
    inspecting = false;
}
void Character::AnimationEndedHolster() {
    // Besides unblocking the rules, this is what lets a waiting Equip go on to the new weapon.
    holstering = false;
}

void Character::SetSlideBack(int back) {
    if (equippedWeapon) equippedWeapon->SetSlideBack(back);
}

void Character::SetActiveKnife(int active) {
    if (knife) knife->SetActive(active != 0);
}

// ---- actions -------------------------------------------------------------------------------

void Character::Fire() {
    // Needs an equipped weapon, which both callers check beforehand.
    ++shotsFired;
    lastShotTime = engine::Time::time();
    const float spread =
        aiming && equippedWeaponScope ? equippedWeaponScope->GetMultiplierSpread() : 1.0f;
    equippedWeapon->Fire(spread);
    if (characterAnimator) characterAnimator->CrossFade("Fire", 0.05f, layerOverlay, 0.0f);
    // A bolt-action shot that leaves one round cycles the bolt; the shot that leaves none goes to
    // RunDry instead. The gravity gun never runs dry here, so it is not swapped for the fallback
    // weapon.
    if (equippedWeapon->IsBoltAction() && equippedWeapon->HasAmmunition()) UpdateBolt(true);
    if (!equippedWeapon->HasAmmunition() && !equippedWeapon->GravityGun) RunDry();
}

void Character::RunDry() {
    // With two spares, the first two times the weapon runs empty lead to an automatic reload, the
    // third to the fallback weapon. The spare is deducted before the reload delay begins.
    if (spareMagazines > 0) {
        --spareMagazines;
        StartCoroutine(TryReloadAutomatic());
        return;
    }
    StartCoroutine(Equip(kFallbackWeaponIndex));
}

void Character::FireEmpty() {
    // A dry shot restarts the firing interval as well.
    lastShotTime = engine::Time::time();
    if (characterAnimator) characterAnimator->CrossFade("Fire Empty", 0.05f, layerOverlay, 0.0f);
}

void Character::PlayReloadAnimation() {
    if (!equippedWeapon) return;
    // A cycled reload takes precedence over the ammunition count. Otherwise five rounds left play
    // "Reload" and none plays "Reload Empty". The choice is made before the weapon's own Reload is
    // called.
    const char* state = equippedWeapon->HasCycledReload() ? "Reload Open"
                        : equippedWeapon->HasAmmunition() ? "Reload"
                                                          : "Reload Empty";
    if (characterAnimator) {
        characterAnimator->Play(state, layerActions, 0.0f);
        characterAnimator->SetBool("Reloading", true);
    }
    reloading = true;
    equippedWeapon->Reload();
}

void Character::Inspect() {
    inspecting = true;
    if (characterAnimator) characterAnimator->CrossFade("Inspect", 0.0f, layerActions, 0.0f);
}

void Character::CrossFadeOnLayer(const char* state, const char* layer, float duration) {
    if (!characterAnimator) return;
    // The arm layers are looked up by name on each call, unlike the three indices cached in Start.
    characterAnimator->CrossFade(state, duration, characterAnimator->GetLayerIndex(layer), 0.0f);
}

void Character::PlayGrenadeThrow() {
    // Starts only the animation and the block on other actions; the grenade itself is created in
    // Grenade.
    throwingGrenade = true;
    CrossFadeOnLayer("Grenade Throw", "Layer Actions Arm Left", 0.15f);
    CrossFadeOnLayer("Grenade Throw", "Layer Actions Arm Right", 0.05f);
}

void Character::PlayMelee() {
    meleeing = true;
    CrossFadeOnLayer("Knife Attack", "Layer Actions Arm Left", 0.05f);
    CrossFadeOnLayer("Knife Attack", "Layer Actions Arm Right", 0.05f);
}

void Character::SetHolstered(bool value) {
    // Sets the state and its animator parameter together but not the holstering flag; callers that
    // must wait for the movement raise that themselves.
    holstered = value;
    if (characterAnimator) characterAnimator->SetBool("Holstered", holstered);
}

void Character::UpdateBolt(bool value) {
    bolting = value;
    if (characterAnimator) characterAnimator->SetBool("Bolt Action", bolting);
}

void Character::RefreshWeaponSetup() {
    // Has to run after every change in the inventory: firing, reloading and the rules use these
    // cached references and do not ask the inventory again.
    equippedWeapon = inventory ? inventory->GetEquipped() : nullptr;
    if (!equippedWeapon) return;
    // A weapon without arm animations of its own keeps the current ones.
    if (characterAnimator && equippedWeapon->GetAnimatorController()) {
        characterAnimator->set_runtimeAnimatorController(equippedWeapon->GetAnimatorController());
    }
    weaponAttachmentManager = equippedWeapon->GetAttachmentManager();
    if (!weaponAttachmentManager) return;
    equippedWeaponScope = weaponAttachmentManager->GetEquippedScope();
    equippedWeaponMagazine = weaponAttachmentManager->GetEquippedMagazine();
}

engine::Routine Character::Equip(int index) {
    // The refill index stands for no weapon, so the one in hand stays out.
    if (index == kFlightRefillIndex) {
        FlyEnergy = 1.0f;
        co_return;
    }
    if (!holstered) {
        // The flag is raised before the animation is requested, so the wait below cannot pass
        // before AnimationEndedHolster has lowered it. A weapon already holstered skips the wait.
        holstering = true;
        SetHolstered(true);
        co_await engine::WaitUntil([this] { return !holstering; });
    }
    SetHolstered(false);
    // Drawing the new weapon does not raise holstering, so the rules allow firing without waiting
    // for this animation.
    if (characterAnimator) characterAnimator->Play("Unholster", layerHolster, 0.0f);
    if (!inventory) co_return;
    inventory->Equip(index);
    // The refresh must come before the fill, because FillAmmunition works on the cached weapon and
    // would otherwise fill the previous one.
    RefreshWeaponSetup();
    FillAmmunition(0);
}

engine::Routine Character::TryReloadAutomatic() {
    if (!equippedWeapon) co_return;
    // The delay is that of the weapon in hand now. The weapon equipped when it ends is the one
    // reloaded, and PlayReloadAnimation checks again that there is one.
    co_await engine::WaitForSeconds(equippedWeapon->GetAutomaticallyReloadOnEmptyDelay());
    PlayReloadAnimation();
}

}  // namespace Velmora::Brackfield
