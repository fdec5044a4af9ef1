/*
 * Holds a box as a centre and full edge lengths, from which world-space answers are worked out on
 * each call.
 */
#pragma once
// An oriented box: `size` along the transform's local axes, around `center` (local space).
#include "platform/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void set_center(const Vector3& center);
    const Vector3& size() const { return size_; }
    void set_size(const Vector3& size);

    Bounds bounds() const override;
    Vector3 ClosestPoint(const Vector3& position) const override;
    void AppendWorldTriangles(std::vector<Vector3>& vertices,
                              std::vector<int>& indices) const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 shapeOrigin() const override { return center_; }

private:
    // Applies the centre offset before the transform, so the offset turns and scales with the
    // object.
    Matrix4x4 ShapeMatrix() const;

    Vector3 center_{0.0f};
    // Full lengths, not half extents; the code halves them where needed.
    Vector3 size_{1.0f};
};

}  // namespace engine
