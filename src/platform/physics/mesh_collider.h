#pragma once
// A static triangle mesh (level geometry), in the transform's local space. Meshes do not move
// under the simulation: on a non-kinematic rigidbody the mesh is not part of the body (an
// error says so) and only follows its transform.
#include <memory>
#include <vector>

#include "platform/physics/collider.h"

class btBvhTriangleMeshShape;
class btTriangleMesh;

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    // Three indices per triangle; the front of (a, b, c) is the side Cross(b - a, c - a) faces.
    // Out-of-range indices or a count not divisible by three are refused with an error.
    void SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    int triangleCount() const { return int(indices_.size() / 3); }

    Bounds bounds() const override;
    Vector3 ClosestPoint(const Vector3& position) const override;
    void AppendWorldTriangles(std::vector<Vector3>& vertices,
                              std::vector<int>& indices) const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 shapeOrigin() const override { return Vec3::zero; }

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    // The bounding-volume tree is built once per mesh and shared by every scaled instance.
    mutable std::unique_ptr<btTriangleMesh> triangles_;
    mutable std::unique_ptr<btBvhTriangleMeshShape> tree_;
};

}  // namespace engine
