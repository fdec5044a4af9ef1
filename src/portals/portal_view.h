#pragma once
// What both portal renderers share: where the portal camera stands for a view through a
// portal, the near plane that cuts away everything behind the partner, and the part of the
// screen that a portal covers.
#include "platform/math/math.h"
#include "platform/math/rect.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class Portal;

namespace portal_view {

// Moves `camera` to where a viewer at its pose, looking into `in`, is relative to `out`.
void PlaceVirtualCamera(engine::Transform& camera, const engine::Transform& in,
                        const engine::Transform& out);

// The plane of `out` (facing out of its surface) in the camera space of `portalCamera`.
engine::Vector4 CameraSpacePlane(const engine::Camera& portalCamera, const engine::Transform& out);

// Gives `portalCamera` the projection of `mainCamera` with its near plane on `out`'s plane.
void SetObliqueNearPlane(engine::Camera& portalCamera, const engine::Camera& mainCamera,
                         const engine::Transform& out);

// The part of `camera`'s viewport (normalised, clamped to [0, 1]) covered by the portal's
// surface; empty when the camera sees its back or it is wholly off screen. A surface that
// reaches behind the camera covers the whole viewport (no tighter bound is worth the cost); one
// wholly behind it covers nothing.
engine::Rect CoveredRect(const engine::Camera& camera, const Portal& portal);

engine::Rect Intersection(const engine::Rect& a, const engine::Rect& b);
engine::Rect Union(const engine::Rect& a, const engine::Rect& b);
// Less than a pixel of a `width` × `height` target in either direction.
bool BelowAPixel(const engine::Rect& r, int width, int height);

}  // namespace portal_view
