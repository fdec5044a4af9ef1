// The joints of a PhysicsWorld: their constraints are made when both bodies are in the
// simulation and taken down before either body leaves or is rebuilt, so Bullet never holds a
// constraint on a body that is gone or whose centre of mass moved.
#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/core/transform.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

namespace engine {

using detail::ToBt;

namespace {

btTransform PoseOf(const Transform& t) {
    return ToBt(t.position(), t.rotation());
}

// Bullet holds a body about its centre of mass.
btTransform CentreOfMassFrame(const detail::RigidbodyState& st, const btTransform& objectLocal) {
    // Only the origin shifts, the axes stay: with the centre of mass at (0, 1, 0), a frame at (0,
    // 3, 0) on the object lies at (0, 2, 0) on the body.
    return btTransform(btQuaternion::getIdentity(), ToBt(-st.centerOfMass)) * objectLocal;
}

bool Simulated(const Rigidbody& rb, const PhysicsWorld& world, const detail::RigidbodyState& st) {
    return st.world == &world && st.inWorld && st.body && rb.isActiveAndEnabled();
}

}  // namespace

int PhysicsWorld::liveConstraintCount() const {
    return impl_->world.getNumConstraints();
}

// The constraint is not made here: the joint waits on the pending list until MakePendingJoints
// finds its bodies ready. A joint added again after RemoveJoint keeps the rest pose it captured
// before.
void PhysicsWorld::AddJoint(Joint& j) {
    auto& js = *j.state_;
    if (js.world) return;
    js.world = this;
    joints_.push_back(&j);
    if (!js.restKnown) CaptureRestPose(j);
    js.pending = true;
    pendingJoints_.push_back(&j);
}

void PhysicsWorld::RemoveJoint(Joint& j) {
    auto& js = *j.state_;
    if (js.world != this) return;
    TakeDownJoint(j, false);
    std::erase(joints_, &j);
    // The take-down above does not requeue, but the joint may already have been waiting, and its
    // pointer must not stay on the list.
    if (js.pending) std::erase(pendingJoints_, &j);
    js.pending = false;
    js.world = nullptr;
}

void PhysicsWorld::RejoinJoint(Joint& j, bool newRestPose) {
    auto& js = *j.state_;
    if (js.world != this) return;
    TakeDownJoint(j, true);
    if (newRestPose) CaptureRestPose(j);
}

void PhysicsWorld::CaptureRestPose(Joint& j) {
    auto& js = *j.state_;
    const Transform& own = j.transform();
    const Vector3 axis = j.axis();
    // The frame's x axis lies along the joint axis. Only position and rotation are undone on the
    // anchor, so any scale TransformPoint applied stays in the offset.
    const btTransform local(
        ToBt(FromToRotation(Vector3(1.0f, 0.0f, 0.0f), axis)),
        ToBt(Inverse(own.rotation()) * (own.TransformPoint(j.anchor()) - own.position())));
    const btTransform world = PoseOf(own) * local;
    js.ownLocal = local;
    const Rigidbody* other = j.connected_.get();
    // Without a connected body the frame stays in world space, which suits the fixed body that
    // MakeJoint then uses.
    js.otherLocal = other ? PoseOf(other->transform()).inverse() * world : world;
    js.restKnown = true;
}

void PhysicsWorld::TakeDownJoint(Joint& j, bool requeue) {
    auto& js = *j.state_;
    if (js.constraint) {
        // The world holds a raw pointer, so the constraint has to leave it before the reset below
        // destroys it.
        impl_->world.removeConstraint(js.constraint.get());
        for (Rigidbody* rb : {js.own, js.other})
            if (rb) std::erase(rb->state_->joints, &j);
        js.constraint.reset();
        js.own = js.other = nullptr;
    }
    if (requeue && !js.pending) {
        js.pending = true;
        pendingJoints_.push_back(&j);
    }
}

void PhysicsWorld::TakeDownJointsOf(Rigidbody& rb) {
    // The loop ends because TakeDownJoint erases the joint from this same list; an iterator kept
    // across that call would be invalidated.
    auto& joints = rb.state_->joints;
    while (!joints.empty()) TakeDownJoint(*joints.back(), true);
}

void PhysicsWorld::MakePendingJoints() {
    if (pendingJoints_.empty()) return;
    // Joints whose bodies are not (or no longer) there wait on the list.
    std::erase_if(pendingJoints_, [this](Joint* j) {
        // True means the joint is done with, not that it holds: a refused joint leaves the list
        // too, and RejoinJoint can queue it again.
        if (!MakeJoint(*j)) return false;
        j->state_->pending = false;
        return true;
    });
}

bool PhysicsWorld::MakeJoint(Joint& j) {
    auto& js = *j.state_;
    Rigidbody* own = j.GetComponent<Rigidbody>();
    if (!own) {
        Refuse(j, "MakeJoint", "no Rigidbody on its object; it holds nothing.");
        return true;  // off the list: nothing will come of it
    }
    Rigidbody* other = j.connected_.get();
    if (other == own) {
        Refuse(j, "MakeJoint", "connected to its own body; it holds nothing.");
        return true;
    }
    if (j.connectedSet_ && !other) return false;  // the connected body is gone
    auto& ownState = *own->state_;
    if (!Simulated(*own, *this, ownState)) return false;
    if (other && !Simulated(*other, *this, *other->state_)) return false;

    // The centre of mass is taken out here and not in the stored rest pose, so a body rebuilt with
    // another centre needs no new capture.
    const btTransform ownFrame = CentreOfMassFrame(ownState, js.ownLocal);
    btRigidBody& otherBody = other ? *other->state_->body : btTypedConstraint::getFixedBody();
    const btTransform otherFrame =
        other ? CentreOfMassFrame(*other->state_, js.otherLocal) : js.otherLocal;
    js.constraint = j.MakeConstraint(*ownState.body, ownFrame, otherBody, otherFrame);
    if (!js.constraint) return true;
    // Bullet's flag turns collisions between the two bodies off, hence the negation.
    impl_->world.addConstraint(js.constraint.get(), !j.enableCollision());
    js.own = own;
    js.other = other;
    ownState.joints.push_back(&j);
    if (other) other->state_->joints.push_back(&j);
    ownState.body->activate(true);
    if (other) other->state_->body->activate(true);
    return true;
}

}  // namespace engine
