#pragma once
// A capsule: total `height` (end to end, caps included) along the local axis `direction`
// (0 = x, 1 = y, 2 = z), with `radius`, around `center` (local space).
#include "platform/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void set_center(const Vector3& center);
    float radius() const { return radius_; }
    void set_radius(float radius);
    float height() const { return height_; }
    void set_height(float height);
    int direction() const { return direction_; }
    void set_direction(int axis);

    // The world-space segment between the cap centres and the world radius.
    void WorldSegment(Vector3& a, Vector3& b, float& radius) const;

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
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
