/*
 * Stores a box as centre and half extents and works out its corners when they are needed; growing
 * it to hold a point or box goes through the corners and back with SetMinMax. A default box is a
 * single point at the origin, not an empty box, so growing one keeps the origin inside.
 */
#pragma once
// Axis-aligned box: centre and half extents. Renderer and collider bounds.
#include <algorithm>

#include "platform/math/matrix.h"

namespace engine {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Bounds() = default;
    // Takes the full size, not the half: size 4 gives extents 2.
    Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& lo, const Vector3& hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        SetMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
    }
    // The amount is the total growth per axis: 2 moves each face out by 1.
    void Expand(float amount) { extents += Vector3(amount * 0.5f); }
    bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y &&
               p.z <= hi.z;
    }
    bool Intersects(const Bounds& b) const {
        const Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
        // Touching counts as intersecting: spans 0 to 1 and 1 to 2 overlap at 1.
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z &&
               hi.z >= blo.z;
    }
    // The box that holds this one after an affine transform.
    Bounds Transformed(const Matrix4x4& m) const {
        Bounds out;
        out.center = Vector3(m * Vector4(center, 1.0f));
        const glm::mat3 a(m);
        // Absolute values add up the furthest reach of the turned axes: extents (1, 1, 1) turned
        // 45 degrees about z become about (1.414, 1.414, 1).
        out.extents =
            glm::abs(a[0]) * extents.x + glm::abs(a[1]) * extents.y + glm::abs(a[2]) * extents.z;
        return out;
    }
};

}  // namespace engine
