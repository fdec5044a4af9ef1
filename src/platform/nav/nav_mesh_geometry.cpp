/*
 * Collects triangles as flat float and int arrays, the layout Recast reads, and checks them before
 * a bake. Triangles and boxes get vertices of their own and valid indices, while appended indices
 * come from outside and are only judged in Validate.
 */
#include "platform/nav/nav_mesh_geometry.h"

#include <cmath>

#include <fmt/format.h>

namespace engine {

int NavMeshGeometry::AddVertex(const Vector3& v) {
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    return vertexCount() - 1;
}

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    const int i = AddVertex(a);
    AddVertex(b);
    AddVertex(c);
    indices_.insert(indices_.end(), {i, i + 1, i + 2});
}

void NavMeshGeometry::AddBox(const Vector3& center, const Vector3& halfExtents,
                             const Quaternion& rotation) {
    const Vector3 x = rotation * Vector3(halfExtents.x, 0.0f, 0.0f);
    const Vector3 y = rotation * Vector3(0.0f, halfExtents.y, 0.0f);
    const Vector3 z = rotation * Vector3(0.0f, 0.0f, halfExtents.z);
    // Each face: outward normal n and in-face axes u, v with Cross(u, v) along n.
    struct Face {
        Vector3 n, u, v;
    };
    // For the x face u is y and v is z, and Cross(y, z) points along x. The opposite face swaps u
    // and v, which reverses the winding.
    const Face faces[6] = {{x, y, z}, {-x, z, y}, {y, z, x}, {-y, x, z}, {z, x, y}, {-z, y, x}};
    for (const Face& f : faces) {
        const Vector3 c = center + f.n;
        const int i = AddVertex(c - f.u - f.v);
        AddVertex(c + f.u - f.v);
        AddVertex(c + f.u + f.v);
        AddVertex(c - f.u + f.v);
        indices_.insert(indices_.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
    }
}

void NavMeshGeometry::Append(const std::vector<Vector3>& vertices,
                             const std::vector<int>& indices) {
    // Taken before the new vertices go in, because the given indices count from zero: with 24
    // vertices present, index 2 becomes 26.
    const int base = vertexCount();
    for (const Vector3& v : vertices) AddVertex(v);
    // Out-of-range indices are kept as they are so that Validate reports them.
    for (int i : indices) indices_.push_back(i < 0 ? i : base + i);
}

void NavMeshGeometry::Clear() {
    vertices_.clear();
    indices_.clear();
}

std::string NavMeshGeometry::Validate() const {
    // triangleCount rounds down, so a trailing partial triangle would otherwise be left out
    // without notice.
    if (indices_.size() % 3 != 0)
        return fmt::format("{} indices do not make whole triangles", indices_.size());
    for (size_t i = 0; i < vertices_.size(); ++i)
        if (!std::isfinite(vertices_[i]))
            return fmt::format("vertex {} has a coordinate that is not a finite number", i / 3);
    const int n = vertexCount();
    for (size_t i = 0; i < indices_.size(); ++i)
        if (indices_[i] < 0 || indices_[i] >= n)
            return fmt::format("index {} of triangle {} is out of range (vertex count {})",
                               indices_[i], i / 3, n);
    return {};
}

}  // namespace engine
