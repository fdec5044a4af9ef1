#pragma once
// Plain data that passes between the render system, renderers and the backends.
#include <cstdint>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/matrix.h"
#include "platform/math/rect.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class Texture;
class RenderTexture;

// Six planes (n, d) with n.p + d >= 0 inside: left, right, bottom, top, near, far.
struct Frustum {
    Vector4 planes[6];
    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    // Only the part of the view inside `part` (normalised across the viewport).
    static Frustum FromMatrix(const Matrix4x4& viewProjection, const Rect& part);
    // Conservative: true unless the box lies wholly outside one plane.
    bool Intersects(const Bounds& box) const;
};

// What one camera render sees.
struct CameraView {
    Camera* camera = nullptr;
    Matrix4x4 view;
    Matrix4x4 projection;
    Matrix4x4 viewProjection;
    Vector3 position{0.0f};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
    Rect scissor{0.0f, 0.0f, 1.0f, 1.0f};  // the part drawn, normalised across the viewport
    Frustum frustum;                       // of that part
};

// One mesh to draw with one material.
struct DrawItem {
    Mesh* mesh = nullptr;
    Material* material = nullptr;
    Matrix4x4 model;
    Texture* mainTexture = nullptr;  // replaces the material's "_MainTex" for this draw (sprites)
    float distance = 0.0f;           // from the camera, for sorting
    int queue = 0;
    bool receiveShadows = true;
    // Several sprites merged into one mesh in world space (`model` is the identity): drawn
    // writing depth where the picture is solid enough, so that batches of different pictures
    // hide each other as their distances say, whichever batch is drawn first.
    bool merged = false;
};

// What sprite renderers must share to be drawn in one call.
struct SpriteBatchKey {
    Material* material = nullptr;
    Texture* texture = nullptr;
    bool receiveShadows = true;
    constexpr bool operator==(const SpriteBatchKey&) const = default;
};

struct LightSetup {
    static constexpr int kMaxPointLights = 4;
    Color ambient{0.2f, 0.2f, 0.25f, 1.0f};
    Vector3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels
    Color directional{0.0f, 0.0f, 0.0f, 1.0f};
    int pointCount = 0;
    Vector3 pointPosition[kMaxPointLights]{};
    Color pointColor[kMaxPointLights]{};
    float pointRange[kMaxPointLights]{};
};

// Distance fog of the loaded scene (RenderSettings).
enum class FogMode { Linear, Exponential, ExponentialSquared };
struct FogSetup {
    bool enabled = false;
    FogMode mode = FogMode::ExponentialSquared;
    Color color{0.5f, 0.5f, 0.5f, 1.0f};
    float density = 0.01f;       // exponential modes
    float startDistance = 0.0f;  // linear: clear up to here
    float endDistance = 300.0f;  // linear: only fog from here on
};

// The sun's shadow map of the frame: what the lit shaders need to look it up.
struct ShadowSetup {
    bool enabled = false;
    bool soft = true;  // filtered over 2 x 2 filtered taps (percentage-closer filtering); else one
    float strength = 1.0f;
    // World to shadow-map coordinates: x, y in [0, 1] across the map, z the depth there (with
    // the depth bias taken off).
    Matrix4x4 worldToShadow;
    float texelSize = 1.0f / 2048.0f;  // of the map, in map coordinates
    float normalOffset = 0.05f;        // metres a receiver's point moves along its normal
    Vector3 centre{0.0f};              // of the sphere around the shadowed part of the view
    float radius = 0.0f;
};

// The depth render of the shadow casters from the sun.
struct ShadowPass {
    const CameraView* view = nullptr;  // the light's view (orthographic)
    int resolution = 2048;             // the map is resolution x resolution
};

// Integer pixel rectangle (origin bottom-left).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// One camera render as the backend sees it.
struct PassInfo {
    const CameraView* view = nullptr;
    RenderTexture* target = nullptr;  // never null: the screen is a render texture too
    PixelRect viewport;
    PixelRect scissor;  // within the viewport: nothing outside it is cleared or drawn
    bool clearColor = true;
    bool clearDepth = true;
    Color background{0.0f, 0.0f, 0.0f, 1.0f};
    Material* sky = nullptr;  // drawn as the background when set
    LightSetup lights;
    FogSetup fog;
    const ShadowSetup* shadow = nullptr;  // the frame's sun shadows; null or disabled: none
    float time = 0.0f;
};

}  // namespace engine
