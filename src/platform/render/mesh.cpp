/*
 * Stores triangle geometry on the CPU and builds the shared primitive shapes. Each array setter
 * replaces a whole array and raises version_. Vertices come first: they fix the bounds and are
 * what triangle indices are checked against. The shape functions fill a Builder, mostly through
 * Quad, Revolve and Disc, and its Finish hands the arrays to a new Mesh in the right order.
 * Builtin keeps the results for the life of the process.
 */
#include "platform/render/mesh.h"

#include <cmath>

#include "platform/core/log.h"

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
    ++version_;
}
void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    ++version_;
}
void Mesh::SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    ++version_;
}
void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    ++version_;
}

// Replaces the list completely: if either check fails, the mesh ends up with no triangles, not
// with its former ones. Indices are tested against the vertices held now, so call SetVertices
// first. With 4 vertices, {0, 1, 4} is dropped because 4 >= 4.
void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
    if (triangles.size() % 3 != 0) {
        Debug::LogErrorf(
            "Mesh '{}': {} triangle indices is not a multiple of 3; triangles dropped.", name_,
            triangles.size());
        triangles.clear();
    }
    for (uint32_t i : triangles) {
        if (i >= vertices_.size()) {
            Debug::LogErrorf(
                "Mesh '{}': triangle index {} is out of range ({} vertices); triangles dropped.",
                name_, i, vertices_.size());
            triangles.clear();
            // Clearing the vector invalidates the loop's iterators, so the loop has to end here.
            break;
        }
    }
    triangles_ = std::move(triangles);
    ++version_;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = Bounds();
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

// Each cross product is as long as twice its triangle's area, and the sums are normalized only at
// the end, so large triangles weigh more in a shared vertex's normal.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3(0.0f));
    // Written as t + 2 < size because size() - 2 would wrap round to a huge value for an empty
    // list.
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // Clockwise seen from the front, as in the built-in shapes.
        const Vector3 face = Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (auto& v : n) v = Normalize(v);
    normals_ = std::move(n);
    ++version_;
}

namespace {

// Builder for the built-in shapes. Triangles wind clockwise seen from outside (left-handed
// space, as the engine's x right, y up, z forward).
struct Builder {
    // v, n and uv grow together in Add, so an index means the same vertex in each; t holds indices
    // into them.
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> t;

    uint32_t Add(Vector3 p, Vector3 normal, Vector2 tex) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(tex);
        return uint32_t(v.size() - 1);
    }
    // Quad with corners a (uv 0,0), b (1,0), c (1,1), d (0,1), seen clockwise from the front
    // when listed a, d, c, b... we take a, b, c, d counter-clockwise seen from the normal side.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
        const uint32_t i = Add(a, normal, {0, 0});
        Add(b, normal, {1, 0});
        Add(c, normal, {1, 1});
        Add(d, normal, {0, 1});
        Face(i, i + 1, i + 2, normal);
        Face(i, i + 2, i + 3, normal);
    }
    // Adds triangle a, b, c ordered so that its front faces `normal`.
    void Face(uint32_t a, uint32_t b, uint32_t c, Vector3 normal) {
        // The cross product points to the side from which a, b, c runs clockwise. If that is away
        // from `normal`, swapping two corners flips it; only the sign counts, so `normal` needs no
        // unit length.
        const Vector3 face = Cross(v[b] - v[a], v[c] - v[a]);
        if (Dot(face, normal) < 0.0f) std::swap(b, c);
        t.insert(t.end(), {a, b, c});
    }
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto m = std::make_shared<Mesh>();
        m->set_name(name);
        // SetTriangles checks against the stored vertices, so they must go in before it. The moves
        // leave the builder empty.
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUVs(std::move(uv));
        m->SetTriangles(std::move(t));
        return m;
    }
};

std::shared_ptr<Mesh> MakeCube() {
    Builder b;
    const float h = 0.5f;
    const Vector3 axes[3] = {Vec3::right, Vec3::up, Vec3::forward};
    for (int a = 0; a < 3; ++a) {
        // One face per axis and sign, each with its own four corners, because neighbouring faces
        // need different normals at a shared corner: 6 x 4 = 24 vertices.
        for (float s : {1.0f, -1.0f}) {
            const Vector3 n = axes[a] * s;
            const Vector3 u = axes[(a + 1) % 3], w = axes[(a + 2) % 3];
            const Vector3 c = n * h;
            b.Quad(c - u * h - w * h, c + u * h - w * h, c + u * h + w * h, c - u * h + w * h, n);
        }
    }
    return b.Finish("Cube");
}

// Surface of revolution about y: rings of (radius, y, normal) from bottom to top.
struct Ring {
    float radius, y;
    Vector2 normal;  // (radial, vertical)
    float v;
};

void Revolve(Builder& b, const std::vector<Ring>& rings, int segments) {
    const uint32_t base = uint32_t(b.v.size());
    for (const Ring& r : rings) {
        // The inclusive end repeats the first vertex with u = 1, so the texture does not run
        // backwards across the seam: 24 segments make 25 vertices per ring.
        for (int s = 0; s <= segments; ++s) {
            const float a = float(s) / float(segments) * 2.0f * Mathf::PI;
            const Vector3 dir(std::cos(a), 0.0f, std::sin(a));
            b.Add(dir * r.radius + Vector3(0, r.y, 0),
                  Normalize(dir * r.normal.x + Vec3::up * r.normal.y),
                  {float(s) / float(segments), r.v});
        }
    }
    const uint32_t stride = uint32_t(segments + 1);
    for (uint32_t i = 0; i + 1 < rings.size(); ++i) {
        for (uint32_t s = 0; s < uint32_t(segments); ++s) {
            // c lies one ring further on than a, at the same angle. On an empty builder with 24
            // segments, i = 1 and s = 2 give a = 27 and c = 52.
            const uint32_t a = base + i * stride + s, c = a + stride;
            const Vector3 out = b.n[a] + b.n[c + 1];
            b.Face(a, a + 1, c + 1, out);
            b.Face(a, c + 1, c, out);
        }
    }
}

void Disc(Builder& b, float y, float radius, float facing, int segments) {
    const Vector3 n(0, facing, 0);
    const uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = float(s) / float(segments) * 2.0f * Mathf::PI;
        b.Add({std::cos(a) * radius, y, std::sin(a) * radius}, n,
              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s)
        b.Face(centre, centre + 1 + uint32_t(s), centre + 2 + uint32_t(s), n);
}

std::vector<Ring> Hemisphere(float radius, float yCentre, bool top, int steps, float v0, float v1) {
    std::vector<Ring> rings;
    for (int i = 0; i <= steps; ++i) {
        const float f = float(i) / float(steps);
        // Both halves run from bottom to top, so that MakeCapsule can put one after the other: -90
        // to 0 degrees, then 0 to 90.
        const float phi = top ? f * Mathf::PI * 0.5f : -Mathf::PI * 0.5f + f * Mathf::PI * 0.5f;
        rings.push_back({std::cos(phi) * radius,
                         yCentre + std::sin(phi) * radius,
                         {std::cos(phi), std::sin(phi)},
                         v0 + (v1 - v0) * f});
    }
    return rings;
}

std::shared_ptr<Mesh> MakeSphere() {
    Builder b;
    std::vector<Ring> rings;
    const int steps = 16;
    for (int i = 0; i <= steps; ++i) {
        const float phi = -Mathf::PI * 0.5f + Mathf::PI * float(i) / float(steps);
        rings.push_back({std::cos(phi) * 0.5f,
                         std::sin(phi) * 0.5f,
                         {std::cos(phi), std::sin(phi)},
                         float(i) / float(steps)});
    }
    Revolve(b, rings, 24);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> MakeCapsule() {
    Builder b;
    auto rings = Hemisphere(0.5f, -0.5f, false, 8, 0.0f, 0.25f);
    auto topRings = Hemisphere(0.5f, 0.5f, true, 8, 0.75f, 1.0f);
    // No wall rings are needed: Revolve joins the bottom half's last ring (y = -0.5) to the top
    // half's first (y = 0.5), which makes the straight side.
    rings.insert(rings.end(), topRings.begin(), topRings.end());
    Revolve(b, rings, 24);
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> MakeCylinder() {
    Builder b;
    Revolve(b, {{0.5f, -1.0f, {1, 0}, 0.0f}, {0.5f, 1.0f, {1, 0}, 1.0f}}, 24);
    Disc(b, 1.0f, 0.5f, 1.0f, 24);
    Disc(b, -1.0f, 0.5f, -1.0f, 24);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> MakePlane() {
    Builder b;
    const int cells = 10;
    // 11 x 11 vertices for 10 x 10 cells. x and z fall from 5 to -5 while u and v rise, so uv (0,
    // 0) is the corner at +x, +z.
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            b.Add({5.0f - float(x), 0.0f, 5.0f - float(z)}, Vec3::up,
                  {float(x) / cells, float(z) / cells});
    for (uint32_t z = 0; z < uint32_t(cells); ++z) {
        for (uint32_t x = 0; x < uint32_t(cells); ++x) {
            const uint32_t a = z * (cells + 1) + x, c = a + cells + 1;
            b.Face(a, a + 1, c + 1, Vec3::up);
            b.Face(a, c + 1, c, Vec3::up);
        }
    }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> MakeQuad() {
    Builder b;
    b.Quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, Vec3::back);
    return b.Finish("Quad");
}

}  // namespace

const std::shared_ptr<Mesh>& Mesh::Builtin(PrimitiveType type) {
    // Built together on the first call; the order must match PrimitiveType, whose value is the
    // index. Changing a returned mesh changes it for every user.
    static const std::shared_ptr<Mesh> meshes[] = {MakeSphere(), MakeCapsule(), MakeCylinder(),
                                                   MakeCube(),   MakePlane(),   MakeQuad()};
    return meshes[int(type)];
}

}  // namespace engine
