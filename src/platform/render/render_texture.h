#pragma once
// An off-screen picture that cameras render into and materials sample: colour plus an optional
// depth-and-stencil buffer, at a fixed size. Shared asset (std::shared_ptr). Temporary render
// textures come from a pool (GetTemporary / ReleaseTemporary).
#include <memory>

#include "platform/render/texture.h"

namespace engine {

enum class RenderTextureFormat { Default, ARGB32 };

class RenderTexture : public Texture {
public:
    // `depthBits` 0 gives no depth buffer; 16, 24 or 32 give depth (24 and 32 with stencil).
    // A non-positive size is logged; such a texture is never created and never drawn into.
    RenderTexture(int width, int height, int depthBits = 24,
                  RenderTextureFormat format = RenderTextureFormat::Default);
    ~RenderTexture() override;

    int depth() const { return depthBits_; }
    RenderTextureFormat format() const { return format_; }
    bool valid() const { return width_ > 0 && height_ > 0; }

    // GPU storage is made on first use; Create makes it now. False for an invalid size and when
    // the GPU cannot make it (too large for it, out of memory), which the device logs once.
    bool Create();
    void Release();
    bool IsCreated() const { return created_; }

    // A pooled texture of the given size (screen size when width or height is 0 or less).
    static std::shared_ptr<RenderTexture> GetTemporary(int width = 0, int height = 0,
                                                       int depthBits = 0);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    // Drops pooled textures that nobody holds (the render system calls it at the end of frames).
    static void CollectTemporaries();

    // How many camera renders and blits have written this texture.
    uint64_t writeCount() const { return writes_; }
    void NoteWritten() {
        ++writes_;
        if (!screen_) ++changes_;
    }

    // The stand-in for the window's own framebuffer, so that the screen can be the destination
    // of image post-processing like any render texture. Kept by the render system.
    bool isScreen() const { return screen_; }
    static std::shared_ptr<RenderTexture> CreateScreenTarget();
    void ResizeScreenTarget(int width, int height);

private:
    bool screen_ = false;
    int depthBits_;
    RenderTextureFormat format_;
    bool created_ = false;
    uint64_t writes_ = 0;
};

}  // namespace engine
