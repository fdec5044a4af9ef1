/*
 * Keeps a body's settings in plain fields and mirrors them into a Bullet rigid body held in
 * state_. Enabling the component hands it to the PhysicsWorld. From then on, the setters check
 * their input, store it, and push it through ApplyProperties or ask the world for a refresh.
 * Queries and forces go to the Bullet body while simulated() holds. Otherwise they fall back to
 * the transform, or wait in state_ until ApplyPending replays them. Input that fails a check is
 * logged and changes nothing.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

namespace {

// Turns three freeze flags into per-axis multipliers, 0 for frozen and 1 for free. With only the y
// flag set the result is (1, 0, 1).
btVector3 AxisFactors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                      RigidbodyConstraints z) {
    return btVector3(HasAny(c, x) ? 0.0f : 1.0f, HasAny(c, y) ? 0.0f : 1.0f,
                     HasAny(c, z) ? 0.0f : 1.0f);
}

}  // namespace

// The state is allocated here and not replaced below, so the methods use state_ without a null
// check; only the world and body inside it may be null.
Rigidbody::Rigidbody() : state_(std::make_unique<detail::RigidbodyState>()) {
    set_kind(Kind::Rigidbody);
}
// Defined here because the header only forward-declares RigidbodyState, and unique_ptr needs the
// complete type to delete it.
Rigidbody::~Rigidbody() = default;

// Having a world is not enough: the body must also be in it. Methods dereference state_->body
// straight after this test, so inWorld may be true only while a body exists.
bool Rigidbody::simulated() const {
    return state_->world != nullptr && state_->inWorld;
}

void Rigidbody::OnEnable() {
    gameObject().world().GetSubsystem<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    // A component that has no world has nothing to leave.
    if (state_->world) state_->world->RemoveBody(*this);
}

// ---------------------------------------------------------------- properties

void Rigidbody::set_mass(float mass) {
    // Zero has to be refused because Bullet reads a mass of zero as a static body, which forces
    // could no longer move.
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Debug::LogErrorf("Rigidbody on '{}': mass must be positive and finite, got {}; keeping {}.",
                         name(), mass, mass_);
        return;
    }
    mass_ = mass;
    ApplyProperties();
}

void Rigidbody::set_drag(float drag) {
    if (!std::isfinite(drag) || drag < 0.0f) {
        Debug::LogErrorf("Rigidbody on '{}': drag must be zero or more, got {}.", name(), drag);
        return;
    }
    // Storing the value is enough, since ApplyProperties keeps Bullet's own damping at zero
    // whatever the drag is.
    drag_ = drag;
}

void Rigidbody::set_angularDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0.0f) {
        Debug::LogErrorf("Rigidbody on '{}': angular drag must be zero or more, got {}.", name(),
                         drag);
        return;
    }
    angularDrag_ = drag;
}

void Rigidbody::set_maxAngularVelocity(float radiansPerSecond) {
    // Tests for NaN rather than for a finite value, because infinity is the default and means no
    // limit.
    if (std::isnan(radiansPerSecond) || radiansPerSecond < 0.0f) {
        Debug::LogErrorf("Rigidbody on '{}': the largest spin must be zero or more, got {}.",
                         name(), radiansPerSecond);
        return;
    }
    maxAngularVelocity_ = radiansPerSecond;
}

void Rigidbody::set_useGravity(bool use) {
    // Setting the same value again returns early, so it does not wake a sleeping body.
    if (use == useGravity_) return;
    useGravity_ = use;
    ApplyProperties();
    // A sleeping body would hang in place after gravity comes on. Waking it also restarts Bullet's
    // sleep timer.
    WakeUp();
}

void Rigidbody::set_isKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    // Goes through the world instead of calling ApplyProperties directly. Without a world only the
    // field changes.
    if (state_->world) state_->world->RefreshBody(*this);
}

void Rigidbody::set_constraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    ApplyProperties();
    // Motion along a frozen axis stops at once.
    if (btRigidBody* b = state_->body.get()) {
        // ApplyProperties has just set the new factors, so it must run first. The product is taken
        // per axis: a velocity of (3, 2, 1) with y frozen becomes (3, 0, 1).
        b->setLinearVelocity(b->getLinearVelocity() * b->getLinearFactor());
        b->setAngularVelocity(b->getAngularVelocity() * b->getAngularFactor());
    }
}

// Works on all three rotation axes together: passing false also clears an axis that was frozen on
// its own through set_constraints. The position flags stay as they are.
void Rigidbody::set_freezeRotation(bool freeze) {
    set_constraints(freeze ? (constraints_ | RigidbodyConstraints::FreezeRotation)
                           : (constraints_ & ~RigidbodyConstraints::FreezeRotation));
}

void Rigidbody::set_interpolation(RigidbodyInterpolation mode) {
    interpolation_ = mode;
    // While smoothing, the transform may show a pose other than the simulated one. Turning it off
    // puts the transform back on the current physics pose, and the new change stamp is noted as
    // seen so that this write does not count as a script moving the object.
    if (mode == RigidbodyInterpolation::None && state_->smoothing) {
        state_->smoothing = false;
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
    // Both type bits are cleared first so that a switch between kinematic and dynamic leaves no
    // stale bit behind.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (isKinematic_) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(flags);  // setMassProps marked it static; a kinematic body is not
        // A kinematic body must not fall asleep, since it can be moved at any step without a force
        // that would wake it.
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        // Shapes that Bullet treats as non-moving, and the empty shape, give no usable inertia.
        // Bullet takes zero inertia as infinite, which would stop the body from turning, so the
        // fallback uses a tenth of the mass per axis: a mass of 5 gives 0.5.
        if (shape && !shape->isNonMoving() && shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) {
            shape->calculateLocalInertia(mass_, inertia);
        } else {
            inertia.setValue(0.1f * mass_, 0.1f * mass_, 0.1f * mass_);  // a body without solids
        }
        body.setCollisionFlags(flags);
        body.setMassProps(mass_, inertia);
        // Bullet's setActivationState refuses to leave DISABLE_DEACTIVATION, so the state left
        // over from being kinematic has to be forced. As a side effect, a property change that
        // comes through here wakes a sleeping dynamic body.
        if (body.getActivationState() == DISABLE_DEACTIVATION ||
            body.getActivationState() == ISLAND_SLEEPING)
            body.forceActivationState(ACTIVE_TAG);
    }
    // Recomputes the world-space inverse inertia from the new mass properties; AddTorque reads it.
    body.updateInertiaTensor();
    const PhysicsWorld* world = st.world;
    // Must follow setMassProps, because Bullet turns the acceleration into a force with the mass
    // the body has at that moment. A body without a world gets standard gravity along -y.
    if (useGravity_ && !isKinematic_) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(world ? world->gravity() : Vector3(0.0f, -9.81f, 0.0f)));
    } else {
        // The flag stops Bullet's world from writing its own gravity into the body when it is
        // added, which would undo the zero set below.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    using C = RigidbodyConstraints;
    body.setLinearFactor(
        AxisFactors(constraints_, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    body.setAngularFactor(
        AxisFactors(constraints_, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
    body.setDamping(0.0f, 0.0f);  // drag is applied by the world, per step
    // The three modes other than Discrete are treated alike. Sizes come from the thinnest side of
    // the shape's bounds: for 2 by 0.4 by 1 the sweep starts once a step moves the body more than
    // 0.2, with a sphere of radius 0.16. The floor of 0.01 keeps the threshold above zero, which
    // would switch the sweep off.
    if (collisionDetection_ != CollisionDetectionMode::Discrete && shape) {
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
    // Before a body exists, the getter reads back the value waiting in pendingVelocity, or zero if
    // none was set.
    if (!state_->body) return state_->pendingVelocity.value_or(Vec3::zero);
    return FromBt(state_->body->getLinearVelocity());
}

void Rigidbody::set_velocity(const Vector3& v) {
    if (!IsFinite(v)) {
        Debug::LogErrorf("Rigidbody on '{}': velocity must be finite.", name());
        return;
    }
    if (!state_->body) {
        state_->pendingVelocity = v;
        return;
    }
    state_->body->setLinearVelocity(ToBt(v));
    // Only a non-zero velocity wakes the body, so setting zero on a sleeping body leaves it
    // asleep.
    if (!isKinematic_ && SqrMagnitude(v) > 0.0f) state_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    if (!state_->body) return state_->pendingAngularVelocity.value_or(Vec3::zero);
    return FromBt(state_->body->getAngularVelocity());
}

void Rigidbody::set_angularVelocity(const Vector3& w) {
    if (!IsFinite(w)) {
        Debug::LogErrorf("Rigidbody on '{}': angular velocity must be finite.", name());
        return;
    }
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
    // Bullet places a body's origin at its centre of mass, so the rotated offset is taken off to
    // get the object's origin. Unrotated, with the body at (0, 2, 0) and a centre of (0, 0.5, 0),
    // the result is (0, 1.5, 0).
    return FromBt(t.getOrigin() - t.getBasis() * ToBt(state_->centerOfMass));
}

Quaternion Rigidbody::rotation() const {
    if (!simulated()) return transform().rotation();
    return Normalize(FromBt(state_->body->getWorldTransform().getRotation()));
}

void Rigidbody::set_position(const Vector3& p) {
    if (!IsFinite(p)) {
        Debug::LogErrorf("Rigidbody on '{}': position must be finite.", name());
        return;
    }
    // The transform is written first because the world then copies the pose from it into the body.
    transform().set_position(p);
    if (state_->world) state_->world->SyncBodyFromTransform(*this);
}

void Rigidbody::set_rotation(const Quaternion& q) {
    if (!IsRotation(q)) {
        Debug::LogErrorf("Rigidbody on '{}': rotation must be a finite, non-zero quaternion.",
                         name());
        return;
    }
    transform().set_rotation(Normalize(q));
    if (state_->world) state_->world->SyncBodyFromTransform(*this);
}

Vector3 Rigidbody::centerOfMass() const {
    return state_->centerOfMass;
}

void Rigidbody::set_centerOfMass(const Vector3& local) {
    if (!IsFinite(local)) {
        Debug::LogErrorf("Rigidbody on '{}': centre of mass must be finite.", name());
        return;
    }
    // The custom value is kept apart from state_->centerOfMass, which holds the centre in use.
    // With a world the refresh brings the two together; without one it is written directly, so
    // centerOfMass() reads it back at once.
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
    // Adds spin cross offset to the linear velocity. Moving at (1, 0, 0) and spinning at (0, 2,
    // 0), a point offset by (0, 0, 1) from the centre of mass moves at (3, 0, 0).
    return FromBt(b.getVelocityInLocalPoint(ToBt(worldPoint) - b.getWorldTransform().getOrigin()));
}

// ---------------------------------------------------------------- forces

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!IsFinite(force)) {
        Debug::LogErrorf("Rigidbody on '{}': AddForce needs a finite force.", name());
        return;
    }
    // Tested before simulated() so that a kinematic body does not queue forces either.
    if (isKinematic_) return;
    if (!simulated()) {
        WaitForSimulation(0, force, Vec3::zero, mode);
        return;
    }
    btRigidBody& b = *state_->body;
    const btVector3 f = ToBt(force);
    // Bullet gathers forces until the step but applies impulses to the velocity at once. It also
    // divides by the mass, so the mass-free modes multiply by it first: an acceleration of 2 on a
    // mass of 4 is passed as a force of 8.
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
    // Bullet does not integrate a sleeping body, so without this the force would have no effect.
    b.activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
    // Turned into world space at the time of the call, so a force that has to wait keeps this
    // direction even if the object turns before it joins.
    AddForce(rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!IsFinite(force) || !IsFinite(position)) {
        Debug::LogErrorf("Rigidbody on '{}': AddForceAtPosition needs a finite force and position.",
                         name());
        return;
    }
    if (isKinematic_) return;
    if (!simulated()) {
        WaitForSimulation(1, force, position, mode);
        return;
    }
    btRigidBody& b = *state_->body;
    // Bullet expects the offset from the centre of mass along world axes; a force off the centre
    // also adds spin.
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
    if (!IsFinite(torque)) {
        Debug::LogErrorf("Rigidbody on '{}': AddTorque needs a finite torque.", name());
        return;
    }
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
    // With a moment of 0.5 about an axis, an Acceleration of 4 is passed as a torque of 2, which
    // Bullet divides back to 4.
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(t);
            break;
        case ForceMode::Acceleration:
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
    if (!std::isfinite(force) || !std::isfinite(radius) || radius < 0.0f || !IsFinite(position) ||
        !std::isfinite(upwardsModifier)) {
        Debug::LogErrorf(
            "Rigidbody on '{}': AddExplosionForce needs a finite force and position and "
            "a radius of zero or more.",
            name());
        return;
    }
    // Unlike the other forces, a blast is not queued for a body that is outside the simulation.
    if (!simulated() || isKinematic_) return;
    // Distance from the blast to the nearest point of the body's solid colliders.
    float distance = Distance(position, worldCenterOfMass());
    // Triggers are skipped. A body without solid colliders is measured at its centre of mass, the
    // starting value.
    for (const Collider* c : state_->colliders)
        if (!c->isTrigger())
            distance = std::min(distance, Distance(position, c->ClosestPoint(position)));
    if (radius > 0.0f && distance > radius) return;
    // Falls off linearly: a force of 100 with radius 5 at distance 2 gives 60. Radius zero skips
    // the division and keeps the full force.
    const float strength = radius > 0.0f ? force * (1.0f - distance / radius) : force;
    // Lowering the blast point tilts the push upwards. A blast at the origin with a modifier of 4
    // against a centre at (3, 0, 0) pushes along (0.6, 0.8, 0).
    const Vector3 blast = position - Vec3::up * upwardsModifier;
    Vector3 direction = Normalize(worldCenterOfMass() - blast);
    // A centre of mass exactly on the lowered blast point has no direction away from it, so the
    // push goes straight up.
    if (SqrMagnitude(direction) == 0.0f) direction = Vec3::up;
    AddForce(direction * strength, mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!IsFinite(position)) {
        Debug::LogErrorf("Rigidbody on '{}': MovePosition needs a finite position.", name());
        return;
    }
    if (!simulated()) {
        transform().set_position(position);
        return;
    }
    // Only the target is stored, and the world is told that a move is waiting. A second call
    // before it is used replaces the first. Position and rotation have separate slots, so both can
    // wait together.
    state_->movePosition = position;
    state_->world->NoteMovePending(*this);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!IsRotation(rotation)) {
        Debug::LogErrorf("Rigidbody on '{}': MoveRotation needs a valid rotation.", name());
        return;
    }
    if (!simulated()) {
        transform().set_rotation(Normalize(rotation));
        return;
    }
    state_->moveRotation = Normalize(rotation);
    state_->world->NoteMovePending(*this);
}

// Stores a call for ApplyPending. The kind must match its branches: 0 is a force at the centre, 1
// a force at a point, 2 a torque.
void Rigidbody::WaitForSimulation(int kind, const Vector3& value, const Vector3& point,
                                  ForceMode mode) {
    // A template's creation hooks may push the body before it joins; a body that is switched
    // off takes nothing (and piles nothing up for later).
    if (isActiveAndEnabled()) state_->pendingForces.push_back({kind, value, point, int(mode)});
}

// Replays what was set before the body joined. Velocities go first, because setting them
// afterwards would overwrite the queued impulses: a velocity of 2 followed by an impulse of 3 on a
// mass of 1 ends at 5.
void Rigidbody::ApplyPending() {
    auto& st = *state_;
    if (!simulated()) return;
    if (st.pendingVelocity) set_velocity(*st.pendingVelocity);
    if (st.pendingAngularVelocity) set_angularVelocity(*st.pendingAngularVelocity);
    st.pendingVelocity.reset();
    st.pendingAngularVelocity.reset();
    // The list is taken out before the replay, so each entry runs once. As simulated() is true
    // here, the calls below reach Bullet and do not queue themselves again.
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
    // The velocities are cleared so that the body does not resume its old motion when something
    // wakes it.
    state_->body->setLinearVelocity(btVector3(0, 0, 0));
    state_->body->setAngularVelocity(btVector3(0, 0, 0));
    state_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (simulated() && !isKinematic_) state_->body->activate(true);
}

}  // namespace engine
