/*
 * Builds triangle meshes for boxes and capsules, finds the closest point on a segment or triangle,
 * and offers small numeric checks. The two mesh builders append to the caller's vectors and offset
 * their indices by the vertices already there, so several shapes can share one mesh. Their
 * triangles are wound to face outwards. No state is kept between calls.
 */
#include "platform/physics/shape_geometry.h"

#include <cmath>

namespace engine::shape_geometry {

void AppendBox(const Matrix4x4& m, const Vector3& half, std::vector<Vector3>& vertices,
               std::vector<int>& indices) {
    const int base = int(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs: i = 5 has bits 1 and 4 set, giving (+x, -y, +z). The
        // face table relies on this numbering.
        const Vector3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                             (i & 4) ? half.z : -half.z);
        vertices.push_back(MultiplyPoint3x4(m, corner));
    }
    // Corner bits: 1 = +x, 2 = +y, 4 = +z. Each face as two triangles wound outwards.
    static constexpr int kFaces[6][4] = {
        {1, 3, 7, 5},  // +x
        {0, 4, 6, 2},  // -x
        {2, 6, 7, 3},  // +y
        {0, 1, 5, 4},  // -y
        {4, 5, 7, 6},  // +z
        {0, 2, 3, 1},  // -z
    };
    // A mirroring transform turns the winding inside out; flip it back.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    for (const auto& f : kFaces) {
        const int q[4] = {base + f[0], base + f[1], base + f[2], base + f[3]};
        if (mirrored) {
            indices.insert(indices.end(), {q[0], q[2], q[1], q[0], q[3], q[2]});
        } else {
            indices.insert(indices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
        }
    }
}

// Lays rings of vertices from the pole below a to the pole above b, then joins neighbouring rings.
// With 16 segments each half gets 4 rings, so a capsule has 8 rings and 130 vertices; a sphere,
// where a and b meet, has 7 rings and 114.
void AppendCapsule(const Vector3& a, const Vector3& b, float radius, std::vector<Vector3>& vertices,
                   std::vector<int>& indices, int segments) {
    segments = std::max(segments, 4);
    const int hemiRings = std::max(segments / 4, 2);
    Vector3 axis = b - a;
    const float length = Magnitude(axis);
    // When the ends coincide there is no direction to normalise, so up is used.
    axis = length > 1e-6f ? axis / length : Vec3::up;
    // Any two unit vectors perpendicular to the axis and to each other.
    const Vector3 helper = std::fabs(axis.y) < 0.9f ? Vec3::up : Vec3::right;
    // The helper is swapped near vertical because a cross product of almost parallel vectors is
    // too short to normalise reliably.
    const Vector3 u = Normalize(Cross(helper, axis));
    const Vector3 w = Cross(axis, u);

    const int base = int(vertices.size());
    vertices.push_back(a - axis * radius);  // bottom pole
    // Rings from the bottom pole to the top pole: hemisphere rings around a, then around b.
    int rings = 0;
    auto addRing = [&](const Vector3& centre, float latitude) {
        const float ringRadius = radius * std::cos(latitude);
        const float lift = radius * std::sin(latitude);
        for (int s = 0; s < segments; ++s) {
            const float angle = 2.0f * Mathf::PI * float(s) / float(segments);
            vertices.push_back(centre + axis * lift +
                               (u * std::cos(angle) + w * std::sin(angle)) * ringRadius);
        }
        ++rings;
    };
    // Starts at 1 because latitude -90 degrees is the pole, already added as a single vertex.
    for (int r = 1; r <= hemiRings; ++r)
        addRing(a, -0.5f * Mathf::PI + 0.5f * Mathf::PI * float(r) / float(hemiRings));
    // A sphere shares its equator between the two halves.
    for (int r = length > 1e-6f ? 0 : 1; r < hemiRings; ++r)
        addRing(b, 0.5f * Mathf::PI * float(r) / float(hemiRings));
    const int top = int(vertices.size());
    vertices.push_back(b + axis * radius);

    // The extra 1 skips the bottom pole, and the modulo joins the last segment back to the first.
    auto ring = [&](int r, int s) { return base + 1 + r * segments + (s % segments); };
    // The sides of each ring face outwards with (u, w, axis) right-handed.
    for (int s = 0; s < segments; ++s)
        indices.insert(indices.end(), {base, ring(0, s + 1), ring(0, s)});
    // Two triangles per quad between neighbouring rings. On a capsule, the band between the two
    // equators forms the straight side.
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            indices.insert(indices.end(), {ring(r, s), ring(r, s + 1), ring(r + 1, s + 1)});
            indices.insert(indices.end(), {ring(r, s), ring(r + 1, s + 1), ring(r + 1, s)});
        }
    }
    for (int s = 0; s < segments; ++s)
        indices.insert(indices.end(), {top, ring(rings - 1, s), ring(rings - 1, s + 1)});
}

Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float len2 = Dot(ab, ab);
    // A segment of almost no length would divide by nearly zero, so its start is returned.
    if (len2 < 1e-12f) return a;
    // The clamp keeps the point on the segment: from (0, 0, 0) to (4, 0, 0), a point at (5, 1, 0)
    // gives 1.25, which becomes 1, the far end.
    const float t = Mathf::Clamp01(Dot(p - a, ab) / len2);
    return a + ab * t;
}

Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b,
                               const Vector3& c) {
    // Voronoi regions of the triangle's vertices, edges and face.
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const Vector3 bp = p - b;
    const float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // Here d1 - d3 equals the squared length of ab, so the quotient is the fraction of the way
    // from a to b. The other two edges work the same way.
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Reached only when the point projects inside the face; va, vb and vc are then the unscaled
    // weights of a, b and c. For (0,0,0), (4,0,0), (0,4,0) and p = (1,1,5) they are 128, 64 and
    // 64, which gives (1,1,0).
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}
float MaxAbs(const Vector3& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// The finite check is there for infinity; NaN already fails the comparison, as does zero.
bool Positive(float v) {
    return std::isfinite(v) && v > 0.0f;
}
bool Positive(const Vector3& v) {
    return Positive(v.x) && Positive(v.y) && Positive(v.z);
}

}  // namespace engine::shape_geometry
