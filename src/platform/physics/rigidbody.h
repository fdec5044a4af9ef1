#pragma once
// Rigidbody: puts its object (and the colliders on it and on its children) under the
// simulation. Dynamic bodies move by forces and contacts and write their pose back to the
// transform after every physics step; kinematic bodies follow their transform (or MovePosition
// and MoveRotation) and push dynamic bodies without being pushed. A script that moves the
// transform of a dynamic body teleports it.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct RigidbodyState;
}

enum class ForceMode {
    Force,           // continuous, mass-aware: newtons over the next step
    Acceleration,    // continuous, ignores mass
    Impulse,         // instantaneous, mass-aware
    VelocityChange,  // instantaneous, ignores mass
};

enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

enum class CollisionDetectionMode {
    Discrete,
    Continuous,
    ContinuousDynamic,
    ContinuousSpeculative
};

enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) & uint32_t(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return RigidbodyConstraints(~uint32_t(a) & uint32_t(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints bits) {
    return (uint32_t(set) & uint32_t(bits)) != 0;
}

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // ---- properties
    // Kilograms.  [Limits: 0 < mass, finite; anything else is refused and the old kept]
    float mass() const { return mass_; }
    void set_mass(float mass);
    // Per second: each physics step divides the speed by 1 + drag × step (0: no air at all).
    // [Limits: 0 <= drag, finite]
    float drag() const { return drag_; }
    void set_drag(float drag);
    // The same for the spin.  [Limits: 0 <= drag, finite]
    float angularDrag() const { return angularDrag_; }
    void set_angularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void set_useGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void set_isKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void set_constraints(RigidbodyConstraints constraints);
    bool freezeRotation() const {
        return HasAny(constraints_, RigidbodyConstraints::FreezeRotation);
    }
    void set_freezeRotation(bool freeze);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void set_interpolation(RigidbodyInterpolation mode);
    CollisionDetectionMode collisionDetectionMode() const { return collisionDetection_; }
    void set_collisionDetectionMode(CollisionDetectionMode mode);
    // The fastest spin, in radians per second, that the body keeps through a physics step
    // (unlimited by default). Small spinning bodies such as a thrown grenade need a limit: a
    // huge spin turns into a huge speed through friction when they touch the ground.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void set_maxAngularVelocity(float radiansPerSecond);  // [Limits: 0 <= value]

    // ---- state (world space)
    // Metres per second.  [Limits: finite]
    Vector3 velocity() const;
    void set_velocity(const Vector3& v);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void set_angularVelocity(const Vector3& w);
    // The body's pose in the simulation (it may differ from the transform while interpolating).
    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports the body and its transform.
    void set_position(const Vector3& p);
    void set_rotation(const Quaternion& q);
    // Centre of mass in the object's local frame: the volume-weighted centre of the solid
    // colliders unless set.
    Vector3 centerOfMass() const;
    void set_centerOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Velocity of the body's material at a world point (linear plus angular part).
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // ---- forces (ignored by kinematic bodies and by bodies switched off; given before a body
    // first joins the simulation, they wait for it)
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
    // A blast at `position`: bodies whose colliders come within `radius` are pushed away from
    // the blast point moved down by `upwardsModifier`, with `force` falling off linearly to zero
    // at `radius` (measured to the nearest point of the body's colliders). A radius of zero
    // applies the full force at any distance.
    void AddExplosionForce(float force, const Vector3& position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // ---- moving by the physics step: the body gets there at the next step (kinematic bodies
    // push what is in the way).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Vehicle;
    void ApplyProperties();
    bool simulated() const;
    void ApplyPending();
    void WaitForSimulation(int kind, const Vector3& value, const Vector3& point, ForceMode mode);

    std::unique_ptr<detail::RigidbodyState> state_;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = Mathf::Infinity;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetection_ = CollisionDetectionMode::Discrete;
    std::optional<Vector3> customCenterOfMass_;
};

}  // namespace engine
