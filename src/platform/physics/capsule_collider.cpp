/*
 * Turns a radius, an end-to-end height and a local axis into a world capsule. Bounds, closest
 * point and triangles all start from WorldSegment, which reads the transform, while CreateShape
 * works from the scale it is given. Both paths size the capsule through ScaledDimensions, so the
 * same scaling rule holds for queries and simulation.
 */
#include "platform/physics/capsule_collider.h"

#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/shape_geometry.h"

namespace engine {

namespace {

// Radius and end-to-end height of the capsule under an absolute scale.
void ScaledDimensions(float radius, float height, int axis, const Vector3& scale, float& r,
                      float& h) {
    const Vector3 s = glm::abs(scale);
    // A capsule stays round, so the larger of the two cross-axis scales wins. Along y, radius 0.5
    // and height 2 under scale (2, 3, 1) become 1 and 6.
    r = radius * shape_geometry::MaxAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    h = height * s[axis];
}

}  // namespace

void CapsuleCollider::set_center(const Vector3& center) {
    if (!Usable(center, "center")) return;
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::set_radius(float radius) {
    if (!Usable(radius, "radius")) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::set_height(float height) {
    if (!Usable(height, "height")) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::set_direction(int axis) {
    // direction_ indexes vector components, so it must stay within 0 to 2.
    NBA_REFUSE_IF(axis < 0 || axis > 2, "direction must be 0 (x), 1 (y) or 2 (z), got {}.", axis);
    direction_ = axis;
    ShapeChanged();
}

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& radius) const {
    float h = 0.0f;
    ScaledDimensions(std::fabs(radius_), std::fabs(height_), direction_, transform().lossyScale(),
                     radius, h);
    Vector3 axis(0.0f);
    axis[direction_] = 1.0f;
    axis = transform().rotation() * axis;
    // Half the distance between cap centres; a height below the diameter gives 0, and the capsule
    // becomes a sphere.
    const float half = std::max(0.0f, 0.5f * h - radius);
    const Vector3 c = transform().TransformPoint(center_);
    a = c - axis * half;
    b = c + axis * half;
}

Bounds CapsuleCollider::bounds() const {
    Vector3 a, b;
    float r = 0.0f;
    WorldSegment(a, b, r);
    Bounds out;
    out.SetMinMax(glm::min(a, b) - Vector3(r), glm::max(a, b) + Vector3(r));
    return out;
}

Vector3 CapsuleCollider::ClosestPoint(const Vector3& position) const {
    Vector3 a, b;
    float r = 0.0f;
    WorldSegment(a, b, r);
    const Vector3 q = shape_geometry::ClosestPointOnSegment(position, a, b);
    const Vector3 d = position - q;
    const float len = Magnitude(d);
    // Inside or on the surface the point is its own answer; this also keeps a zero length out of
    // the division below.
    if (len <= r) return position;
    return q + d * (r / len);
}

void CapsuleCollider::AppendWorldTriangles(std::vector<Vector3>& vertices,
                                           std::vector<int>& indices) const {
    Vector3 a, b;
    float r = 0.0f;
    WorldSegment(a, b, r);
    shape_geometry::AppendCapsule(a, b, r, vertices, indices);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    float r = 0.0f, h = 0.0f;
    // Signs are kept here, unlike in WorldSegment, so the check below refuses a negative radius or
    // height.
    ScaledDimensions(radius_, height_, direction_, scale, r, h);
    NBA_REFUSE_IF_RETURN(!shape_geometry::Positive(r) || !shape_geometry::Positive(h), nullptr,
                         "radius {} and height {} times scale must be "
                         "positive; the collider is left out of the simulation.",
                         radius_, height_);
    // Bullet takes the height between the cap centres: height 2 with radius 0.5 leaves 1.
    const float cylinder = std::max(0.0f, h - 2.0f * r);
    switch (direction_) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

}  // namespace engine
