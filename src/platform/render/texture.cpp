/*
 * Keeps one process-wide device pointer for the code that draws, and the sampling setters, which
 * raise the version only on a real change so that repeated settings cause no new upload.
 */
#include "platform/render/texture.h"

#include <algorithm>

#include "platform/render/gpu_device.h"

namespace engine {

namespace {
GpuDevice* g_device = nullptr;
}

GpuDevice* GpuDevice::current() {
    return g_device;
}
void GpuDevice::SetCurrent(GpuDevice* device) {
    g_device = device;
}

void Texture::set_filterMode(FilterMode mode) {
    if (mode == filterMode_) return;
    filterMode_ = mode;
    Touch();
}

void Texture::set_wrapMode(TextureWrapMode mode) {
    if (mode == wrapMode_) return;
    wrapMode_ = mode;
    Touch();
}

void Texture::set_anisoLevel(int level) {
    // Clamped before the comparison, so asking for 20 on a texture already at 16 changes nothing.
    level = std::clamp(level, 1, 16);
    if (level == anisoLevel_) return;
    anisoLevel_ = level;
    Touch();
}

void* Texture::GetNativeTexturePtr() {
    GpuDevice* device = GpuDevice::current();
    return device ? device->NativeTexture(*this) : nullptr;
}

}  // namespace engine
