#pragma once
// A picture kept on the CPU (RGBA8, row 0 at the bottom) and uploaded to the GPU when drawn.
// Made in code from pixels, or loaded from a PNG/JPEG/TGA/BMP file with stb_image. A texture
// made with a mip chain also keeps halved copies of itself down to 1 x 1 (each pixel the
// alpha-weighted average of the pixels it covers), remade after every change before they are
// next read or uploaded, so that distant surfaces sample an average instead of shimmering.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/color32.h"
#include "platform/render/texture.h"

namespace engine {

class Texture2D : public Texture {
public:
    // Filled with opaque white. A non-positive size is logged and becomes 1 x 1.
    Texture2D(int width, int height, bool mipChain = false);

    // `pixels` holds width * height entries, bottom row first; a wrong count is logged and the
    // texture keeps white pixels.
    static std::shared_ptr<Texture2D> Create(int width, int height, std::vector<Color32> pixels,
                                             bool mipChain = false);
    // Null, with a logged error, when the file is missing or unreadable.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::filesystem::path& path);
    static std::shared_ptr<Texture2D> LoadFromMemory(std::span<const uint8_t> encoded);
    // Shared 1 x 1 textures for materials without a texture.
    static const std::shared_ptr<Texture2D>& whiteTexture();
    static const std::shared_ptr<Texture2D>& blackTexture();

    // Coordinates outside the texture are clamped.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    const std::vector<Color32>& pixels() const { return pixels_; }
    // Same size rules as Create.
    void SetPixels(std::vector<Color32> pixels);
    // Marks the pixels changed, so the GPU copy (and the mip chain) is refreshed before the next
    // draw.
    void Apply() { Touch(); }

    // The mip chain: 1 + floor(log2(max(width, height))) levels with one, else 1. Level 0 is the
    // picture itself; a level outside the chain reads the nearest one.
    int mipmapCount() const override;
    int mipWidth(int level) const;
    int mipHeight(int level) const;
    const std::vector<Color32>& GetMipPixels(int level) const;

    // Writes a PNG; false with a logged error when it cannot.
    bool EncodeToPNGFile(const std::filesystem::path& path) const;

private:
    void UpdateMipmaps() const;

    std::vector<Color32> pixels_;
    bool mipChain_ = false;
    // Levels 1 and down, made from the pixels of version mipsVersion_.
    mutable std::vector<std::vector<Color32>> mips_;
    mutable uint64_t mipsVersion_ = 0;
};

}  // namespace engine
