#pragma once
// Walks, runs, jumps and flies the first-person player on the character controller, and pushes
// the rigid bodies it walks into.
#include "character/movement_behaviour.h"
#include "platform/core/ref.h"
#include "progression/player_enum.h"

namespace engine {
class CharacterController;
class Transform;
}  // namespace engine

namespace Velmora::Brackfield {

class CharacterBehaviour;
class WeaponBehaviour;

class Movement : public MovementBehaviour {
public:
    engine::Ref<engine::Transform> CamTrans;
    engine::Ref<engine::Transform> HunmanCamTrans;
    engine::Ref<engine::Transform> NextbotsCamTrans;
    PlayerEnum MyplayerEnum = PlayerEnum::Hunman;

    float acceleration = 9.0f;
    float accelerationInAir = 3.0f;
    float deceleration = 11.0f;
    float speedWalking = 4.0f;
    float speedAiming = 3.2f;
    float speedCrouching = 3.5f;
    float speedRunning = 6.8f;
    float walkingMultiplierForward = 1.0f;
    float walkingMultiplierSideways = 1.0f;
    float walkingMultiplierBackwards = 1.0f;
    float airControl = 0.8f;
    float gravity = 1.1f;
    float jumpGravity = 1.0f;
    float jumpForce = 100.0f;
    // Metres per frame, whatever the frame time: it only keeps the capsule on the ground.
    float stickToGroundForce = 0.03f;
    bool canJumpWhileCrouching = true;
    float crouchHeight = 1.0f;
    float rigidbodyPushForce = 1.0f;
    // Gait speeds with the speed boost bought in the menu, for the whole match.
    static constexpr float kBoughtSpeedMultiplier = 1.25f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    float GetLastJumpTime() const override { return lastJumpTime; }
    float GetMultiplierForward() const override { return walkingMultiplierForward; }
    float GetMultiplierSideways() const override { return walkingMultiplierSideways; }
    float GetMultiplierBackwards() const override { return walkingMultiplierBackwards; }
    engine::Vector3 GetVelocity() const override;
    bool IsGrounded() const override;
    bool WasGrounded() const override { return wasGrounded; }
    bool IsJumping() const override { return jumping; }
    bool IsCrouching() const override { return crouching; }
    void Jump() override;
    void Fly() override;
    void FlyEnd() override;
    void Crouch(bool newCrouching) override;
    // A hook left without effect: the crouch input leaves the player standing.
    void TryCrouch(bool value) override;
    void TryToggleCrouch() override;
    void SpeedUp(float multiplier, float seconds) override;
    // What every gait is multiplied by now: the bought boost times a running speed-up.
    float SpeedMultiplier() const;

    // Run-time state, public for the view motions and tests.
    engine::Vector3 velocity{0.0f};
    bool isGrounded = false;
    bool wasGrounded = false;
    bool jumping = false;
    bool Flying = false;
    bool crouching = false;
    float lastJumpTime = 0.0f;
    // Seconds of suspended gravity left after a flight lift.
    float lastFlyTime = 0.0f;
    float standingHeight = 2.0f;
    float boughtSpeedMultiplier = 1.0f;
    float speedUpMultiplier = 1.0f;
    // Game time at which the speed-up ends.
    float speedUpEnd = 0.0f;

private:
    void MoveCharacter();
    // Adds the air acceleration toward `wanted`, bounded (see the definition).
    void SteerInAir(const engine::Vector3& wanted, float dt);
    engine::Vector3 WantedVelocity() const;

    engine::Ref<engine::CharacterController> controller;
    engine::Ref<CharacterBehaviour> playerCharacter;
    engine::Ref<WeaponBehaviour> equippedWeapon;
};

}  // namespace Velmora::Brackfield
