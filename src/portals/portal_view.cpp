/*
 * PlaceVirtualCamera must run before SetObliqueNearPlane, which reads the camera's new pose
 * through its world-to-camera matrix. CoveredRect projects a portal's box into viewport
 * coordinates, and the rectangle helpers combine such results, treating one without width or
 * height as empty.
 */
#include "portals/portal_view.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "portals/portal.h"
#include "portals/portal_mapping.h"

using namespace engine;

namespace portal_view {

void PlaceVirtualCamera(Transform& camera, const Transform& in, const Transform& out) {
    // The pose is read and replaced, so a second call with the same pair takes the camera one
    // portal deeper.
    camera.SetPositionAndRotation(portal_mapping::MapPoint(in, out, camera.position()),
                                  portal_mapping::MapRotation(in, out, camera.rotation()));
}

Vector4 CameraSpacePlane(const Camera& portalCamera, const Transform& out) {
    const Vector3 normal = -out.forward();
    // The dot product with (point, 1) is positive in front of the plane: for a portal at z = 5
    // facing -z, w is 5 and a point at z = 3 gives 2.
    const Vector4 world(normal, -Dot(normal, out.position()));
    // Planes transform by the inverse transpose of the matrix that moves points.
    return glm::transpose(Inverse(portalCamera.worldToCameraMatrix())) * world;
}

void SetObliqueNearPlane(Camera& portalCamera, const Camera& mainCamera, const Transform& out) {
    portalCamera.set_projectionMatrix(
        mainCamera.CalculateObliqueMatrix(CameraSpacePlane(portalCamera, out)));
}

Rect CoveredRect(const Camera& camera, const Portal& portal) {
    const MeshRenderer* renderer = portal.renderer.get();
    if (!renderer) return {};
    // The surface is drawn from the front only (local -z faces the viewer).
    const Transform& t = portal.transform();
    const Vector3 eye = camera.transform().position();
    if (t.InverseTransformPoint(eye).z >= 0.0f) return {};
    const Bounds box = renderer->localBounds();
    const Matrix4x4 toWorld = t.localToWorldMatrix();
    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    // The bounds start inside out so that the first corner sets them.
    float x0 = 1.0f, y0 = 1.0f, x1 = 0.0f, y1 = 0.0f;
    int behind = 0;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: 5 takes max x, min y and max z.
        const Vector3 local(i & 1 ? box.max().x : box.min().x, i & 2 ? box.max().y : box.min().y,
                            i & 4 ? box.max().z : box.min().z);
        const Vector4 clip = viewProjection * (toWorld * Vector4(local, 1.0f));
        // Dividing by a w near zero or below it would throw the corner far off or mirror it.
        if (clip.w <= 1e-5f) {
            ++behind;
            continue;
        }
        const float u = (clip.x / clip.w + 1.0f) * 0.5f, v = (clip.y / clip.w + 1.0f) * 0.5f;
        x0 = std::min(x0, u);
        y0 = std::min(y0, v);
        x1 = std::max(x1, u);
        y1 = std::max(y1, v);
    }
    if (behind == 8) return {};
    if (behind > 0) return {0.0f, 0.0f, 1.0f, 1.0f};
    return Intersection({x0, y0, x1 - x0, y1 - y0}, {0.0f, 0.0f, 1.0f, 1.0f});
}

Rect Intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Union(const Rect& a, const Rect& b) {
    // An empty rectangle sits at the origin and would otherwise stretch the union to that corner.
    if (a.width <= 0.0f || a.height <= 0.0f) return b;
    if (b.width <= 0.0f || b.height <= 0.0f) return a;
    const float x0 = std::min(a.xMin(), b.xMin()), y0 = std::min(a.yMin(), b.yMin());
    const float x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.yMax(), b.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

bool BelowAPixel(const Rect& r, int width, int height) {
    // A width of 0.0005 on 1920 pixels is 0.96, which counts as too small.
    return r.width * float(width) < 1.0f || r.height * float(height) < 1.0f;
}

}  // namespace portal_view
