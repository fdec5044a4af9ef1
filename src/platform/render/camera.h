#pragma once
// A camera: renders the renderers on its layers, every frame when enabled (in order of depth)
// or on demand through Render(), into the screen or a render texture. Camera space looks
// along -z with GL-style clip space.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/layer_mask.h"
#include "platform/math/ray.h"
#include "platform/math/rect.h"
#include "platform/render/render_texture.h"
#include "platform/render/render_types.h"

namespace engine {

class RenderSystem;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void set_fieldOfView(float fieldOfView) { fieldOfView_ = fieldOfView; }
    float nearClipPlane() const { return nearClipPlane_; }
    void set_nearClipPlane(float nearClipPlane) { nearClipPlane_ = nearClipPlane; }
    float farClipPlane() const { return farClipPlane_; }
    void set_farClipPlane(float farClipPlane) { farClipPlane_ = farClipPlane; }
    bool orthographic() const { return orthographic_; }
    void set_orthographic(bool orthographic) { orthographic_ = orthographic; }
    float orthographicSize() const { return orthographicSize_; }  // half height in world units
    void set_orthographicSize(float orthographicSize) { orthographicSize_ = orthographicSize; }
    // The viewport, normalised within the target.
    const Rect& rect() const { return rect_; }
    void set_rect(const Rect& rect) { rect_ = rect; }
    float depth() const { return depth_; }  // lower renders first
    void set_depth(float depth) { depth_ = depth; }
    int cullingMask() const { return cullingMask_; }
    void set_cullingMask(int cullingMask) { cullingMask_ = cullingMask; }
    // The part of the viewport a render touches, normalised across it: outside it nothing is
    // cleared or drawn, and renderers wholly outside it are culled. Views through small
    // windows (portals) render only the pixels the window covers.
    const Rect& scissorRect() const { return scissorRect_; }
    void set_scissorRect(const Rect& scissorRect) { scissorRect_ = scissorRect; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void set_clearFlags(CameraClearFlags clearFlags) { clearFlags_ = clearFlags; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void set_backgroundColor(const Color& backgroundColor) { backgroundColor_ = backgroundColor; }

    // Null renders to the screen.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void set_targetTexture(std::shared_ptr<RenderTexture> texture) { target_ = std::move(texture); }

    // Width over height of the viewport, unless set.
    float aspect() const;
    void set_aspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }

    // The viewport in pixels of the target.
    Rect pixelRect() const;
    int pixelWidth() const { return int(pixelRect().width); }
    int pixelHeight() const { return int(pixelRect().height); }

    // The projection from the settings above, unless one was set (until ResetProjectionMatrix).
    Matrix4x4 projectionMatrix() const;
    void set_projectionMatrix(const Matrix4x4& m) { projection_ = m; }
    void ResetProjectionMatrix() { projection_.reset(); }
    // From world to camera space (looking along -z), unless one was set.
    Matrix4x4 worldToCameraMatrix() const;
    void set_worldToCameraMatrix(const Matrix4x4& m) { view_ = m; }
    void ResetWorldToCameraMatrix() { view_.reset(); }
    Matrix4x4 cameraToWorldMatrix() const { return Inverse(worldToCameraMatrix()); }
    // The current projection with its near plane replaced by `clipPlane` (camera space).
    Matrix4x4 CalculateObliqueMatrix(const Vector4& clipPlane) const;

    // Conversions. Viewport points are normalised (0..1 across the camera's rect); screen points
    // are pixels of the target (origin bottom-left); z is the distance in world units in front
    // of the camera. Rays start on the near plane.
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    Vector3 ScreenToViewportPoint(const Vector3& screenPoint) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewportPoint) const;

    // Renders now into the current target, whether or not the camera is enabled.
    void Render();

    // The first enabled camera tagged "MainCamera"; null when there is none.
    static Camera* main();
    // The camera rendering right now (inside camera and renderer hooks); null otherwise.
    static Camera* current();
    static std::vector<Camera*> allCameras();

    CameraView BuildView() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    float depth_ = 0.0f;
    int cullingMask_ = LayerMask::kEverything;
    Rect scissorRect_{0.0f, 0.0f, 1.0f, 1.0f};
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};

    Vector3 ViewportToNdc(const Vector3& viewportPoint) const;
    Rect ClampedScissor() const;
    std::shared_ptr<RenderTexture> target_;
    std::optional<float> aspect_;
    std::optional<Matrix4x4> projection_;
    std::optional<Matrix4x4> view_;
    RenderSystem* system_ = nullptr;
};

}  // namespace engine
