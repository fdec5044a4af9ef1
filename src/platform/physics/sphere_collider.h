#pragma once
// A sphere of `radius` around `center` (local space); the radius scales with the largest
// absolute component of the transform's scale.
#include "platform/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void set_center(const Vector3& center);
    float radius() const { return radius_; }
    void set_radius(float radius);

    // The sphere as the transform places it now.
    Vector3 worldCenter() const;
    float worldRadius() const;

    Bounds bounds() const override;
    Vector3 ClosestPoint(const Vector3& position) const override;
    void AppendWorldTriangles(std::vector<Vector3>& vertices,
                              std::vector<int>& indices) const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 shapeOrigin() const override { return center_; }

private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace engine
