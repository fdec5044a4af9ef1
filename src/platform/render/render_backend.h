#pragma once
// What draws: the GL backend in a window, the headless backend everywhere else. The render
// system does culling, hooks, ordering and the render log for both; a backend only turns
// passes, draws and blits into pictures.
#include <vector>

#include "platform/render/color32.h"
#include "platform/render/render_types.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // False for a backend that draws nothing; renderers are then not asked for geometry.
    virtual bool draws() const = 0;
    virtual const char* name() const = 0;

    virtual void BeginFrame() {}
    virtual void BeginPass(const PassInfo& pass) = 0;
    virtual void Draw(const PassInfo& pass, const DrawItem& item) = 0;
    virtual void EndPass() {}
    // Renders the depth of `casters` (collected for the main camera's view, so billboards face
    // it) into the sun's shadow map, which passes with a ShadowSetup then sample.
    virtual void RenderShadowMap(const ShadowPass& pass, const std::vector<DrawItem>& casters) = 0;
    // Full-target copy of `source` into `destination` (within `viewport`) through `material`.
    virtual void Blit(Texture& source, RenderTexture& destination, const PixelRect& viewport,
                      Material* material) = 0;
    // Reads `rect` of the texture (or the screen stand-in) into `out`, bottom row first.
    // False when the backend keeps no pixels.
    virtual bool ReadPixels(RenderTexture& source, const PixelRect& rect,
                            std::vector<Color32>& out) = 0;
    virtual void EndFrame() {}
};

// Keeps no pixels: every call is accepted and nothing is drawn.
class HeadlessBackend final : public RenderBackend {
public:
    bool draws() const override { return false; }
    const char* name() const override { return "headless"; }
    void BeginPass(const PassInfo&) override {}
    void Draw(const PassInfo&, const DrawItem&) override {}
    void RenderShadowMap(const ShadowPass&, const std::vector<DrawItem>&) override {}
    void Blit(Texture&, RenderTexture&, const PixelRect&, Material*) override {}
    bool ReadPixels(RenderTexture&, const PixelRect&, std::vector<Color32>&) override {
        return false;
    }
};

}  // namespace engine
