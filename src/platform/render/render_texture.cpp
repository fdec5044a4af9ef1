/*
 * Keeps the size and creation state of render targets, and recycles temporary ones through one
 * pool shared by all callers. GetTemporary lends an entry out, ReleaseTemporary marks it free, and
 * CollectTemporaries drops it once it has stayed free long enough. GPU storage is separate from
 * the object: Create asks the current device for it and Release gives it up, while the object
 * keeps its size and can be created again.
 */
#include "platform/render/render_texture.h"

#include <algorithm>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/render/gpu_device.h"

namespace engine {

namespace {
struct PoolEntry {
    std::shared_ptr<RenderTexture> texture;
    bool inUse = false;
    int idleFrames = 0;
};
std::vector<PoolEntry>& Pool() {
    static std::vector<PoolEntry> pool;
    return pool;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : Texture(width, height), depthBits_(depthBits), format_(format) {
    if (!valid())
        Debug::LogErrorf("RenderTexture: size {} x {} is not valid; nothing will be drawn into it.",
                         width, height);
    set_wrapMode(TextureWrapMode::Clamp);
}

RenderTexture::~RenderTexture() = default;

std::shared_ptr<RenderTexture> RenderTexture::CreateScreenTarget() {
    auto t = std::make_shared<RenderTexture>(Screen::width(), Screen::height(), 24);
    t->screen_ = true;
    t->set_name("screen");
    return t;
}

void RenderTexture::ResizeScreenTarget(int width, int height) {
    if (!screen_ || width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
}

bool RenderTexture::Create() {
    if (!valid()) return false;
    if (created_) return true;
    // Headless there is no storage to make.
    GpuDevice* device = GpuDevice::current();
    // Without a device the texture counts as created, so IsCreated still turns true. A failed
    // MakeRenderTarget leaves the flag false, and the next call tries again.
    created_ = !device || device->MakeRenderTarget(*this);
    return created_;
}

void RenderTexture::Release() {
    created_ = false;
    gpu().resource.reset();
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits) {
    if (width <= 0 || height <= 0) {
        width = Screen::width();
        height = Screen::height();
    }
    for (auto& e : Pool()) {
        // The match is exact: a request for 512 x 512 with depth 24 passes over a free 512 x 512
        // entry with depth 0 and gets a new texture.
        if (!e.inUse && e.texture->width() == width && e.texture->height() == height &&
            e.texture->depth() == depthBits) {
            e.inUse = true;
            e.idleFrames = 0;
            return e.texture;
        }
    }
    auto t = std::make_shared<RenderTexture>(width, height, depthBits);
    t->set_name("TempBuffer");
    Pool().push_back({t, true, 0});
    return t;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    for (auto& e : Pool()) {
        if (e.texture == texture) {
            e.inUse = false;
            return;
        }
    }
    if (texture)
        Debug::LogWarning("RenderTexture.ReleaseTemporary: texture was not a temporary one.");
}

void RenderTexture::CollectTemporaries() {
    // Unused for a few frames: let it go (the screen may have changed size).
    auto& pool = Pool();
    for (auto& e : pool)
        if (!e.inUse) ++e.idleFrames;
    // A free entry survives counts 1 to 8 and goes on the ninth collection in a row. Lending it
    // out again restarts the count at 0.
    std::erase_if(pool, [](const PoolEntry& e) { return !e.inUse && e.idleFrames > 8; });
}

}  // namespace engine
