#pragma once
// 4x4 matrices (column vectors, glm layout m[column][row]).
#include <glm/glm.hpp>

#include "platform/math/quaternion.h"

namespace engine {

using Matrix4x4 = glm::mat4;

Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
Matrix4x4 Inverse(const Matrix4x4& m);
Matrix4x4 Transpose(const Matrix4x4& m);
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
