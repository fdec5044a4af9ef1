/*
 * Ties a component's physical settings and motion to a Bullet rigid body that joins the physics
 * world on enable and leaves it on disable. Settings are stored in the component first and then
 * pushed by ApplyProperties or by the world's RefreshBody, so they can be set before a body
 * exists. Velocities and forces given too early wait in the shared state until ApplyPending
 * replays them through the public setters and Add methods. Poses are converted on reading, because
 * Bullet places a body by its centre of mass and the transform by the object's origin.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/core/state_hash.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

namespace {

// Bullet multiplies forces and impulses by these factors, so 0 freezes an axis and 1 leaves it
// free: FreezePositionY alone gives (1, 0, 1).
btVector3 AxisFactors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                      RigidbodyConstraints z) {
    return btVector3(HasAny(c, x) ? 0.0f : 1.0f, HasAny(c, y) ? 0.0f : 1.0f,
                     HasAny(c, z) ? 0.0f : 1.0f);
}

// A body's motion is part of the run's state: a replay whose bodies move otherwise differs.
const bool kInTheRunState = AddObjectStateDigest([](const GameObject& go, StateHash& hash) {
    for (const Rigidbody* body : go.GetComponents<Rigidbody>()) {
        // Before a body exists this reads the waiting velocity, so a velocity set early already
        // counts in the digest.
        hash.Add(body->velocity());
        hash.Add(body->angularVelocity());
        hash.Add(body->isKinematic());
    }
});

}  // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<detail::RigidbodyState>()) {
    set_kind(Kind::Rigidbody);
}
Rigidbody::~Rigidbody() = default;

// Callers that pass this test use state_->body without a null check, so inWorld may only be true
// while a body exists.
bool Rigidbody::simulated() const {
    return state_->world != nullptr && state_->inWorld;
}

void Rigidbody::OnEnable() {
    gameObject().world().GetSubsystem<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (state_->world) state_->world->RemoveBody(*this);
}

// ---------------------------------------------------------------- properties

void Rigidbody::set_mass(float mass) {
    // NaN compares false with everything, hence the separate finite test. Zero is refused because
    // Bullet treats a massless body as static.
    NBA_REFUSE_IF(!std::isfinite(mass) || mass <= 0.0f,
                  "mass must be positive and finite, got {}; keeping {}.", mass, mass_);
    mass_ = mass;
    ApplyProperties();
}

void Rigidbody::set_drag(float drag) {
    NBA_REFUSE_IF(!std::isfinite(drag) || drag < 0.0f, "drag must be zero or more, got {}.", drag);
    // Only stored: Bullet's own damping stays at zero, so there is nothing to push into the body.
    drag_ = drag;
}

void Rigidbody::set_angularDrag(float drag) {
    NBA_REFUSE_IF(!std::isfinite(drag) || drag < 0.0f, "angular drag must be zero or more, got {}.",
                  drag);
    angularDrag_ = drag;
}

void Rigidbody::set_maxAngularVelocity(float radiansPerSecond) {
    // Tests for NaN rather than for finite, because infinity is the default and means no limit.
    NBA_REFUSE_IF(std::isnan(radiansPerSecond) || radiansPerSecond < 0.0f,
                  "the largest spin must be zero or more, got {}.", radiansPerSecond);
    maxAngularVelocity_ = radiansPerSecond;
}

void Rigidbody::set_useGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    ApplyProperties();
    // Also restarts Bullet's deactivation timer, so a resting body gets time to react to the
    // changed gravity before it may sleep.
    WakeUp();
}

void Rigidbody::set_isKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (state_->world) state_->world->RefreshBody(*this);
}

void Rigidbody::set_constraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    ApplyProperties();
    // Motion along a frozen axis stops at once.
    if (btRigidBody* b = state_->body.get()) {
        // The factors only scale later forces, not speed the body already has, so it is cut here.
        // This must follow ApplyProperties, which sets them: (3, -5, 0) with Y frozen becomes (3,
        // 0, 0).
        b->setLinearVelocity(b->getLinearVelocity() * b->getLinearFactor());
        b->setAngularVelocity(b->getAngularVelocity() * b->getAngularFactor());
    }
}

void Rigidbody::set_freezeRotation(bool freeze) {
    // Changes the three rotation bits together and keeps the position bits: unfreezing
    // FreezePositionY with FreezeRotationX leaves FreezePositionY.
    set_constraints(freeze ? (constraints_ | RigidbodyConstraints::FreezeRotation)
                           : (constraints_ & ~RigidbodyConstraints::FreezeRotation));
}

void Rigidbody::set_interpolation(RigidbodyInterpolation mode) {
    interpolation_ = mode;
    if (mode == RigidbodyInterpolation::None && state_->smoothing) {
        state_->smoothing = false;
        // Smoothing may have left the transform at a blended pose, so it is put on the simulated
        // one. The new stamp is then noted as seen, so that this write does not pass for a move
        // made from outside.
        transform().SetPositionAndRotation(state_->currentPosition, state_->currentRotation);
        if (state_->world) state_->seenStamp = transform().changeStamp();
    }
}

void Rigidbody::set_collisionDetectionMode(CollisionDetectionMode mode) {
    collisionDetection_ = mode;
    ApplyProperties();
}

// Pushes the component's settings into the Bullet body.
void Rigidbody::ApplyProperties() {
    auto& st = *state_;
    if (!st.body) return;
    btRigidBody& body = *st.body;
    btCollisionShape* shape = body.getCollisionShape();
    // Both flags are cleared first, so a body that turns dynamic keeps no trace of its kinematic
    // state.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (isKinematic_) {
        // Zero mass gives zero inverse mass, so forces and contacts cannot move the body.
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(flags);  // setMassProps marked it static; a kinematic body is not
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        // Bullet's concave and empty shapes cannot supply an inertia for a moving body, so they
        // take the fallback.
        if (shape && !shape->isNonMoving() && shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) {
            shape->calculateLocalInertia(mass_, inertia);
        } else {
            // Bullet reads a zero inertia as infinite resistance to turning, so the fallback must
            // be above zero: mass 2 gives 0.2 about each axis.
            inertia.setValue(0.1f * mass_, 0.1f * mass_, 0.1f * mass_);  // a body without solids
        }
        body.setCollisionFlags(flags);
        body.setMassProps(mass_, inertia);
        // A plain setActivationState cannot leave DISABLE_DEACTIVATION, so the state is forced. A
        // sleeping body is woken too, so that the new settings take effect.
        if (body.getActivationState() == DISABLE_DEACTIVATION ||
            body.getActivationState() == ISLAND_SLEEPING)
            body.forceActivationState(ACTIVE_TAG);
    }
    // setMassProps changes only the local inertia; the world-space tensor that AddTorque reads has
    // to be derived again.
    body.updateInertiaTensor();
    const PhysicsWorld* world = st.world;
    if (useGravity_ && !isKinematic_) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(world ? world->gravity() : Vector3(0.0f, -9.81f, 0.0f)));
    } else {
        // Without this flag Bullet's world would overwrite the zero gravity with its own when the
        // body is added.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    using C = RigidbodyConstraints;
    body.setLinearFactor(
        AxisFactors(constraints_, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    body.setAngularFactor(
        AxisFactors(constraints_, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
    body.setDamping(0.0f, 0.0f);  // drag is applied by the world, per step
    if (collisionDetection_ != CollisionDetectionMode::Discrete && shape) {
        // The thinnest side decides when a step counts as fast enough to sweep: 0.2 gives a
        // threshold of 0.1 and a swept radius of 0.08. The 0.01 floor matters because Bullet takes
        // a threshold of zero as off.
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 e = hi - lo;
        const float smallest = std::max(float(std::min({e.x(), e.y(), e.z()})), 0.01f);
        body.setCcdMotionThreshold(0.5f * smallest);
        body.setCcdSweptSphereRadius(0.4f * smallest);
    } else {
        body.setCcdMotionThreshold(0.0f);
        body.setCcdSweptSphereRadius(0.0f);
    }
}

// ---------------------------------------------------------------- state

Vector3 Rigidbody::velocity() const {
    if (!state_->body) return state_->pendingVelocity.value_or(Vec3::zero);
    return FromBt(state_->body->getLinearVelocity());
}

void Rigidbody::set_velocity(const Vector3& v) {
    NBA_REFUSE_IF(!IsFinite(v), "velocity must be finite.");
    if (!state_->body) {
        state_->pendingVelocity = v;
        return;
    }
    state_->body->setLinearVelocity(ToBt(v));
    // A zero velocity does not wake the body, so stopping one that already sleeps leaves it
    // asleep.
    if (!isKinematic_ && SqrMagnitude(v) > 0.0f) state_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    if (!state_->body) return state_->pendingAngularVelocity.value_or(Vec3::zero);
    return FromBt(state_->body->getAngularVelocity());
}

void Rigidbody::set_angularVelocity(const Vector3& w) {
    NBA_REFUSE_IF(!IsFinite(w), "angular velocity must be finite.");
    if (!state_->body) {
        state_->pendingAngularVelocity = w;
        return;
    }
    state_->body->setAngularVelocity(ToBt(w));
    if (!isKinematic_ && SqrMagnitude(w) > 0.0f) state_->body->activate(true);
}

Vector3 Rigidbody::position() const {
    if (!simulated()) return transform().position();
    const btTransform& t = state_->body->getWorldTransform();
    // Steps back from the centre of mass to the object's origin. With a local centre of (0, 1, 0)
    // and the body at (0, 5, 0), the result is (0, 4, 0) unrotated and (1, 5, 0) after a quarter
    // turn about Z.
    return FromBt(t.getOrigin() - t.getBasis() * ToBt(state_->centerOfMass));
}

Quaternion Rigidbody::rotation() const {
    if (!simulated()) return transform().rotation();
    return Normalize(FromBt(state_->body->getWorldTransform().getRotation()));
}

void Rigidbody::set_position(const Vector3& p) {
    NBA_REFUSE_IF(!IsFinite(p), "position must be finite.");
    // The transform is written first, since the body then takes its pose from it.
    transform().set_position(p);
    if (state_->world) state_->world->SyncBodyFromTransform(*this);
}

void Rigidbody::set_rotation(const Quaternion& q) {
    NBA_REFUSE_IF(!IsRotation(q), "rotation must be a finite, non-zero quaternion.");
    transform().set_rotation(Normalize(q));
    if (state_->world) state_->world->SyncBodyFromTransform(*this);
}

Vector3 Rigidbody::centerOfMass() const {
    return state_->centerOfMass;
}

void Rigidbody::set_centerOfMass(const Vector3& local) {
    NBA_REFUSE_IF(!IsFinite(local), "centre of mass must be finite.");
    // Kept apart from the centre in use, so that the choice outlasts a refresh of the body.
    // Without a world the centre in use is written directly, and centerOfMass() answers correctly
    // at once.
    customCenterOfMass_ = local;
    if (state_->world)
        state_->world->RefreshBody(*this);
    else
        state_->centerOfMass = local;
}

void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass_.reset();
    if (state_->world) state_->world->RefreshBody(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (!simulated()) return transform().TransformPoint(state_->centerOfMass);
    return FromBt(state_->body->getWorldTransform().getOrigin());
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!simulated()) return Vec3::zero;
    const btRigidBody& b = *state_->body;
    // Bullet wants the offset from the centre of mass in world axes and adds spin × offset: a spin
    // of 2 about Z, 3 along X, adds 6 along Y.
    return FromBt(b.getVelocityInLocalPoint(ToBt(worldPoint) - b.getWorldTransform().getOrigin()));
}

// ---------------------------------------------------------------- forces

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    NBA_REFUSE_IF(!IsFinite(force), "needs a finite force.");
    if (isKinematic_) return;
    if (!simulated()) {
        // The kind tells ApplyPending which method to call again: 0 this one, 1
        // AddForceAtPosition, 2 AddTorque.
        WaitForSimulation(0, force, Vec3::zero, mode);
        return;
    }
    btRigidBody& b = *state_->body;
    const btVector3 f = ToBt(force);
    // Bullet divides by mass, so the mass-free modes multiply by it first: an acceleration of 3 on
    // mass 4 becomes a force of 12. Forces add up until the step, while impulses change the
    // velocity at once.
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            b.applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b.applyCentralImpulse(f * mass_);
            break;
    }
    // Applying a force does not wake a Bullet body, and a sleeping one would not move.
    b.activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
    // Turned into world axes now, so a force that has to wait keeps this direction even if the
    // object turns meanwhile.
    AddForce(rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    NBA_REFUSE_IF(!IsFinite(force) || !IsFinite(position), "needs a finite force and position.");
    if (isKinematic_) return;
    if (!simulated()) {
        WaitForSimulation(1, force, position, mode);
        return;
    }
    btRigidBody& b = *state_->body;
    // The lever arm starts at the centre of mass; a force of 10 along Z, 2 along X from it, gives
    // a torque of -20 about Y.
    const btVector3 rel = ToBt(position) - b.getWorldTransform().getOrigin();
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            b.applyForce(f * mass_, rel);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            b.applyImpulse(f * mass_, rel);
            break;
    }
    b.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    NBA_REFUSE_IF(!IsFinite(torque), "needs a finite torque.");
    if (isKinematic_) return;
    if (!simulated()) {
        WaitForSimulation(2, torque, Vec3::zero, mode);
        return;
    }
    btRigidBody& b = *state_->body;
    const btVector3 t = ToBt(torque);
    // The mass-free modes scale by the inertia so that the torque acts as an angular
    // acceleration or a change of angular velocity.
    const btMatrix3x3 inertia = b.getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // With an inertia of 0.4 about the axis, an acceleration of 5 becomes a torque of 2,
            // which Bullet divides back to 5.
            b.applyTorque(inertia * t);
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b.applyTorqueImpulse(inertia * t);
            break;
    }
    b.activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode) {
    AddTorque(rotation() * localTorque, mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    NBA_REFUSE_IF(!std::isfinite(force) || !std::isfinite(radius) || radius < 0.0f ||
                      !IsFinite(position) || !std::isfinite(upwardsModifier),
                  "needs a finite force and position and "
                  "a radius of zero or more.");
    // Unlike a plain force, a blast does not wait for the simulation; it is dropped.
    if (!simulated() || isKinematic_) return;
    // Distance from the blast to the nearest point of the body's solid colliders.
    float distance = Distance(position, worldCenterOfMass());
    // The centre of mass is the starting value, so a body without solid colliders still has a
    // distance.
    for (const Collider* c : state_->colliders)
        if (!c->isTrigger())
            distance = std::min(distance, Distance(position, c->ClosestPoint(position)));
    if (radius > 0.0f && distance > radius) return;
    // Force 100 with radius 5 at distance 2 gives 60. A zero radius skips the division.
    const float strength = radius > 0.0f ? force * (1.0f - distance / radius) : force;
    // Lowering the blast point tilts the push upwards, while the falloff still uses the real
    // position. With the centre 2 along X from the blast, a modifier of 2 pushes at 45 degrees.
    const Vector3 blast = position - Vec3::up * upwardsModifier;
    Vector3 direction = Normalize(worldCenterOfMass() - blast);
    // A blast exactly at the centre of mass has no direction, so it pushes up.
    if (SqrMagnitude(direction) == 0.0f) direction = Vec3::up;
    AddForce(direction * strength, mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
    NBA_REFUSE_IF(!IsFinite(position), "needs a finite position.");
    if (!simulated()) {
        transform().set_position(position);
        return;
    }
    // Only the target is noted; a second call before the step replaces the first.
    state_->movePosition = position;
    state_->world->NoteMovePending(*this);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    NBA_REFUSE_IF(!IsRotation(rotation), "needs a valid rotation.");
    if (!simulated()) {
        transform().set_rotation(Normalize(rotation));
        return;
    }
    state_->moveRotation = Normalize(rotation);
    state_->world->NoteMovePending(*this);
}

void Rigidbody::WaitForSimulation(int kind, const Vector3& value, const Vector3& point,
                                  ForceMode mode) {
    // A template's creation hooks may push the body before it joins; a body that is switched
    // off takes nothing (and piles nothing up for later).
    if (isActiveAndEnabled()) state_->pendingForces.push_back({kind, value, point, int(mode)});
}

void Rigidbody::ApplyPending() {
    auto& st = *state_;
    if (!simulated()) return;
    // Velocities go first because they overwrite, while forces add: a waiting velocity of 3 and a
    // VelocityChange of 2 along it end at 5.
    if (st.pendingVelocity) set_velocity(*st.pendingVelocity);
    if (st.pendingAngularVelocity) set_angularVelocity(*st.pendingAngularVelocity);
    st.pendingVelocity.reset();
    st.pendingAngularVelocity.reset();
    // The list is emptied before the replay, since the Add methods can append to it. A kinematic
    // body drops its waiting forces here, as those methods return early.
    const auto forces = std::move(st.pendingForces);
    st.pendingForces.clear();
    for (const auto& f : forces) {
        const auto mode = ForceMode(f.mode);
        if (f.kind == 0)
            AddForce(f.value, mode);
        else if (f.kind == 1)
            AddForceAtPosition(f.value, f.point, mode);
        else
            AddTorque(f.value, mode);
    }
}

bool Rigidbody::IsSleeping() const {
    return simulated() && !isKinematic_ && !state_->body->isActive();
}

void Rigidbody::Sleep() {
    if (!simulated() || isKinematic_) return;
    // Cleared so that the body does not resume its old motion when it wakes.
    state_->body->setLinearVelocity(btVector3(0, 0, 0));
    state_->body->setAngularVelocity(btVector3(0, 0, 0));
    state_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (simulated() && !isKinematic_) state_->body->activate(true);
}

}  // namespace engine
