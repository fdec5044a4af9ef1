/*
 * Builds and applies 4x4 transforms on top of glm, for column vectors, so in a product the
 * right-hand matrix acts first. The three Multiply functions differ in their use of w:
 * MultiplyPoint divides by it, MultiplyPoint3x4 ignores it, and MultiplyVector sets it to 0 on
 * input so that translation has no effect.
 */
#include "platform/math/matrix.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // Normalizing keeps a quaternion that is not of unit length from adding scale of its own. The
    // plain glm type is used because Matrix4x4 forbids the column subscript.
    glm::mat4 m = glm::mat4_cast(glm::normalize(rotation));
    // Scaling the columns equals rotation times scale, so the scale acts along the object's own
    // axes.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

Matrix4x4 Inverse(const Matrix4x4& m) {
    return glm::inverse(m);
}
Matrix4x4 Transpose(const Matrix4x4& m) {
    return glm::transpose(m);
}
glm::mat3 NormalMatrix(const Matrix4x4& m) {
    const glm::mat3 linear(m);
    const float det = glm::determinant(linear);
    // Tiny even scales land here too: 0.00005 gives a determinant of 1.25e-13. The plain matrix
    // still turns normals the right way then; only their length differs.
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) return linear;
    return glm::transpose(glm::inverse(linear));
}

Matrix4x4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
    return glm::perspective(fovDegrees * Mathf::Deg2Rad, aspect, nearPlane, farPlane);
}

Matrix4x4 Orthographic(float left, float right, float bottom, float top, float nearPlane,
                       float farPlane) {
    return glm::ortho(left, right, bottom, top, nearPlane, farPlane);
}

Vector4 GetRow(const Matrix4x4& m, int row) {
    return {m(row, 0), m(row, 1), m(row, 2), m(row, 3)};
}

void SetRow(Matrix4x4& m, int row, const Vector4& v) {
    for (int c = 0; c < 4; ++c) m(row, c) = v[c];
}

Matrix4x4 CalculateObliqueMatrix(const Matrix4x4& projection, const Vector4& clipPlane) {
    // Lengyel, "Oblique View Frustum Depth Projection and Clipping": move the near plane onto
    // clipPlane while keeping the far plane's corner, so depth precision is spent sensibly.
    const Vector4 q = glm::inverse(projection) *
                      Vector4(Mathf::Sign(clipPlane.x), Mathf::Sign(clipPlane.y), 1.0f, 1.0f);
    // With this scale dot(c, q) is 2, while row 3 gives 1 at q. The new far plane, twice row 3
    // minus c, is therefore 0 at q and passes through that corner.
    const Vector4 c = clipPlane * (2.0f / glm::dot(clipPlane, q));
    Matrix4x4 result = projection;
    SetRow(result, 2, c - GetRow(projection, 3));
    return result;
}

Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& p) {
    const Vector4 r = m * Vector4(p, 1.0f);
    return Vector3(r) / r.w;
}

Vector3 MultiplyPoint3x4(const Matrix4x4& m, const Vector3& p) {
    return Vector3(m * Vector4(p, 1.0f));
}
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v) {
    return Vector3(m * Vector4(v, 0.0f));
}

}  // namespace engine
