#pragma once
// Joint: holds the rigidbody on its object to another body (or, without one, to the point of
// the world where it stood) at an anchor, as a Bullet constraint. The joint's frame sits at
// `anchor` with its first axis along `axis`; the relative pose of the two bodies at the moment
// the joint is enabled is its rest pose, and the limits of the derived joints are measured from
// it. The constraint lives while both bodies are in the simulation: a body that is rebuilt
// (a collider added, the kinematic flag changed) or leaves takes the constraint down, and it is
// made again, with the same rest pose, at the next physics step after both are back. By
// default the two joined bodies do not collide with each other.
#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct JointState;
}

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    // The body held; null joins the own body to the world.
    Rigidbody* connectedBody() const;
    void set_connectedBody(Rigidbody* body);
    // In the own object's local space.
    Vector3 anchor() const { return anchor_; }
    void set_anchor(const Vector3& localPoint);
    // The joint's main axis, in the own object's local space (normalized; zero is refused).
    Vector3 axis() const { return axis_; }
    void set_axis(const Vector3& localAxis);
    bool enableCollision() const { return enableCollision_; }
    void set_enableCollision(bool enable);

    // Whether the constraint is in the simulation now.
    bool joined() const;
    // The anchor in world space as each side sees it (they differ by how far the joint is
    // pulled apart); the own body's transform and the connected one's (or the world's).
    Vector3 worldAnchor() const;
    Vector3 connectedWorldAnchor() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Frames are in each Bullet body's own frame (about its centre of mass); the first axis of
    // each frame is the joint's axis.
    virtual std::unique_ptr<btTypedConstraint> MakeConstraint(
        btRigidBody& own, const btTransform& ownFrame, btRigidBody& other,
        const btTransform& otherFrame) const = 0;
    // A limit changed: the live constraint is made again.
    void Changed();

private:
    friend class PhysicsWorld;
    void ForgetRestPose();

    std::unique_ptr<detail::JointState> state_;
    Ref<Rigidbody> connected_;
    bool connectedSet_ = false;
    Vector3 anchor_{0.0f};
    Vector3 axis_{1.0f, 0.0f, 0.0f};
    bool enableCollision_ = false;
};

}  // namespace engine
