/*
 * Keeps a triangle list in local space and serves it in two ways. Bounds, nearest point and
 * exported triangles are computed directly from the list through the current world matrix. The
 * simulation gets a Bullet tree built once from the unscaled triangles and wrapped in a scaled
 * shape. SetTriangles drops the tree, and the next CreateShape builds a new one.
 */
#include "platform/physics/mesh_collider.h"

#include <limits>

#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/shape_geometry.h"

namespace engine {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

// Everything is checked before anything is stored, so a refused call leaves the old mesh in place.
// Empty lists are accepted; CreateShape then refuses to make a shape.
void MeshCollider::SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices) {
    NBA_REFUSE_IF(indices.size() % 3 != 0, "{} indices is not a whole number of triangles.",
                  indices.size());
    for (int i : indices) {
        NBA_REFUSE_IF(i < 0 || size_t(i) >= vertices.size(), "index {} is outside the {} vertices.",
                      i, vertices.size());
    }
    for (const Vector3& v : vertices) {
        NBA_REFUSE_IF(!IsFinite(v), "a vertex is not finite.");
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // The simulation may still hold a shape over the old tree: keep it alive until the shape
    // has been replaced.
    auto oldTree = std::move(tree_);
    auto oldTriangles = std::move(triangles_);
    ShapeChanged();
}

Bounds MeshCollider::bounds() const {
    const Matrix4x4& m = transform().localToWorldMatrix();
    if (vertices_.empty()) return Bounds(transform().position(), Vec3::zero);
    // Starts as a point at the first vertex, so the world origin is not drawn into the box.
    // Transforming every vertex keeps the box tight under rotation.
    Bounds out(MultiplyPoint3x4(m, vertices_[0]), Vec3::zero);
    for (const Vector3& v : vertices_) out.Encapsulate(MultiplyPoint3x4(m, v));
    return out;
}

Vector3 MeshCollider::ClosestPoint(const Vector3& position) const {
    // Nearest point of the surface: a mesh has no inside to test.
    if (indices_.empty()) return transform().position();
    const Matrix4x4& m = transform().localToWorldMatrix();
    Vector3 best = position;
    float bestDistance = std::numeric_limits<float>::infinity();
    // Tests every triangle, so the cost grows with the mesh. Corners go to world space first
    // because an uneven scale can change which point is nearest. On a tie the earlier triangle
    // wins.
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const Vector3 q = shape_geometry::ClosestPointOnTriangle(
            position, MultiplyPoint3x4(m, vertices_[size_t(indices_[i])]),
            MultiplyPoint3x4(m, vertices_[size_t(indices_[i + 1])]),
            MultiplyPoint3x4(m, vertices_[size_t(indices_[i + 2])]));
        const float d = SqrMagnitude(q - position);
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

void MeshCollider::AppendWorldTriangles(std::vector<Vector3>& vertices,
                                        std::vector<int>& indices) const {
    const Matrix4x4& m = transform().localToWorldMatrix();
    // Indices are shifted past the vertices already in the list: with 8 there, local index 2
    // becomes 10.
    const int base = int(vertices.size());
    for (const Vector3& v : vertices_) vertices.push_back(MultiplyPoint3x4(m, v));
    // An odd number of negative scale axes turns triangles inside out; swapping two corners makes
    // them face outward again. A scale of (-1, 1, 1) swaps, (-1, -1, 1) does not.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const int a = base + indices_[i], b = base + indices_[i + 1], c = base + indices_[i + 2];
        if (mirrored)
            indices.insert(indices.end(), {a, c, b});
        else
            indices.insert(indices.end(), {a, b, c});
    }
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
    NBA_REFUSE_IF_RETURN(indices_.empty(), nullptr,
                         "no triangles; it is left out of the simulation.");
    NBA_REFUSE_IF_RETURN(!shape_geometry::Positive(glm::abs(scale)), nullptr,
                         "the scale must not be zero on any axis.");
    // The tree holds no scale, so a new scale reuses it and only the wrapper below is made again.
    if (!tree_) {
        triangles_ = std::make_unique<btTriangleMesh>(true, false);
        for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
            triangles_->addTriangle(detail::ToBt(vertices_[size_t(indices_[i])]),
                                    detail::ToBt(vertices_[size_t(indices_[i + 1])]),
                                    detail::ToBt(vertices_[size_t(indices_[i + 2])]));
        }
        // The tree refers to triangles_ without copying it, so the two must be kept and replaced
        // together.
        tree_ = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
    }
    // The wrapper does not own the tree, which must outlive every shape returned from here.
    return std::make_unique<btScaledBvhTriangleMeshShape>(tree_.get(),
                                                          detail::ToBt(glm::abs(scale)));
}

}  // namespace engine
