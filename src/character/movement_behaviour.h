#pragma once
// Locomotion as the character, the view motions and the display see it.
#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace Velmora::Brackfield {

class MovementBehaviour : public engine::Component {
public:
    // Game time of the last take-off; 0 while on the ground.
    virtual float GetLastJumpTime() const = 0;
    virtual float GetMultiplierForward() const = 0;
    virtual float GetMultiplierSideways() const = 0;
    virtual float GetMultiplierBackwards() const = 0;
    // Metres per second, world space.
    virtual engine::Vector3 GetVelocity() const = 0;
    virtual bool IsGrounded() const = 0;
    virtual bool WasGrounded() const = 0;
    virtual bool IsJumping() const = 0;
    virtual bool IsCrouching() const = 0;
    virtual void Jump() = 0;
    virtual void Fly() = 0;
    virtual void FlyEnd() = 0;
    virtual void Crouch(bool crouching) = 0;
    virtual void TryCrouch(bool value) = 0;
    virtual void TryToggleCrouch() = 0;
    // Every gait `multiplier` times as fast for `seconds` of game time (a speed pickup).
    virtual void SpeedUp(float multiplier, float seconds) = 0;
};

}  // namespace Velmora::Brackfield
