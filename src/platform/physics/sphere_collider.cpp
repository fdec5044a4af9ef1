/*
 * Places a local sphere in the world through the transform, and derives its bounds, closest point,
 * surface triangles and Bullet shape from that. The setters report changes through ShapeChanged,
 * while the world-space queries read the transform afresh on each call.
 */
#include "platform/physics/sphere_collider.h"

#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/shape_geometry.h"

namespace engine {

void SphereCollider::set_center(const Vector3& center) {
    if (!Usable(center, "center")) return;
    center_ = center;
    ShapeChanged();
}

void SphereCollider::set_radius(float radius) {
    if (!Usable(radius, "radius")) return;
    radius_ = radius;
    ShapeChanged();
}

Vector3 SphereCollider::worldCenter() const {
    return transform().TransformPoint(center_);
}
float SphereCollider::worldRadius() const {
    // The largest scale component wins, whatever its sign: radius 0.5 under scale (1, -3, 2) gives
    // 1.5.
    return std::fabs(radius_) * shape_geometry::MaxAbs(transform().lossyScale());
}

Bounds SphereCollider::bounds() const {
    return Bounds(worldCenter(), Vector3(2.0f * worldRadius()));
}

Vector3 SphereCollider::ClosestPoint(const Vector3& position) const {
    const Vector3 c = worldCenter();
    const float r = worldRadius();
    const Vector3 d = position - c;
    const float len = Magnitude(d);
    // A point inside is its own closest point. This also catches the centre itself, where the
    // division below would be by zero.
    if (len <= r) return position;
    return c + d * (r / len);
}

void SphereCollider::AppendWorldTriangles(std::vector<Vector3>& vertices,
                                          std::vector<int>& indices) const {
    const Vector3 c = worldCenter();
    shape_geometry::AppendCapsule(c, c, worldRadius(), vertices, indices);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    const float r = radius_ * shape_geometry::MaxAbs(scale);
    // A zero scale, for instance, gives no usable sphere, so the caller gets null instead of a
    // shape.
    NBA_REFUSE_IF_RETURN(!shape_geometry::Positive(r), nullptr,
                         "radius {} times scale must be positive; the "
                         "collider is left out of the simulation.",
                         radius_);
    return std::make_unique<btSphereShape>(r);
}

}  // namespace engine
