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

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;      // half height in world units
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport, normalised within the target
    float depth = 0.0f;                 // lower renders first
    int cullingMask = LayerMask::kEverything;
    // The part of the viewport a render touches, normalised across it: outside it nothing is
    // cleared or drawn, and renderers wholly outside it are culled. Views through small
    // windows (portals) render only the pixels the window covers.
    Rect scissorRect{0.0f, 0.0f, 1.0f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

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
    Vector3 ViewportToNdc(const Vector3& viewportPoint) const;
    Rect ClampedScissor() const;
    std::shared_ptr<RenderTexture> target_;
    std::optional<float> aspect_;
    std::optional<Matrix4x4> projection_;
    std::optional<Matrix4x4> view_;
    RenderSystem* system_ = nullptr;
};

}  // namespace engine
