#include "platform/render/render_types.h"

namespace engine {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    // Gribb and Hartmann: each clip plane is row 3 plus or minus row 0, 1 or 2.
    const Vector4 r0 = GetRow(m, 0), r1 = GetRow(m, 1), r2 = GetRow(m, 2), r3 = GetRow(m, 3);
    Frustum f;
    f.planes[0] = r3 + r0;
    f.planes[1] = r3 - r0;
    f.planes[2] = r3 + r1;
    f.planes[3] = r3 - r1;
    f.planes[4] = r3 + r2;
    f.planes[5] = r3 - r2;
    for (auto& p : f.planes) {
        const float len = glm::length(Vector3(p));
        if (len > 0.0f) p /= len;
    }
    return f;
}

Frustum Frustum::FromMatrix(const Matrix4x4& m, const Rect& part) {
    // The side planes move in to the edges of the part: x_ndc >= a is r0 - a r3 >= 0, and so on.
    const Vector4 r0 = GetRow(m, 0), r1 = GetRow(m, 1), r3 = GetRow(m, 3);
    const float x0 = part.xMin() * 2.0f - 1.0f, x1 = part.xMax() * 2.0f - 1.0f;
    const float y0 = part.yMin() * 2.0f - 1.0f, y1 = part.yMax() * 2.0f - 1.0f;
    Frustum f = FromMatrix(m);
    f.planes[0] = r0 - r3 * x0;
    f.planes[1] = r3 * x1 - r0;
    f.planes[2] = r1 - r3 * y0;
    f.planes[3] = r3 * y1 - r1;
    for (int i = 0; i < 4; ++i) {
        const float len = glm::length(Vector3(f.planes[i]));
        if (len > 0.0f) f.planes[i] /= len;
    }
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vector4& p : planes) {
        const Vector3 n(p);
        const float r = glm::dot(box.extents, glm::abs(n));
        if (glm::dot(n, box.center) + p.w + r < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
