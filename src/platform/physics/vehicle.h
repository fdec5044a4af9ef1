#pragma once
// Vehicle: a ray-cast car on the Rigidbody of the same object (Bullet's raycast vehicle). Each
// wheel is a suspension ray cast down from its mount point; driven wheels push with the motor,
// steered wheels turn, every wheel brakes. Inputs are read at every physics step.
// The chassis frame: x right, y up, z forward.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct VehicleState;
}

struct WheelSettings {
    Vector3 position{0.0f};  // mount point (top of the suspension), chassis local space
    float radius = 0.35f;
    bool steered = false;
    bool driven = false;
};

class Vehicle : public Component {
public:
    Vehicle();
    ~Vehicle() override;

    // ---- inputs, clamped to their ranges
    // Motor: 1 full forward, -1 full reverse.
    float throttle() const { return throttle_; }
    void set_throttle(float value);
    // Steering: -1 full left, 1 full right.
    float steering() const { return steering_; }
    void set_steering(float value);
    // Brake on every wheel: 0 off, 1 full.
    float brake() const { return brake_; }
    void set_brake(float value);
    void SetInput(float throttle, float steering, float brake);

    // ---- wheels
    // Replaces the wheels; a car has four, but any count of at least one is accepted.
    void SetWheels(std::vector<WheelSettings> wheels);
    // Four wheels at (+-halfTrack, mountHeight, frontZ) steered and (+-halfTrack, mountHeight,
    // rearZ) driven.
    void SetStandardWheels(float halfTrack, float frontZ, float rearZ, float mountHeight,
                           float radius);
    const std::vector<WheelSettings>& wheels() const { return wheels_; }
    int wheelCount() const { return int(wheels_.size()); }
    bool WheelGrounded(int index) const;
    // The wheel's centre and orientation (steering and spin included), world space, as of the
    // last physics step.
    Vector3 WheelPosition(int index) const;
    Quaternion WheelRotation(int index) const;
    // The same in the chassis object's own frame (unscaled): where a wheel model under the
    // chassis goes, so it stays on the body however the body's transform is interpolated.
    // Before the first step: at the mount point less the rest length, unturned.
    Vector3 WheelLocalPosition(int index) const;
    Quaternion WheelLocalRotation(int index) const;
    // The wheel's spin about its axle in degrees, [0, 360) or (-360, 0]: it grows while the car
    // rolls forward.
    float WheelSpin(int index) const;

    // ---- tuning
    // Newtons per driven wheel at full throttle.
    float motorForce() const { return motorForce_; }
    void set_motorForce(float newtons) { motorForce_ = newtons; }
    // Newtons per wheel at full brake (braking cuts the motor).
    float brakeForce() const { return brakeForce_; }
    void set_brakeForce(float newtons) { brakeForce_ = newtons; }
    // Degrees.
    float maxSteerAngle() const { return maxSteerAngle_; }
    void set_maxSteerAngle(float degrees) { maxSteerAngle_ = degrees; }
    float suspensionRestLength() const { return suspensionRestLength_; }
    void set_suspensionRestLength(float length) { suspensionRestLength_ = length; }
    // Per unit of chassis mass.
    float suspensionStiffness() const { return suspensionStiffness_; }
    void set_suspensionStiffness(float stiffness) { suspensionStiffness_ = stiffness; }
    // Damping while compressing.
    float suspensionCompression() const { return suspensionCompression_; }
    void set_suspensionCompression(float damping) { suspensionCompression_ = damping; }
    // Damping while extending.
    float suspensionRelaxation() const { return suspensionRelaxation_; }
    void set_suspensionRelaxation(float damping) { suspensionRelaxation_ = damping; }
    // Tyre grip.
    float frictionSlip() const { return frictionSlip_; }
    void set_frictionSlip(float grip) { frictionSlip_ = grip; }
    // Lower keeps the car from rolling over in turns.
    float rollInfluence() const { return rollInfluence_; }
    void set_rollInfluence(float influence) { rollInfluence_ = influence; }

    // ---- readouts
    // Speed along the chassis forward axis, metres per second (negative when reversing).
    float forwardSpeed() const;
    float speedKmh() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float motorForce_ = 2000.0f;
    float brakeForce_ = 3000.0f;
    float maxSteerAngle_ = 30.0f;
    float suspensionRestLength_ = 0.3f;
    float suspensionStiffness_ = 25.0f;
    float suspensionCompression_ = 4.4f;
    float suspensionRelaxation_ = 2.3f;
    float frictionSlip_ = 2.0f;
    float rollInfluence_ = 0.1f;

    friend class PhysicsWorld;
    // Creates the Bullet vehicle once the chassis body is simulated, and feeds it the inputs.
    void PrepareStep(PhysicsWorld& world);
    // Drops the Bullet vehicle when its chassis leaves the simulation.
    void ReleaseChassis(Rigidbody& chassis);
    std::unique_ptr<detail::VehicleState> state_;
    std::vector<WheelSettings> wheels_;
    float throttle_ = 0.0f;
    float steering_ = 0.0f;
    float brake_ = 0.0f;
};

}  // namespace engine
