#pragma once
// The OpenGL 3.3 core / OpenGL ES 3.0 backend. Needs a current GL context (the windowed host
// makes one); draws passes into the default framebuffer or render textures, uploads textures
// and meshes on demand and compiles shaders on first use (a shader that fails is logged once
// and drawn with the magenta fallback).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gpu_device.h"
#include "platform/render/render_backend.h"

namespace engine {

class Shader;

class GlBackend final : public RenderBackend, public GpuDevice {
public:
    GlBackend();
    ~GlBackend() override;

    // Whether a usable context is current (GL 3.3 or GLES 3.0 and up); `why` says why not.
    static bool ContextUsable(std::string& why);
    // "#version 330 core" on desktop GL, "#version 300 es" on GLES.
    const std::string& versionLine() const { return versionLine_; }

    bool draws() const override { return true; }
    const char* name() const override { return "opengl"; }
    void BeginFrame() override;
    void BeginPass(const PassInfo& pass) override;
    void Draw(const PassInfo& pass, const DrawItem& item) override;
    void RenderShadowMap(const ShadowPass& pass, const std::vector<DrawItem>& casters) override;
    void EndPass() override;
    void Blit(Texture& source, RenderTexture& destination, const PixelRect& viewport,
              Material* material) override;
    bool ReadPixels(RenderTexture& source, const PixelRect& rect,
                    std::vector<Color32>& out) override;
    void EndFrame() override;

    void* NativeTexture(Texture& texture) override;
    bool MakeRenderTarget(RenderTexture& texture) override;

    // Drains the GL error queue (EndFrame does so each frame): the first error of each kind is
    // logged, all are counted. Returns how many were found now.
    int CollectErrors();
    // Errors found since the backend was made.
    uint64_t errorCount() const { return errorCount_; }

    // The program for `shader` (compiled now when needed); 0 when neither it nor the fallback
    // compiles. Exposed for tests of shader errors.
    unsigned ProgramFor(const Shader& shader);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string versionLine_;
    std::vector<unsigned> reportedErrors_;
    uint64_t errorCount_ = 0;
};

}  // namespace engine
