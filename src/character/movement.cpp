/*
 * Turns the character's input into one controller move per update. Update compares ground contact
 * with the previous frame to detect landing and take-off, then MoveCharacter blends the stored
 * velocity toward WantedVelocity on the ground or steers it in the air. Jump, Fly and SpeedUp move
 * nothing themselves: they set state that the next move reads.
 */
#include "character/movement.h"

#include <algorithm>
#include <cmath>

#include "character/character_behaviour.h"
#include "character/inventory_behaviour.h"
#include "character/weapon_behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "progression/boosts.h"

namespace Velmora::Brackfield {

using engine::Vector3;

void Movement::Awake() {
    playerCharacter = CharacterBehaviour::FromGameModeService();
}

void Movement::Start() {
    controller = GetComponent<engine::CharacterController>();
    if (controller) standingHeight = controller->height();
    engine::Transform* anchor =
        MyplayerEnum != PlayerEnum::Hunman ? NextbotsCamTrans.get() : HunmanCamTrans.get();
    if (CamTrans && anchor) CamTrans->set_position(anchor->position());
    if (boosts::Read().speed) boughtSpeedMultiplier = kBoughtSpeedMultiplier;
}

// Replaces a running speed-up instead of stacking: 1.5 for 10 s at time 20 lasts until 30, and
// with the bought 1.25 gives 1.875 meanwhile.
void Movement::SpeedUp(float multiplier, float seconds) {
    speedUpMultiplier = multiplier;
    speedUpEnd = engine::Time::time() + seconds;
}

float Movement::SpeedMultiplier() const {
    const bool spedUp = engine::Time::time() < speedUpEnd;
    return boughtSpeedMultiplier * (spedUp ? speedUpMultiplier : 1.0f);
}

Vector3 Movement::GetVelocity() const {
    return controller ? controller->velocity() : Vector3(0.0f);
}

bool Movement::IsGrounded() const {
    return controller && controller->isGrounded();
}

void Movement::Update() {
    InventoryBehaviour* inventory = playerCharacter ? playerCharacter->GetInventory() : nullptr;
    equippedWeapon = inventory ? inventory->GetEquipped() : nullptr;

    isGrounded = IsGrounded();
    if (isGrounded && !wasGrounded) {
        jumping = false;
        lastJumpTime = 0.0f;
    } else if (!isGrounded && wasGrounded) {
        // Walking off an edge gets here too, and after a jump this replaces the time that Jump
        // stored.
        lastJumpTime = engine::Time::time();
    }
    if (!Flying) lastFlyTime -= engine::Time::deltaTime();

    MoveCharacter();
    // Updated last, because MoveCharacter still needs the previous frame's value to tell a fresh
    // fall from one under way.
    wasGrounded = isGrounded;
}

Vector3 Movement::WantedVelocity() const {
    engine::Vector2 input =
        playerCharacter ? playerCharacter->GetInputMovement() : engine::Vector2(0.0f);
    if (glm::length(input) > 1.0f) input = glm::normalize(input);

    engine::Vector2 scaled;
    // The first match wins: running beats crouching, which beats aiming, so aiming while crouched
    // uses 3.5 by default, not 3.2.
    if (playerCharacter && playerCharacter->IsRunning()) {
        scaled = input * speedRunning;
    } else if (crouching) {
        scaled = input * speedCrouching;
    } else if (playerCharacter && playerCharacter->IsAiming()) {
        scaled = input * speedAiming;
    } else {
        scaled.x = input.x * speedWalking * walkingMultiplierSideways;
        scaled.y = input.y * speedWalking *
                   (input.y > 0.0f ? walkingMultiplierForward : walkingMultiplierBackwards);
    }

    Vector3 wanted = transform().TransformDirection(Vector3(scaled.x, 0.0f, scaled.y));
    if (equippedWeapon) wanted *= equippedWeapon->GetMultiplierMovementSpeed();
    wanted *= SpeedMultiplier();
    if (Flying) wanted *= 2.0f;
    return wanted;
}

void Movement::MoveCharacter() {
    if (!controller) return;
    const float dt = engine::Time::deltaTime();
    const Vector3 wanted = WantedVelocity();

    if (isGrounded) {
        if (!jumping) {
            const bool hasInput = wanted != Vector3(0.0f);
            const float rate = hasInput ? acceleration : deceleration;
            // At 0.02 s and acceleration 9 this closes 0.18 of the gap; the upper clamp keeps a
            // long frame from overshooting the target.
            const float t = std::clamp(dt * rate, 0.0f, 1.0f);
            velocity.x += (wanted.x - velocity.x) * t;
            velocity.z += (wanted.z - velocity.z) * t;
        }
    } else {
        // Walked off an edge: the fall starts from rest.
        if (wasGrounded && !jumping) velocity.y = 0.0f;
        SteerInAir(wanted, dt);
        // The timer stands still during flight, so gravity stays off for about a second after
        // FlyEnd. Rising then slows by `jumpGravity`, and falling speeds up by `gravity`.
        if (!Flying && !(lastFlyTime > 0.0f)) {
            velocity.y -= (velocity.y >= 0.0f ? jumpGravity : gravity) * dt;
        }
    }

    Vector3 displacement = velocity * dt;
    // Replaces the stored vertical speed while on the ground. A jump is exempt, or its lift would
    // be cancelled before the player left the ground.
    if (controller->isGrounded() && !jumping) displacement.y = -stickToGroundForce;
    controller->Move(displacement);
}

void Movement::SteerInAir(const Vector3& wanted, float dt) {
    // Air control turns the horizontal velocity but raises it past neither the speed it had nor
    // the gait's (doubled in flight): without the bound a held key gains speed for as long as
    // the player stays up.
    const float had = glm::length(engine::Vector2(velocity.x, velocity.z));
    const float gait = glm::length(engine::Vector2(wanted.x, wanted.z));
    velocity += wanted * (accelerationInAir * airControl * dt);
    const engine::Vector2 horizontal(velocity.x, velocity.z);
    const float speed = glm::length(horizontal);
    const float limit = std::max(had, gait);
    if (speed <= limit) return;
    // Reached only with speed above the limit, so the divisor is never zero. Moving at 4 along a
    // gait of 4, a 0.02 s step adds 0.192, and 4.192 is scaled back to 4; the vertical speed is
    // not bounded.
    const engine::Vector2 bounded = horizontal * (limit / speed);
    velocity.x = bounded.x;
    velocity.z = bounded.y;
}

void Movement::Jump() {
    if (!IsGrounded()) return;
    if (crouching && !canJumpWhileCrouching) return;
    jumping = true;
    velocity.y = std::sqrt(jumpForce * jumpGravity);
    lastJumpTime = engine::Time::time();
}

void Movement::Fly() {
    Flying = true;
    // Sets the rise instead of adding to it, so repeated calls do not build up speed: sqrt(100 *
    // 0.1 * 1) is about 3.16 with the defaults.
    velocity.y = std::sqrt(jumpForce * 0.1f * jumpGravity);
    lastFlyTime = 1.0f;
}

void Movement::FlyEnd() {
    Flying = false;
}

void Movement::Crouch(bool newCrouching) {
    crouching = newCrouching;
    if (!controller) return;
    const float height = crouching ? crouchHeight : standingHeight;
    controller->set_height(height);
    // Half the height keeps the capsule's bottom at local y 0: centre 0.5 for height 1, centre 1
    // for height 2.
    controller->set_center(Vector3(0.0f, height * 0.5f, 0.0f));
}

void Movement::TryCrouch(bool /*value*/) {}

void Movement::TryToggleCrouch() {
    TryCrouch(!crouching);
}

void Movement::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    // Head against a ceiling: the rise stops at once.
    if (hit.moveDirection.y > 0.0f && velocity.y > 0.0f) velocity.y = 0.0f;
    engine::Rigidbody* body = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
    if (!body) return;
    // The added 0.35 tilts the push upward: moving along x at speed 4 gives (4, 1.4, 0) with a
    // push force of 1.
    const Vector3 force = (hit.moveDirection + 0.35f * Vector3(0.0f, 1.0f, 0.0f)) *
                          glm::length(velocity) * rigidbodyPushForce;
    body->AddForceAtPosition(force, hit.point);
}

}  // namespace Velmora::Brackfield
