#pragma once
// The driving side of the sandbox car, on the platform's ray-cast vehicle of the same object:
// Move() takes the driver's steering and pedals, the wheel models follow their wheels (spin and
// steering), and a nextbot that the moving car runs into dies.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Transform;
class Vehicle;
struct Collision;
}  // namespace engine

class CarController : public engine::Component {
public:
    // One model per wheel of the vehicle, in its order, each a child of this object.
    std::vector<engine::Ref<engine::Transform>> wheelModels;
    float topSpeed = 20.0f;      // metres per second forward; the motor stops pushing there
    float reverseSpeed = 6.0f;   // metres per second backward
    float standingSpeed = 1.0f;  // below this a pedal against the travel starts the other way
    float coastBrake = 0.04f;    // rolling resistance while neither pedal is pressed
    // At top speed the wheels turn this share of their full lock, so the car does not spin.
    float steeringAtTopSpeed = 0.35f;
    // The slowest the car may go and still kill a nextbot it runs into.
    float runOverSpeed = 2.0f;
    // Hits dealt to a nextbot that is run over: its third hit kills it and counts the kill.
    static constexpr int kRunOverHits = 3;

    // steering in [-1, 1] (right positive), accel and footbrake in [0, 1], handbrake 0 or 1.
    // The footbrake brakes while the car rolls forward and reverses once it stands; the
    // accelerator brakes while it rolls backward. Applied at the next physics step.
    void Move(float steering, float accel, float footbrake, float handbrake);
    // Metres per second along the car's forward axis (negative while reversing).
    float forwardSpeed() const;

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Vehicle* vehicle() const;
    float SteeringShare(float speed) const;
    // The car's speed before the step that made a contact (the contact itself slows it).
    float speedBeforeStep_ = 0.0f;
    engine::Ref<engine::Vehicle> vehicle_;
};
