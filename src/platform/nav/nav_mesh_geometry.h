#pragma once
// The triangles a navigation mesh is baked from, in world space.
//
// Winding: the walkable side of a triangle (a, b, c) is the one Cross(b - a, c - a) points to,
// which is the engine's front face. A floor's top is walkable, the underside of a box is not.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/math.h"

namespace engine {

class NavMeshGeometry {
public:
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
    // A solid box with faces pointing outwards (the shape of a box collider).
    void AddBox(const Vector3& center, const Vector3& halfExtents,
                const Quaternion& rotation = QuaternionIdentity());
    // Vertices as x, y, z triples, and three indices per triangle.
    void Append(const std::vector<Vector3>& vertices, const std::vector<int>& indices);

    const std::vector<float>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    int vertexCount() const { return int(vertices_.size() / 3); }
    int triangleCount() const { return int(indices_.size() / 3); }
    bool empty() const { return indices_.empty(); }
    void Clear();

    // Empty when every index is in range and every coordinate is finite; otherwise the fault.
    std::string Validate() const;

private:
    int AddVertex(const Vector3& v);

    std::vector<float> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
