/*
 * Keeps a list of points and turns them into a camera-facing ribbon mesh. WorldPoints brings the
 * points into world space and closes a loop; both localBounds and Collect start from its result.
 * Collect rebuilds the one ribbon_ mesh for the view it is given, so the mesh holds the shape for
 * the last view collected. HashDrawState covers the settings that shape the ribbon.
 */
#include "platform/render/line_renderer.h"

#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace engine {

namespace {
const std::shared_ptr<Material>& LineMaterial() {
    // Built on the first call and then shared by the lines that draw with it.
    static const auto m = [] {
        auto mat = Material::Create("Line");
        mat->set_name("Line-Default");
        return mat;
    }();
    return m;
}
}  // namespace

LineRenderer::LineRenderer() {
    ribbon_.set_name("Line");
    set_castShadows(false);  // beams and trails
    // Two points are the fewest that Collect draws.
    positions_ = {Vec3::zero, Vec3::forward};
}

void LineRenderer::set_positionCount(int count) {
    positions_.resize(size_t(std::max(0, count)), Vec3::zero);
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogErrorf("LineRenderer.SetPosition: index {} out of range (positionCount {}).",
                         index, positionCount());
        return;
    }
    positions_[size_t(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vec3::zero;
    return positions_[size_t(index)];
}

void LineRenderer::SetPositions(std::vector<Vector3> positions) {
    positions_ = std::move(positions);
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    std::vector<Vector3> pts = positions_;
    if (!useWorldSpace_)
        for (auto& p : pts) p = transform().TransformPoint(p);
    // Repeating the first point adds the closing segment: 4 points become 5, giving 4 segments.
    // With two points it would only run back over the same segment.
    if (loop_ && pts.size() > 2) pts.push_back(pts.front());
    return pts;
}

Bounds LineRenderer::localBounds() const {
    // Bounds are asked in the object's frame; world points are brought back into it.
    const auto pts = WorldPoints();
    if (pts.empty()) return {};
    Bounds b(transform().InverseTransformPoint(pts[0]), Vector3(0.0f));
    for (const auto& p : pts) b.Encapsulate(transform().InverseTransformPoint(p));
    b.Expand(std::max(startWidth_, endWidth_) * widthMultiplier_);
    return b;
}

void LineRenderer::Collect(const CameraView& view, std::vector<DrawItem>& out) {
    const auto pts = WorldPoints();
    if (pts.size() < 2) return;
    // Distance covered up to each point: points at 0, 3 and 4 along a straight line give 0, 3, 4,
    // so f below is 0, 0.75, 1. The floor on total avoids dividing by zero when the points
    // coincide.
    std::vector<float> along(pts.size(), 0.0f);
    for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Distance(pts[i - 1], pts[i]);
    const float total = std::max(along.back(), 1e-6f);

    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<Color> c;
    std::vector<uint32_t> tri;
    for (size_t i = 0; i < pts.size(); ++i) {
        // Taken from the previous to the next point, so the ribbon bends evenly at a corner; the
        // two ends use their single neighbour.
        const Vector3 tangent =
            Normalize(pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0]);
        const Vector3 toCamera = Normalize(view.position - pts[i]);
        Vector3 side = Normalize(Cross(tangent, toCamera));
        // The cross product vanishes where the line points straight at the camera, so the camera's
        // up stands in to keep the ribbon's width.
        if (side == Vec3::zero) side = view.up;
        const float f = along[i] / total;
        const float width = Mathf::Lerp(startWidth_, endWidth_, f) * widthMultiplier_;
        const float u = textureMode_ == LineTextureMode::Stretch ? f : along[i];
        const Color col = Lerp(startColor_, endColor_, f);
        v.push_back(pts[i] - side * (width * 0.5f));
        v.push_back(pts[i] + side * (width * 0.5f));
        uv.push_back({u, 0.0f});
        uv.push_back({u, 1.0f});
        n.push_back(toCamera);
        n.push_back(toCamera);
        c.push_back(col);
        c.push_back(col);
        if (i > 0) {
            // Point i owns vertices 2i and 2i + 1. For i = 1, a is 0 and the quad is triangles 0,
            // 1, 3 and 0, 3, 2.
            const uint32_t a = uint32_t(2 * (i - 1));
            tri.insert(tri.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    ribbon_.SetVertices(std::move(v));
    ribbon_.SetNormals(std::move(n));
    ribbon_.SetUVs(std::move(uv));
    ribbon_.SetColors(std::move(c));
    ribbon_.SetTriangles(std::move(tri));
    // The vertices are already in world space, hence the identity matrix.
    AddDraw(view, &ribbon_, DrawMaterial(LineMaterial()), Matrix4x4::Identity(), out);
    out.back().distance = Distance(view.position, ribbon_.bounds().center);
}

// A new field that alters the ribbon must be added here too, or a change to it would not show in
// the hash.
void LineRenderer::HashDrawState(DrawStateHash& hash) const {
    hash.AddBytes(positions_.data(), positions_.size() * sizeof(Vector3));
    hash.Add(positions_.size());
    hash.Add(useWorldSpace_);
    hash.Add(loop_);
    hash.Add(startWidth_);
    hash.Add(endWidth_);
    hash.Add(widthMultiplier_);
    hash.Add(startColor_);
    hash.Add(endColor_);
    hash.Add(textureMode_);
}

}  // namespace engine
