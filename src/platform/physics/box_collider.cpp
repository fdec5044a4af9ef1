/*
 * Places a box collider in the world and builds its Bullet shape. The geometric queries all go
 * through ShapeMatrix, which carries the offset, rotation and scale, so they work on a plain box
 * around the local origin. CreateShape instead multiplies the given scale into the half extents
 * and leaves center_ out.
 */
#include "platform/physics/box_collider.h"

#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/shape_geometry.h"

namespace engine {

void BoxCollider::set_center(const Vector3& center) {
    if (!Usable(center, "center")) return;
    center_ = center;
    ShapeChanged();
}

void BoxCollider::set_size(const Vector3& size) {
    if (!Usable(size, "size")) return;
    size_ = size;
    ShapeChanged();
}

Matrix4x4 BoxCollider::ShapeMatrix() const {
    return transform().localToWorldMatrix() * glm::translate(Matrix4x4::Identity(), center_);
}

// Takes the full size, not half extents; abs keeps a negative size from turning the box inside
// out.
Bounds BoxCollider::bounds() const {
    return Bounds(Vec3::zero, glm::abs(size_)).Transformed(ShapeMatrix());
}

// Clamps in the box's own space, where its faces lie along the axes; a point inside passes through
// the clamp unchanged.
Vector3 BoxCollider::ClosestPoint(const Vector3& position) const {
    const Matrix4x4 m = ShapeMatrix();
    const Vector3 half = glm::abs(size_) * 0.5f;
    const Vector3 local = MultiplyPoint3x4(Inverse(m), position);
    return MultiplyPoint3x4(m, glm::clamp(local, -half, half));
}

void BoxCollider::AppendWorldTriangles(std::vector<Vector3>& vertices,
                                       std::vector<int>& indices) const {
    shape_geometry::AppendBox(ShapeMatrix(), glm::abs(size_) * 0.5f, vertices, indices);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    const Vector3 half = glm::abs(size_ * scale) * 0.5f;
    NBA_REFUSE_IF_RETURN(!shape_geometry::Positive(half), nullptr,
                         "size ({}, {}, {}) times scale must be positive on every "
                         "axis; the collider is left out of the simulation.",
                         size_.x, size_.y, size_.z);
    // The margin set below is a fifth of the thinnest half extent, at most 0.04: a half extent of
    // 0.1 gives 0.02.
    auto box = std::make_unique<btBoxShape>(detail::ToBt(half));
    // Bullet rounds boxes by their margin; keep it well inside thin boxes.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

}  // namespace engine
