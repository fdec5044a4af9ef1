#pragma once
// 4x4 matrices acting on column vectors (p' = M p), stored column after column as GL expects.
#include <glm/glm.hpp>

#include "platform/math/quaternion.h"

namespace engine {

// glm indexes a matrix m[column][row], the reverse of how a matrix is written and read; that
// subscript is hidden here, so `m[r][c]` does not compile. Elements are read as m(row, column);
// whole rows and columns through GetRow / GetColumn. glm's functions and operators take it as
// they take glm::mat4. A default matrix is the identity.
struct Matrix4x4 : glm::mat4 {
    Matrix4x4() : glm::mat4(1.0f) {}
    Matrix4x4(const glm::mat4& m) : glm::mat4(m) {}
    // A matrix from loose numbers is refused: glm would read them column first.
    explicit Matrix4x4(float) = delete;

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 FromColumns(const Vector4& c0, const Vector4& c1, const Vector4& c2,
                                 const Vector4& c3) {
        return glm::mat4(c0, c1, c2, c3);
    }

    float& operator()(int row, int column) { return glm::mat4::operator[](column)[row]; }
    float operator()(int row, int column) const { return glm::mat4::operator[](column)[row]; }
    Vector4 GetColumn(int column) const { return glm::mat4::operator[](column); }
    void SetColumn(int column, const Vector4& v) { glm::mat4::operator[](column) = v; }
    // The sixteen floats, column after column, for GL.
    const float* data() const { return &glm::mat4::operator[](0)[0]; }

    col_type& operator[](length_type) = delete;
    const col_type& operator[](length_type) const = delete;
};

Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
Matrix4x4 Inverse(const Matrix4x4& m);
Matrix4x4 Transpose(const Matrix4x4& m);
// Takes normals to world space: the inverse transpose of the upper 3x3, so an unevenly scaled
// object's surfaces keep normals at right angles to them (the plain matrix tilts them towards
// the stretched axis). A flattened (singular) matrix gives its own 3x3.
glm::mat3 NormalMatrix(const Matrix4x4& m);
// GL-style clip space (z in [-w, w]); the camera looks along -z. fov is vertical, in degrees.
Matrix4x4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
Matrix4x4 Orthographic(float left, float right, float bottom, float top, float nearPlane,
                       float farPlane);
// Replaces the near plane of `projection` by `clipPlane` (camera space: n.x, n.y, n.z, d with
// n.p + d = 0 on the plane, the kept side positive) so that geometry behind it is clipped.
Matrix4x4 CalculateObliqueMatrix(const Matrix4x4& projection, const Vector4& clipPlane);
Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& p);     // with perspective divide
Vector3 MultiplyPoint3x4(const Matrix4x4& m, const Vector3& p);  // affine only
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v);
Vector4 GetRow(const Matrix4x4& m, int row);
void SetRow(Matrix4x4& m, int row, const Vector4& value);

}  // namespace engine
