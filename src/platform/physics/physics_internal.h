#pragma once
// Private to the physics library: the Bullet objects behind the components, and conversions
// between the engine's maths and Bullet's. Game code never includes this header.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/assert.h"
#include "platform/math/math.h"

namespace engine {

class Collider;
class Joint;
class PhysicsWorld;
class Rigidbody;

namespace detail {

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(float(v.x()), float(v.y()), float(v.z()));
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quat(float(q.x()), float(q.y()), float(q.z()), float(q.w()));
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// Contact points farther apart than this, in metres, are not touching (Bullet keeps points a
// little beyond contact to stay stable). Trigger overlaps use the same reach.
inline constexpr btScalar kTouchSlop = 0.01f;

// A layer as its bit in the layer matrix and the broadphase groups (GameObject::set_layer refuses
// any layer outside 0..31).
inline uint32_t LayerBit(int layer) {
    NBA_ASSERT(layer >= 0 && layer <= 31);
    return 1u << layer;
}

// Hung on every Bullet collision object as its user pointer: who the object stands for.
struct ObjectTag {
    Collider* single = nullptr;                     // the one collider (null for a compound body)
    const std::vector<Collider*>* parts = nullptr;  // compound body: child index -> collider
    Rigidbody* body = nullptr;                      // the rigidbody the object moves with
    bool controller = false;                        // a character controller's capsule
    bool trigger = false;
    bool bodyObject = false;  // the rigidbody's own simulated object
    bool compound = false;    // the body's shape is a compound of its parts
    // A controller has a solid capsule that blocks bodies but reports nothing (silent), and a
    // shell grown by its skin that reports contacts and triggers, blocks nothing and is not
    // seen by queries (sensor).
    bool silent = false;
    bool sensor = false;

    // Something moves it: a rigidbody or a controller (static colliders may still be moved by
    // scripts, but nothing simulates them).
    bool moving() const { return body != nullptr || controller; }
    // The one collider the object stands for, or null for a compound of several.
    Collider* Only() const {
        if (single || !parts) return single;
        return !compound && parts->size() == 1 ? (*parts)[0] : nullptr;
    }
    Collider* ColliderAt(int childIndex) const {
        if (!compound) return Only();
        if (childIndex < 0 || childIndex >= int(parts->size())) return nullptr;
        return (*parts)[size_t(childIndex)];
    }
};

inline const ObjectTag* TagOf(const btCollisionObject* o) {
    return o ? static_cast<const ObjectTag*>(o->getUserPointer()) : nullptr;
}

// The collider a Bullet callback is talking about: the shape's own collider when the shape is a
// collider's (compound children report their child shape), else the object's.
Collider* ColliderOf(const btCollisionObject* object, const btCollisionShape* shape,
                     int childIndex);

struct ColliderState {
    PhysicsWorld* world = nullptr;            // set while the collider takes part in the simulation
    std::unique_ptr<btCollisionShape> shape;  // null while the size is degenerate
    Vector3 shapeScale{0.0f};
    // Static, trigger, mesh and controller colliders are objects of their own; solid colliders
    // of a rigidbody are children of the body's shape instead.
    std::unique_ptr<btCollisionObject> object;
    ObjectTag tag;
    std::unique_ptr<btCollisionObject> sensor;  // a controller's shell
    ObjectTag sensorTag;
    Rigidbody* body = nullptr;                           // attached rigidbody while registered
    bool partOfBody = false;                             // a child of the body's simulated shape
    btTransform localPose = btTransform::getIdentity();  // relative to the body's frame
    uint64_t seenStamp = 0;
    bool woken = false;  // a static object awake for the next step only
};

struct RigidbodyState {
    PhysicsWorld* world = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder;  // for a body without solid colliders
    std::vector<Collider*> colliders;  // every registered collider attached to this body
    std::vector<Collider*> parts;      // the solid ones, in compound child order
    ObjectTag tag;
    Vector3 centerOfMass{0.0f};  // in the body's local (unscaled) frame
    bool inWorld = false;
    uint64_t seenStamp = 0;
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
    bool movePending = false;  // on the world's list of bodies to sync for a move
    Vector3 preStepVelocity{0.0f};
    // Poses at the last two steps, for interpolation.
    Vector3 previousPosition{0.0f}, currentPosition{0.0f};
    Quaternion previousRotation, currentRotation;
    bool smoothing = false;  // the transform shows an interpolated pose
    // What scripts asked of the body before it joined the simulation (a template's creation
    // hooks may run before the body's own), applied when it joins.
    struct PendingForce {
        int kind;  // 0 force, 1 force at a point, 2 torque
        Vector3 value, point;
        int mode;
    };
    std::optional<Vector3> pendingVelocity, pendingAngularVelocity;
    std::vector<PendingForce> pendingForces;
    // Joints whose constraint holds this body now (as either side).
    std::vector<Joint*> joints;
};

struct JointState {
    PhysicsWorld* world = nullptr;  // set while the joint is enabled
    std::unique_ptr<btTypedConstraint> constraint;
    Rigidbody* own = nullptr;    // the bodies the live constraint holds
    Rigidbody* other = nullptr;  // null: the world
    bool pending = false;        // waiting on the world's list to be made
    // The rest pose: the joint frame in each object's unscaled local frame (the world's when
    // there is no connected body), taken when the joint is enabled.
    bool restKnown = false;
    btTransform ownLocal = btTransform::getIdentity();
    btTransform otherLocal = btTransform::getIdentity();
};

}  // namespace detail
}  // namespace engine
