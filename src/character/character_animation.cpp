/*
 * Each frame runs in two steps that share the animator. UpdateAnimator writes the input and state
 * values in, many of them damped, and UpdateView reads the damped aiming value back to set both
 * cameras' fields of view. The feed has to come first, or the zoom would follow the aim of the
 * frame before. Between frames the blends live in the animator and in the two alphas that the
 * caller passes by reference.
 */
#include "character/character_animation.h"

#include <algorithm>
#include <cmath>

#include "character/a_hashes.h"
#include "character/character_behaviour.h"
#include "character/movement_behaviour.h"
#include "character/weapon_behaviour.h"
#include "platform/anim/animator.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"

namespace Velmora::Brackfield {

namespace {
constexpr float kDampPlayRate = 0.2f;
constexpr float kDampLeaning = 0.5f;
constexpr int kPlayRateLocomotion = engine::AnimatorStringToHash("Play Rate Locomotion");

// A looping reload ends as soon as the last cartridge is in.
void EndCycledReloadWhenFull(engine::Animator& arms, WeaponBehaviour& weapon) {
    if (!arms.GetBool(AHashes::Reloading)) return;
    // Testing for more than zero also ends the reload when the count is above the total: 30 - 31
    // gives -1.
    if (weapon.GetAmmunitionTotal() - weapon.GetAmmunitionCurrent() > 0) return;
    arms.SetBool(AHashes::Reloading, false);
    // The weapon's animator carries its own flag, which would stay set if only the arms were
    // cleared.
    if (engine::Animator* own = weapon.GetAnimator()) own->SetBool(AHashes::Reloading, false);
}
}  // namespace

void CharacterAnimation::UpdateAnimator(engine::Animator& a, const CharacterBehaviour& character,
                                        const MovementBehaviour* movement, WeaponBehaviour* weapon,
                                        float dt) const {
    if (weapon) EndCycledReloadWhenFull(a, *weapon);

    const engine::Vector2 move = character.GetInputMovement();
    const engine::Vector2 look = character.GetInputLook();
    // The clamp drops backward input, so a move.y of -1 leans by 0.
    a.SetFloat(AHashes::LeaningForward, engine::Mathf::Clamp01(move.y), kDampLeaning, dt);
    // The axes are summed, not measured as a length: (0.3, 0.2) gives 0.5, while (0.7, 0.7) gives
    // 1.4 and is capped at 1.
    a.SetFloat(AHashes::Movement, std::min(1.0f, std::fabs(move.x) + std::fabs(move.y)),
               dampTimeLocomotion, dt);
    a.SetFloat(AHashes::AimingSpeedMultiplier, aimingSpeedMultiplier);
    a.SetFloat(AHashes::Turning, std::fabs(look.x), dampTimeTurning, dt);
    a.SetFloat(AHashes::Horizontal, move.x, dampTimeLocomotion, dt);
    a.SetFloat(AHashes::Vertical, move.y, dampTimeLocomotion, dt);
    const bool aiming = character.IsAiming();
    // UpdateView zooms by this damped value, so dampTimeAiming also sets the pace of the zoom; the
    // Aim flag below switches at once.
    a.SetFloat(AHashes::AimingAlpha, aiming ? 1.0f : 0.0f, dampTimeAiming, dt);
    if (movement) {
        a.SetFloat(kPlayRateLocomotion, movement->IsGrounded() ? 1.0f : 0.0f, kDampPlayRate, dt);
        a.SetFloat(AHashes::PlayRateLocomotionForward, movement->GetMultiplierForward(),
                   kDampPlayRate, dt);
        a.SetFloat(AHashes::PlayRateLocomotionSideways, movement->GetMultiplierSideways(),
                   kDampPlayRate, dt);
        a.SetFloat(AHashes::PlayRateLocomotionBackwards, movement->GetMultiplierBackwards(),
                   kDampPlayRate, dt);
    }
    a.SetBool(AHashes::Aim, aiming);
    a.SetBool(AHashes::Running, character.IsRunning());
    if (movement) a.SetBool(AHashes::Crouching, movement->IsCrouching());
}

void CharacterAnimation::UpdateView(const engine::Animator& a, bool running,
                                    const WeaponBehaviour* weapon, engine::Camera* cameraWorld,
                                    engine::Camera* cameraDepth, float& aimingAlpha,
                                    float& runningAlpha, float dt) const {
    aimingAlpha = a.GetFloat(AHashes::AimingAlpha);
    // With the default speed of 12 and a dt of 1/60 the step is 0.2, so a start from 0 goes to
    // 0.2, then 0.36.
    runningAlpha = engine::Mathf::Clamp01(
        engine::Mathf::Lerp(runningAlpha, running ? 1.0f : 0.0f, dt * runningInterpolationSpeed));

    const float aim = engine::Mathf::Clamp01(aimingAlpha);
    const float run = engine::Mathf::Clamp01(runningAlpha);
    const float aimFactor = weapon ? weapon->GetFieldOfViewMultiplierAim() : 1.0f;
    const float aimFactorWeapon = weapon ? weapon->GetFieldOfViewMultiplierAimWeapon() : 1.0f;
    // Running widens the view and aiming scales it, multiplied together. With the defaults, a full
    // run and half an aim at a factor of 0.8 give 1.05 * 90 = 94.5.
    if (cameraWorld)
        cameraWorld->set_fieldOfView((1.0f + (fieldOfViewRunningMultiplier - 1.0f) * run) *
                                     (fieldOfView + (fieldOfView * aimFactor - fieldOfView) * aim));
    // Running leaves this camera alone; half an aim at 0.8 gives 55 - 5.5 = 49.5.
    if (cameraDepth)
        cameraDepth->set_fieldOfView(
            fieldOfViewWeapon + (fieldOfViewWeapon * aimFactorWeapon - fieldOfViewWeapon) * aim);
}

}  // namespace Velmora::Brackfield
