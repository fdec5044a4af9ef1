#pragma once
// The traffic from the character to the arms state machine and the two cameras: every frame the
// animation parameters (with their damped writes), then the aiming and running blends and the
// fields of view that follow from them. The character holds the settings as its own fields and
// hands them over in one of these.
namespace engine {
class Animator;
class Camera;
}  // namespace engine

namespace Velmora::Brackfield {

class CharacterBehaviour;
class MovementBehaviour;
class WeaponBehaviour;

struct CharacterAnimation {
    float dampTimeTurning = 0.4f;
    float dampTimeLocomotion = 0.15f;
    float dampTimeAiming = 0.3f;
    float runningInterpolationSpeed = 12.0f;
    float aimingSpeedMultiplier = 1.0f;
    float fieldOfView = 100.0f;
    float fieldOfViewRunningMultiplier = 1.05f;
    float fieldOfViewWeapon = 55.0f;

    // The parameter feed. Without a movement the locomotion rates and crouching are left as they
    // are; without a weapon a cycled reload is not checked.
    void UpdateAnimator(engine::Animator& animator, const CharacterBehaviour& character,
                        const MovementBehaviour* movement, WeaponBehaviour* weapon,
                        float deltaTime) const;

    // The blends after the feed, and both cameras' fields of view (a camera that is missing is
    // skipped; a weapon that is missing aims with factors of 1).
    void UpdateView(const engine::Animator& animator, bool running, const WeaponBehaviour* weapon,
                    engine::Camera* cameraWorld, engine::Camera* cameraDepth, float& aimingAlpha,
                    float& runningAlpha, float deltaTime) const;
};

}  // namespace Velmora::Brackfield
