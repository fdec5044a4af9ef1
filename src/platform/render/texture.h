#pragma once
// Base of every texture asset (pictures made in code or loaded, render textures). Textures are
// shared assets held by std::shared_ptr; their GPU copies are made on demand by the GL device.
#include <cstdint>
#include <string>

#include "platform/render/gpu_resource.h"

namespace engine {

// Trilinear also blends between the mipmap levels of a texture that keeps a chain (on others it
// samples as Bilinear).
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture {
public:
    Texture(int width, int height) : width_(width), height_(height) {}
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    FilterMode filterMode() const { return filterMode_; }
    void set_filterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void set_wrapMode(TextureWrapMode mode);
    // Anisotropic filtering, 1 (off) to 16, for surfaces seen at a glancing angle (floors); the
    // device uses as much of it as it has. Values outside are clamped.
    int anisoLevel() const { return anisoLevel_; }
    void set_anisoLevel(int level);
    // Levels of the mipmap chain the GPU copy holds (1: the picture alone).
    virtual int mipmapCount() const { return 1; }

    // The GPU object (a GL texture name) for drawing with other libraries, e.g. an ImGui
    // ImTextureID; uploads first when needed. Null without a GPU device (headless).
    void* GetNativeTexturePtr();

    // Rises whenever the pixels or sampling change, so the device knows to upload again.
    uint64_t version() const { return version_; }
    GpuSlot& gpu() { return gpu_; }
    // Changes of any texture's pixels or sampling, and renders into any off-screen texture, so
    // far: what a picture that samples textures depends on.
    static uint64_t changes() { return changes_; }

protected:
    void Touch() {
        ++version_;
        ++changes_;
    }
    static inline uint64_t changes_ = 0;
    int width_;
    int height_;

private:
    std::string name_;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    int anisoLevel_ = 1;
    uint64_t version_ = 1;
    GpuSlot gpu_;
};

}  // namespace engine
