#pragma once
// Triangle meshes: built-in shapes and meshes made in code. Shared assets (std::shared_ptr);
// the GL device uploads them when their version changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/render/gpu_resource.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class Mesh {
public:
    Mesh() = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<uint32_t>& triangles() const { return triangles_; }
    const Bounds& bounds() const { return bounds_; }

    // Setting vertices recomputes the bounds. Normals, uv and colours must match the vertex
    // count to be used (otherwise they read as up, zero and white); triangles must index
    // existing vertices (a bad list is logged and dropped).
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> colors);
    void SetTriangles(std::vector<uint32_t> triangles);
    void Clear();
    void RecalculateNormals();
    void RecalculateBounds();

    size_t vertexCount() const { return vertices_.size(); }
    uint64_t version() const { return version_; }
    GpuSlot& gpu() { return gpu_; }

    // The shared built-in shapes, one unit across (the plane is 10 x 10 on y = 0, facing up; the
    // quad 1 x 1 on z = 0, facing -z; the capsule 2 high, the cylinder 2 high).
    static const std::shared_ptr<Mesh>& Builtin(PrimitiveType type);

private:
    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<uint32_t> triangles_;
    Bounds bounds_;
    uint64_t version_ = 1;
    GpuSlot gpu_;
};

}  // namespace engine
