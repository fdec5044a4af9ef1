/*
 * Drives a car by handing the chassis body to Bullet's raycast vehicle, which is built lazily and
 * fed fresh inputs before a physics step. Setters and SetWheels only store values; PrepareStep
 * later copies them into Bullet, building the vehicle first if there is none or the wheel list has
 * changed. During the step Bullet casts one suspension ray per wheel through WheelRaycaster, and
 * the wheel queries read back what it left. While no Bullet vehicle exists, those queries fall
 * back to resting values. Enabling registers the car with its PhysicsWorld; disabling takes it out
 * and frees the Bullet objects.
 */
#include "platform/physics/vehicle.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <cmath>
#include <numbers>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

namespace detail {

// Suspension rays: they skip the car's own colliders and triggers and honour the layer matrix.
class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(PhysicsWorld& world, Rigidbody& chassis) : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        // The chassis is left out whole (its parts would be judged one by one otherwise).
        struct Nearest : ClosestAcceptedRay {
            using ClosestAcceptedRay::ClosestAcceptedRay;
            // Runs before the shape is tested, so a body is dropped by its tag alone; an object
            // without a tag is never hit.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const ObjectTag* tag = TagOfProxy(proxy);
                return tag && tag->body != chassis && ClosestAcceptedRay::needsCollision(proxy);
            }
            const Rigidbody* chassis = nullptr;
        };
        Nearest ray(from, to, [this](const Collider& c) { return Accepts(c); });
        ray.chassis = &chassis_;
        // Triangles facing away from the ray are ignored, so a wheel cannot land on the underside
        // of a mesh. Or-ing keeps flags already set.
        ray.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
        world_.bullet().rayTest(from, to, ray);
        // Null tells Bullet that the wheel is in the air.
        if (!ray.hasHit()) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
        // Bullet turns this fraction into the suspension length. With rest length 0.3 and radius
        // 0.35 the ray is 0.65 long, so a hit at 0.8 is 0.52 down and leaves a spring of 0.17.
        result.m_distFraction = ray.m_closestHitFraction;
        // The vehicle pushes back on what it stands on: a dynamic body, or the fixed world.
        const ObjectTag* tag = TagOf(ray.m_collisionObject);
        if (tag && tag->bodyObject && tag->body && !tag->body->isKinematic())
            return const_cast<btRigidBody*>(btRigidBody::upcast(ray.m_collisionObject));
        // Static and kinematic ground both end here. The result must not be null, which would read
        // as no contact.
        return &btTypedConstraint::getFixedBody();
    }

private:
    bool Accepts(const Collider& c) const {
        if (c.isTrigger() || c.attachedRigidbody() == &chassis_) return false;
        const int chassisLayer = chassis_.gameObject().layer();
        return !world_.GetIgnoreLayerCollision(chassisLayer, c.gameObject().layer());
    }

    PhysicsWorld& world_;
    Rigidbody& chassis_;
};

// The Bullet side of a Vehicle. The vehicle holds a raw pointer to the raycaster, so it is
// declared after it and destroyed first.
struct VehicleState {
    PhysicsWorld* world = nullptr;
    Rigidbody* chassis = nullptr;
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRaycastVehicle::btVehicleTuning tuning;
    uint64_t wheelsVersion = 0;
    // The wheelsVersion that the current Bullet vehicle was built from; a difference makes
    // PrepareStep rebuild.
    uint64_t builtVersion = ~0ull;
};

}  // namespace detail

Vehicle::Vehicle() : state_(std::make_unique<detail::VehicleState>()) {
    SetStandardWheels(0.8f, 1.3f, -1.3f, 0.0f, 0.35f);
}

// Defined here because unique_ptr needs the complete VehicleState to delete it.
Vehicle::~Vehicle() = default;

void Vehicle::set_throttle(float value) {
    // NaN and infinities become 0 instead of reaching the solver; 1.5 becomes 1.
    throttle_ = std::isfinite(value) ? Mathf::Clamp(value, -1.0f, 1.0f) : 0.0f;
}
void Vehicle::set_steering(float value) {
    steering_ = std::isfinite(value) ? Mathf::Clamp(value, -1.0f, 1.0f) : 0.0f;
}
void Vehicle::set_brake(float value) {
    brake_ = std::isfinite(value) ? Mathf::Clamp01(value) : 0.0f;
}

void Vehicle::SetInput(float throttle, float steering, float brake) {
    set_throttle(throttle);
    set_steering(steering);
    set_brake(brake);
}

void Vehicle::SetWheels(std::vector<WheelSettings> wheels) {
    NBA_REFUSE_IF(wheels.empty(), "a vehicle needs at least one wheel; wheels unchanged.");
    for (const WheelSettings& w : wheels) {
        // Written as a negated comparison so that NaN fails too; infinity passes it and needs the
        // second test.
        NBA_REFUSE_IF(!(w.radius > 0.0f) || !std::isfinite(w.radius),
                      "wheel radius must be positive, got {}; wheels unchanged.", w.radius);
        NBA_REFUSE_IF(!IsFinite(w.position),
                      "a wheel's mount point must be finite; wheels unchanged.");
    }
    wheels_ = std::move(wheels);
    // Bullet's wheels stay as they were until the next PrepareStep, so the two counts can differ
    // for a while. After going from four wheels to six, index 5 exists here but not yet in Bullet,
    // which is why the queries check both.
    ++state_->wheelsVersion;
}

void Vehicle::SetStandardWheels(float halfTrack, float frontZ, float rearZ, float mountHeight,
                                float radius) {
    SetWheels({
        {Vector3(-halfTrack, mountHeight, frontZ), radius, true, false},
        {Vector3(halfTrack, mountHeight, frontZ), radius, true, false},
        {Vector3(-halfTrack, mountHeight, rearZ), radius, false, true},
        {Vector3(halfTrack, mountHeight, rearZ), radius, false, true},
    });
}

bool Vehicle::WheelGrounded(int index) const {
    const auto& st = *state_;
    if (!st.vehicle || index < 0 || index >= st.vehicle->getNumWheels()) return false;
    return st.vehicle->getWheelInfo(index).m_raycastInfo.m_isInContact;
}

Vector3 Vehicle::WheelPosition(int index) const {
    const auto& st = *state_;
    // An index outside the list gives the object's own position.
    if (index < 0 || index >= wheelCount()) return transform().position();
    if (!st.vehicle || index >= st.vehicle->getNumWheels())
        return transform().TransformPoint(wheels_[size_t(index)].position -
                                          Vec3::up * suspensionRestLength_);
    return FromBt(st.vehicle->getWheelInfo(index).m_worldTransform.getOrigin());
}

Quaternion Vehicle::WheelRotation(int index) const {
    const auto& st = *state_;
    if (!st.vehicle || index < 0 || index >= st.vehicle->getNumWheels())
        return transform().rotation();
    return Normalize(FromBt(st.vehicle->getWheelInfo(index).m_worldTransform.getRotation()));
}

Vector3 Vehicle::WheelLocalPosition(int index) const {
    const auto& st = *state_;
    if (index < 0 || index >= wheelCount()) return Vector3(0.0f);
    const Vector3 mount = wheels_[size_t(index)].position;
    if (!st.vehicle || index >= st.vehicle->getNumWheels())
        return mount - Vec3::up * suspensionRestLength_;
    // The mount point is already in the object's frame, so no centre of mass is subtracted here. A
    // mount at height 0 with the spring at 0.2 puts the wheel centre at -0.2.
    return mount -
           Vec3::up * float(st.vehicle->getWheelInfo(index).m_raycastInfo.m_suspensionLength);
}

Quaternion Vehicle::WheelLocalRotation(int index) const {
    const auto& st = *state_;
    if (!st.vehicle || index < 0 || index >= st.vehicle->getNumWheels())
        return QuaternionIdentity();
    // Bullet turns the wheel about the chassis up axis by the steering angle after spinning it
    // about the axle (the chassis right axis), both in radians.
    const btWheelInfo& w = st.vehicle->getWheelInfo(index);
    // The right-hand factor applies first: spin, then steering. WheelSpin is already in degrees,
    // so only the steering is converted.
    return AngleAxis(float(w.m_steering) * Mathf::Rad2Deg, Vec3::up) *
           AngleAxis(WheelSpin(index), Vec3::right);
}

float Vehicle::WheelSpin(int index) const {
    const auto& st = *state_;
    if (!st.vehicle || index < 0 || index >= st.vehicle->getNumWheels()) return 0.0f;
    // Bullet adds up the turns without end; one turn is all a picture needs.
    const double turn =
        std::fmod(double(st.vehicle->getWheelInfo(index).m_rotation), 2.0 * std::numbers::pi);
    // fmod keeps the sign: 7 radians leaves 0.717, about 41 degrees, and -7 gives about -41.
    return float(turn) * Mathf::Rad2Deg;
}

float Vehicle::forwardSpeed() const {
    const Rigidbody* rb = GetComponent<Rigidbody>();
    return rb ? Dot(rb->velocity(), transform().forward()) : 0.0f;
}

float Vehicle::speedKmh() const {
    return forwardSpeed() * 3.6f;
}

void Vehicle::OnEnable() {
    if (!GetComponent<Rigidbody>())
        Refuse(*this, __func__,
               "needs a Rigidbody on the same object; it does nothing until one is added.");
    // Registers even without a Rigidbody, so PrepareStep can pick up one added later.
    gameObject().world().GetSubsystem<PhysicsWorld>().AddVehicle(*this);
}

void Vehicle::OnDisable() {
    if (state_->world) state_->world->RemoveVehicle(*this);
}

// Does nothing for a body that is not this car's current chassis.
void Vehicle::ReleaseChassis(Rigidbody& chassis) {
    auto& st = *state_;
    if (st.chassis != &chassis) return;
    // Bullet's world keeps a raw pointer to the action, so it is removed before the vehicle is
    // freed, and the vehicle goes before the raycaster it points to.
    if (st.vehicle) st.world->bullet().removeAction(st.vehicle.get());
    st.vehicle.reset();
    st.raycaster.reset();
    st.chassis = nullptr;
    // Ends the DISABLE_DEACTIVATION set by PrepareStep so the body can sleep again. The plain
    // setter would not leave that state, hence the forced one.
    if (chassis.state_->body && !chassis.isKinematic())
        chassis.state_->body->forceActivationState(ACTIVE_TAG);
}

void Vehicle::PrepareStep(PhysicsWorld& world) {
    auto& st = *state_;
    Rigidbody* rb = GetComponent<Rigidbody>();
    const bool ready = rb && rb->simulated() && rb->state_->world == &world;
    // A swapped Rigidbody, one no longer simulated in this world, or new wheels all discard the
    // old vehicle; if the body is ready, it is rebuilt below in the same call.
    if (st.chassis && (st.chassis != rb || !ready || st.builtVersion != st.wheelsVersion))
        ReleaseChassis(*st.chassis);
    if (!ready) return;
    btRigidBody& body = *rb->state_->body;
    if (!st.vehicle) {
        st.chassis = rb;
        st.raycaster = std::make_unique<detail::WheelRaycaster>(world, *rb);
        st.vehicle = std::make_unique<btRaycastVehicle>(st.tuning, &body, st.raycaster.get());
        // Axis indices for right, up and forward: x, y, z.
        st.vehicle->setCoordinateSystem(0, 1, 2);
        for (const WheelSettings& w : wheels_) {
            // Bullet's body frame has its origin at the centre of mass. With the centre at height
            // -0.4, a mount at 0 is passed as 0.4.
            st.vehicle->addWheel(ToBt(w.position - rb->centerOfMass()), btVector3(0, -1, 0),
                                 btVector3(-1, 0, 0), suspensionRestLength_, w.radius, st.tuning,
                                 w.steered);
        }
        st.builtVersion = st.wheelsVersion;
        world.bullet().addAction(st.vehicle.get());
    }
    // A resting car must still feel its inputs.
    body.forceActivationState(DISABLE_DEACTIVATION);
    // Half steering with a 30 degree limit gives 15 degrees, about 0.26 radians.
    const float steer = steering_ * maxSteerAngle_ * Mathf::Deg2Rad;
    for (int i = 0; i < st.vehicle->getNumWheels(); ++i) {
        // Indexing by Bullet's count is valid because a changed list has forced a rebuild above.
        const WheelSettings& settings = wheels_[size_t(i)];
        btWheelInfo& w = st.vehicle->getWheelInfo(i);
        // Rewritten on every call, so tuning changes and a moved centre of mass take effect
        // without a rebuild.
        w.m_chassisConnectionPointCS = ToBt(settings.position - rb->centerOfMass());
        w.m_wheelsRadius = settings.radius;
        w.m_suspensionRestLength1 = suspensionRestLength_;
        w.m_suspensionStiffness = suspensionStiffness_;
        w.m_wheelsDampingCompression = suspensionCompression_;
        w.m_wheelsDampingRelaxation = suspensionRelaxation_;
        w.m_frictionSlip = frictionSlip_;
        w.m_rollInfluence = rollInfluence_;
        // Metres to centimetres: 0.3 becomes 30, letting the spring compress over its whole rest
        // length.
        w.m_maxSuspensionTravelCm = suspensionRestLength_ * 100.0f;
        w.m_maxSuspensionForce =
            rb->mass() * 100.0f;  // ten g per wheel: never the limit in driving
        // Bullet brakes only wheels without motor force: braking cuts the motor.
        const bool braking = brake_ > 0.0f;
        st.vehicle->applyEngineForce(settings.driven && !braking ? throttle_ * motorForce_ : 0.0f,
                                     i);
        // Force times step length: full brake at 3000 N over a 0.02 s step is 60 newton seconds.
        st.vehicle->setBrake(brake_ * brakeForce_ * world.lastStep_, i);  // an impulse per step
        st.vehicle->setSteeringValue(settings.steered ? steer : 0.0f, i);
    }
}

// ---------------------------------------------------------------- world membership

void PhysicsWorld::AddVehicle(Vehicle& v) {
    // A car already in a world is left alone, so the list holds no duplicates. The list does not
    // own its cars.
    if (v.state_->world) return;
    v.state_->world = this;
    vehicles_.push_back(&v);
}

void PhysicsWorld::RemoveVehicle(Vehicle& v) {
    auto& st = *v.state_;
    if (st.world != this) return;
    // Must come before the world pointer is cleared, since ReleaseChassis uses it to remove the
    // action.
    if (st.chassis) v.ReleaseChassis(*st.chassis);
    st.world = nullptr;
    std::erase(vehicles_, &v);
}

}  // namespace engine
