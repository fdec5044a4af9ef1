/*
 * Holds the settings shared by all joints and asks the PhysicsWorld to make the constraint again
 * when one changes. Setters that alter what the rest pose is measured from go through
 * ForgetRestPose; the others use Changed, which keeps it. Outside a world both skip the rejoin.
 */
#include "platform/physics/joint.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {

Joint::Joint() : state_(std::make_unique<detail::JointState>()) {}

Joint::~Joint() = default;

Rigidbody* Joint::connectedBody() const {
    return connected_.get();
}

// There is no test for an unchanged body, so setting the same one again also drops the rest pose.
void Joint::set_connectedBody(Rigidbody* body) {
    connected_ = body ? Ref<Rigidbody>(body) : Ref<Rigidbody>();
    connectedSet_ = body != nullptr;
    ForgetRestPose();
}

void Joint::set_anchor(const Vector3& localPoint) {
    NBA_REFUSE_IF(!IsFinite(localPoint), "the anchor must be finite.");
    anchor_ = localPoint;
    ForgetRestPose();
}

void Joint::set_axis(const Vector3& localAxis) {
    const Vector3 axis = Normalize(localAxis);
    // A zero vector is caught by its normalized length being zero; (0, 0, 5) is stored as (0, 0,
    // 1).
    NBA_REFUSE_IF(!IsFinite(localAxis) || SqrMagnitude(axis) == 0.0f,
                  "the axis must be a finite direction; keeping the old one.");
    axis_ = axis;
    ForgetRestPose();
}

void Joint::set_enableCollision(bool enable) {
    if (enable == enableCollision_) return;
    enableCollision_ = enable;
    Changed();
}

bool Joint::joined() const {
    return state_->constraint != nullptr;
}

Vector3 Joint::worldAnchor() const {
    return transform().TransformPoint(anchor_);
}

Vector3 Joint::connectedWorldAnchor() const {
    const auto& js = *state_;
    // Until a rest pose is known both sides report the same point, so the joint reads as not
    // pulled apart.
    if (!js.restKnown) return worldAnchor();
    const Vector3 local = detail::FromBt(js.otherLocal.getOrigin());
    // The local point is unscaled, so only position and rotation apply: a body at (2, 0, 0),
    // unrotated, with local (0, 1, 0) gives (2, 1, 0).
    if (const Rigidbody* other = connected_.get())
        return other->transform().position() + other->transform().rotation() * local;
    return local;
}

void Joint::OnEnable() {
    gameObject().world().GetSubsystem<PhysicsWorld>().AddJoint(*this);
}

void Joint::OnDisable() {
    if (state_->world) state_->world->RemoveJoint(*this);
}

void Joint::Changed() {
    if (state_->world) state_->world->RejoinJoint(*this, false);
}

void Joint::ForgetRestPose() {
    state_->restKnown = false;
    if (state_->world) state_->world->RejoinJoint(*this, true);
}

}  // namespace engine
