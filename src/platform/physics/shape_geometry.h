#pragma once
// Geometry shared by the collider shapes: surface triangles for the navigation bake and
// closest-point helpers. Triangles face outwards: Cross(b - a, c - a) leaves the solid.
#include <vector>

#include "platform/math/math.h"

namespace engine::shape_geometry {

// The eight corners of the box `m` maps the cube [-half, half] onto, as twelve triangles.
void AppendBox(const Matrix4x4& m, const Vector3& half, std::vector<Vector3>& vertices,
               std::vector<int>& indices);

// A capsule around the segment a-b (a sphere when a == b), with rings of `segments` vertices.
void AppendCapsule(const Vector3& a, const Vector3& b, float radius, std::vector<Vector3>& vertices,
                   std::vector<int>& indices, int segments = 12);

Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);
Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b,
                               const Vector3& c);

// Largest absolute component: how a uniform shape (sphere, capsule radius) scales.
float MaxAbs(float a, float b);
float MaxAbs(const Vector3& v);

// True when every component is finite and above zero.
bool Positive(const Vector3& v);
bool Positive(float v);

}  // namespace engine::shape_geometry
