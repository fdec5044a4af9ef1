#pragma once
// The world's renderer: knows every camera, renderer and light; in the frame's render phase it
// renders the enabled cameras in order of depth; it renders cameras on demand; it marks what
// each camera saw; it raises the camera and renderer hooks and runs the post-processing
// chain; and it keeps a log of renders that tests read. Drawing is left to the backend the
// host installed (headless unless a window made a GL one).
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/subsystem.h"
#include "platform/render/material.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_texture.h"
#include "platform/render/shadow_map_cache.h"
#include "platform/render/sprite_batcher.h"
#include "platform/render/texture_2d.h"

namespace engine {

class Camera;
class Light;
class Renderer;
class World;

struct RenderRecord {
    // Shadow: the sun's shadow map ("camera" is the light's object, "drawn" the casters).
    enum class Kind { Camera, Blit, Shadow };
    Kind kind = Kind::Camera;
    uint64_t frame = 0;
    std::string camera;  // the camera's object name (empty for a blit)
    Ref<Camera> cameraRef;
    std::string target;                      // "screen" or the render texture's name
    const RenderTexture* texture = nullptr;  // the target; null for the screen
    bool onDemand = false;                   // Camera::Render rather than the frame's pass
    int drawn = 0;                           // renderers the camera drew
    // Draw calls of the sprite renderers among them: one per picture when sprites are merged.
    int spriteDraws = 0;
    std::vector<std::string> objects;  // their object names (when recording them)
};

class RenderSystem final : public Subsystem {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    // ---- backend, chosen by the host
    void UseBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }

    // ---- frame phases
    void Render() override;
    void OnSceneUnloaded(const Scene& scene) override;
    int order() const override { return 100; }

    // Renders one camera now (the frame's pass, or on demand).
    void RenderCamera(Camera& camera, bool onDemand);
    void Blit(Texture& source, RenderTexture& destination, Material* material);

    // ---- registries (the components register themselves while enabled)
    void Register(Renderer& r);
    void Unregister(Renderer& r);
    void Register(Camera& c);
    void Unregister(Camera& c);
    void Register(Light& l);
    void Unregister(Light& l);
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    // What every camera's picture depends on apart from the camera itself: each drawn renderer's
    // placement, layer, material and draw state, the lights and their shadows, the sky, the
    // ambient light, the fog and the changes of textures. Equal values mean a camera that has not
    // moved would draw the same.
    uint64_t SceneSignature() const;
    // Enabled cameras, by depth (ties in the order they were enabled).
    std::vector<Camera*> cameras() const;
    Camera* mainCamera() const;
    Camera* currentCamera() const { return current_.empty() ? nullptr : current_.back(); }
    // Rises at the start of every render phase; renderers seen since carry it.
    uint64_t visibilitySerial() const { return serial_; }

    // ---- scene settings (RenderSettings reads these)
    std::shared_ptr<Material> skybox;
    Color ambientLight{0.35f, 0.37f, 0.42f, 1.0f};
    FogSetup fog;
    float shadowDistance = 40.0f;
    // Sprites that share a picture and a material drawn in one call per pass (off: one each).
    bool batchSprites = true;

    // ---- the sun's shadows
    static constexpr int kShadowResolution = 2048;
    // While casters move, the map is drawn every this many frames (a moving caster's shadow
    // trails it by up to one frame less); a still scene's map is drawn once.
    static constexpr int kShadowRedrawPeriod = 2;
    // The shadow map of the frame rendered last (disabled when none was drawn).
    const ShadowSetup& shadowSetup() const { return shadow_; }

    // ---- the screen and its pixels
    RenderTexture& screenTarget();
    // Where cameras that draw to the screen render: the screen, or at a resolution scale below
    // 1 (with a backend that draws) a smaller picture stretched onto the screen at the end of
    // the render phase.
    RenderTexture& sceneTarget();
    // The screen's pixels (bottom row first) as drawn so far; null when the backend keeps none.
    std::shared_ptr<Texture2D> ReadScreen();
    std::shared_ptr<Texture2D> ReadTexture(RenderTexture& texture);

    // ---- the render log (the most recent records; older ones are dropped)
    const std::deque<RenderRecord>& log() const { return log_; }
    void ClearLog() { log_.clear(); }
    // Records since frame `frame`, of renders by `camera` (any when empty).
    std::vector<RenderRecord> RendersSince(uint64_t frame, std::string_view camera = {}) const;
    void set_recordObjects(bool on) { recordObjects_ = on; }
    static constexpr size_t kLogLimit = 4096;

private:
    const Light* Sun() const;
    Camera* ShadowViewer() const;
    void UpdateShadows();
    ShadowBox ShadowBoxFor(const Light& sun, const CameraView& eye) const;
    int CollectCasters(const CameraView& light, const CameraView& eye, const Camera& viewer);
    static ShadowSetup ShadowLookup(const Light& sun, const ShadowBox& box);
    void PresentScaledScene();
    LightSetup GatherLights(const Vector3& cameraPosition) const;
    void Note(RenderRecord record);
    // Returns the draw calls of the sprites.
    int RenderInto(Camera& camera, const CameraView& view, RenderTexture& target,
                   const PixelRect& viewport, const std::vector<Renderer*>& visible);
    Material* SkyFor(const Camera& camera) const;
    PixelRect ViewportOf(const Camera& camera, const RenderTexture& target) const;
    static PixelRect ScissorOf(const Rect& part, const PixelRect& viewport);

    World& world_;
    std::unique_ptr<RenderBackend> backend_;
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<Camera*> current_;
    std::shared_ptr<RenderTexture> screen_;
    std::shared_ptr<RenderTexture> scaledScene_;  // the scene below full resolution
    bool scaledThisFrame_ = false;
    ShadowSetup shadow_;
    uint64_t shadowSerial_ = 0;
    std::vector<DrawItem> casters_;
    ShadowMapCache shadowCache_;
    int staleFrames_ = 0;  // frames the map has been stale for
    std::vector<Renderer*> casterRenderers_;
    SpriteBatcher casterBatcher_;
    SpriteBatcher passBatcher_;
    int casterSpriteDraws_ = 0;  // of the casters collected last
    PixelRect blitScreenViewport_;
    std::deque<RenderRecord> log_;
    uint64_t serial_ = 0;
    bool recordObjects_ = false;
    std::vector<DrawItem> scratch_;
};

}  // namespace engine
