/*
 * Derives a camera's matrices, viewport and frustum from its settings and transform, and converts
 * points between world, viewport and screen space. Nothing is cached, so a changed setting shows
 * in the next call. An aspect, projection or view matrix set by hand wins over the derived one.
 * Screen conversions go through viewport space by way of pixelRect, and BuildView gathers the
 * results for a render. OnEnable registers the camera with its world's render system and OnDisable
 * takes it out.
 */
#include "platform/render/camera.h"

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"

namespace engine {

Camera::Camera() = default;
Camera::~Camera() {
    // system_ stays set after OnDisable, so Unregister can run a second time for the same camera
    // and has to allow for that.
    if (system_) system_->Unregister(*this);
}

void Camera::OnEnable() {
    system_ = &gameObject().world().GetSubsystem<RenderSystem>();
    system_->Register(*this);
}

void Camera::OnDisable() {
    if (system_) system_->Unregister(*this);
}

Rect Camera::pixelRect() const {
    const float w = target_ ? float(target_->width()) : float(Screen::width());
    const float h = target_ ? float(target_->height()) : float(Screen::height());
    // Edges are clamped, not the size, so a rect reaching past the target keeps just the part
    // inside: x from -0.25 to 0.25 on 800 pixels gives x 0, width 200.
    const float x0 = Mathf::Clamp01(rect_.xMin()) * w, y0 = Mathf::Clamp01(rect_.yMin()) * h;
    const float x1 = Mathf::Clamp01(rect_.xMax()) * w, y1 = Mathf::Clamp01(rect_.yMax()) * h;
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float Camera::aspect() const {
    if (aspect_) return *aspect_;
    const Rect r = pixelRect();
    // An empty viewport reads as square, which avoids dividing by zero.
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (projection_) return *projection_;
    // Keeps near above zero and far beyond near: near 0.3 with far 0.1 gives far 0.301.
    const float n = std::max(nearClipPlane_, 1e-4f), f = std::max(farClipPlane_, n + 1e-3f);
    if (orthographic_) {
        const float h = orthographicSize_, w = h * aspect();
        return Orthographic(-w, w, -h, h, n, f);
    }
    return Perspective(Mathf::Clamp(fieldOfView_, 1e-3f, 179.0f), aspect(), n, f);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (view_) return *view_;
    // Inverse of the unscaled pose, then z flipped: camera space looks along -z.
    const Transform& t = transform();
    Matrix4x4 m = Inverse(TRS(t.position(), t.rotation(), Vec3::one));
    Matrix4x4 flip;
    flip(2, 2) = -1.0f;
    return flip * m;
}

Matrix4x4 Camera::CalculateObliqueMatrix(const Vector4& clipPlane) const {
    return engine::CalculateObliqueMatrix(projectionMatrix(), clipPlane);
}

Vector3 Camera::ViewportToNdc(const Vector3& p) const {
    return {p.x * 2.0f - 1.0f, p.y * 2.0f - 1.0f, 0.0f};
}

Ray Camera::ViewportPointToRay(const Vector3& p) const {
    // Unprojects the point at both ends of clip depth, -1 near and 1 far, so the same steps serve
    // perspective, orthographic and hand-set matrices.
    const Matrix4x4 inv = Inverse(projectionMatrix() * worldToCameraMatrix());
    const Vector3 ndc = ViewportToNdc(p);
    const Vector3 nearPoint = MultiplyPoint(inv, {ndc.x, ndc.y, -1.0f});
    const Vector3 farPoint = MultiplyPoint(inv, {ndc.x, ndc.y, 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& p) const {
    return ViewportPointToRay(ScreenToViewportPoint(p));
}

// z comes from camera space, not clip space: it is negative for a point behind the camera, whose x
// and y still get values, so test z before using them.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 eye = worldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix() * eye;
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -eye.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& p) const {
    // Along the line through this viewport point, the place whose camera-space depth is p.z.
    const Matrix4x4 invProj = Inverse(projectionMatrix());
    const Vector3 ndc = ViewportToNdc(p);
    const Vector3 a = MultiplyPoint(invProj, {ndc.x, ndc.y, -1.0f});
    const Vector3 b = MultiplyPoint(invProj, {ndc.x, ndc.y, 1.0f});
    const float dz = b.z - a.z;
    // Points ahead have negative camera-space z, so depth p.z lies at -p.z. With near 1, far 11
    // and p.z 6: a.z = -1, dz = -10, t = (-6 + 1) / -10 = 0.5.
    const float t = std::fabs(dz) > 1e-12f ? (-p.z - a.z) / dz : 0.0f;
    const Vector3 eye = a + (b - a) * t;
    return MultiplyPoint3x4(cameraToWorldMatrix(), eye);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& p) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(p));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& p) const {
    const Rect r = pixelRect();
    return {r.width > 0 ? (p.x - r.x) / r.width : 0.0f,
            r.height > 0 ? (p.y - r.y) / r.height : 0.0f, p.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& p) const {
    const Rect r = pixelRect();
    return {r.x + p.x * r.width, r.y + p.y * r.height, p.z};
}

Rect Camera::ClampedScissor() const {
    const float x0 = Mathf::Clamp01(scissorRect_.xMin()), y0 = Mathf::Clamp01(scissorRect_.yMin());
    const float x1 = Mathf::Clamp01(scissorRect_.xMax()), y1 = Mathf::Clamp01(scissorRect_.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

CameraView Camera::BuildView() const {
    CameraView v;
    v.camera = const_cast<Camera*>(this);
    v.view = worldToCameraMatrix();
    v.projection = projectionMatrix();
    v.viewProjection = v.projection * v.view;
    const Matrix4x4 toWorld = Inverse(v.view);
    v.position = Vector3(toWorld.GetColumn(3));
    // Column 2 is the camera's +z axis, which points backwards, hence the minus. Reading the axes
    // from the view matrix keeps them right when it was set by hand.
    v.forward = Normalize(-Vector3(toWorld.GetColumn(2)));
    v.up = Normalize(Vector3(toWorld.GetColumn(1)));
    v.scissor = ClampedScissor();
    // The scissor is already clamped, so an oversized one also counts as full here.
    v.frustum = v.scissor == Rect(0.0f, 0.0f, 1.0f, 1.0f)
                    ? Frustum::FromMatrix(v.viewProjection)
                    : Frustum::FromMatrix(v.viewProjection, v.scissor);
    return v;
}

void Camera::Render() {
    // Looked up afresh because system_ is null until the camera is first enabled.
    gameObject().world().GetSubsystem<RenderSystem>().RenderCamera(*this, true);
}

Camera* Camera::main() {
    World* w = World::currentOrNull();
    RenderSystem* s = w ? w->FindSubsystem<RenderSystem>() : nullptr;
    return s ? s->mainCamera() : nullptr;
}

Camera* Camera::current() {
    World* w = World::currentOrNull();
    RenderSystem* s = w ? w->FindSubsystem<RenderSystem>() : nullptr;
    return s ? s->currentCamera() : nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    World* w = World::currentOrNull();
    RenderSystem* s = w ? w->FindSubsystem<RenderSystem>() : nullptr;
    return s ? s->cameras() : std::vector<Camera*>{};
}

}  // namespace engine
