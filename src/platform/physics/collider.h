#pragma once
// Collider: the base of every collision shape on a scene object (box, sphere, capsule, mesh,
// character controller). Its object's layer and tag are the collider's layer and tag.
//
// A collider with a Rigidbody on its object or on a parent moves with that body (several such
// colliders form one compound body); one without is static: it stays where its transform puts
// it, and a script may still move it. Enabling and disabling the component, or activating its
// object, adds it to and removes it from the simulation.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/math/ray.h"
#include "platform/physics/bounds.h"
#include "platform/physics/collision.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

namespace detail {
struct ColliderState;
}

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // A trigger blocks nothing; it reports overlaps through OnTriggerEnter and OnTriggerExit.
    bool isTrigger() const { return isTrigger_; }
    void set_isTrigger(bool trigger);

    // Surface response: friction coefficient (default 0.6) and bounciness in [0, 1] (default 0).
    float friction() const { return friction_; }
    void set_friction(float friction);
    float bounciness() const { return bounciness_; }
    void set_bounciness(float bounciness);

    // The body this collider moves with: the nearest Rigidbody on this object or a parent, or
    // null for a static collider.
    Rigidbody* attachedRigidbody() const;

    // World-space axis-aligned bounds of the shape as its transform places it now.
    virtual Bounds bounds() const = 0;

    // The point of the collider nearest to `position`: `position` itself when it is inside.
    virtual Vector3 ClosestPoint(const Vector3& position) const = 0;

    // World-space surface triangles of the shape as its transform places it now, appended to
    // `vertices` and `indices` (three per triangle, indexing the appended vertices). The front
    // of a triangle (a, b, c), the side Cross(b - a, c - a) points to, faces out of the solid.
    // Used by the navigation-mesh bake.
    virtual void AppendWorldTriangles(std::vector<Vector3>& vertices,
                                      std::vector<int>& indices) const = 0;

    // True when the collider does not move under the simulation: it has no rigidbody or a
    // kinematic one. Never true for a character controller. Triggers are reported as they are;
    // callers that want solid geometry only also test isTrigger().
    virtual bool IsStaticGeometry() const;

    // Ray test against this collider alone (it must be enabled and on an active object).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;

protected:
    // The Bullet shape for the transform's absolute world scale, centred on the shape's own
    // origin; null (after logging why) when the size is degenerate.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
    // Where the shape's origin sits in the transform's local space, and how the shape is turned
    // in the world (the transform's rotation unless the shape keeps its own).
    virtual Vector3 shapeOrigin() const = 0;
    virtual Quaternion shapeRotation() const;
    // Subclasses call this after changing a size or centre.
    void ShapeChanged();
    // Whether a size or centre given to a setter is usable; logs the refusal when it is not.
    bool Usable(const Vector3& value, const char* what) const;
    bool Usable(float value, const char* what) const;

private:
    friend class PhysicsWorld;
    friend class CharacterController;

    std::unique_ptr<detail::ColliderState> state_;
    bool isTrigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
};

}  // namespace engine
