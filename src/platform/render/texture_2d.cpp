/*
 * Builds pictures from pixels or encoded images, edits them, and derives their mipmaps. Both
 * loaders decode with stb to four channels, flip the rows in FromTopDownRGBA and end in Create, so
 * a loaded picture passes the same size check as one made in code. Edits go through Touch, which
 * raises the version; the mip levels are rebuilt only when a read finds that version different
 * from the one they were made from.
 */
#include "platform/render/texture_2d.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"

namespace engine {

namespace {

int PositiveOrOne(int v, const char* what) {
    if (v > 0) return v;
    Debug::LogErrorf("Texture2D: {} must be positive, got {}; using 1.", what, v);
    return 1;
}

// stb hands rows top first; textures keep the bottom row first, as GL samples them.
std::shared_ptr<Texture2D> FromTopDownRGBA(const unsigned char* data, int w, int h) {
    std::vector<Color32> pixels(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        // With h = 3, texture row 0 comes from stb row 2, row 1 from row 1 and row 2 from row 0.
        const unsigned char* row = data + size_t(h - 1 - y) * size_t(w) * 4;
        std::copy_n(reinterpret_cast<const Color32*>(row), w, pixels.begin() + ptrdiff_t(y) * w);
    }
    return Texture2D::Create(w, h, std::move(pixels));
}

}  // namespace

// The base is built first, so pixels_ is sized from the corrected width_ and height_, not from the
// raw arguments, and holds at least one pixel.
Texture2D::Texture2D(int width, int height, bool mipChain)
    : Texture(PositiveOrOne(width, "width"), PositiveOrOne(height, "height")),
      pixels_(size_t(width_) * size_t(height_), Color32(255, 255, 255, 255)),
      mipChain_(mipChain) {}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, std::vector<Color32> pixels,
                                             bool mipChain) {
    auto t = std::make_shared<Texture2D>(width, height, mipChain);
    t->SetPixels(std::move(pixels));
    return t;
}

void Texture2D::SetPixels(std::vector<Color32> pixels) {
    // GetPixel, UpdateMipmaps and the PNG writer index by width_ and height_, so the count must
    // match them. A refused vector leaves the old pixels and the version as they were.
    if (pixels.size() != pixels_.size()) {
        Debug::LogErrorf("Texture2D '{}': {} pixels given for a {} x {} texture; ignored.", name(),
                         pixels.size(), width_, height_);
        return;
    }
    pixels_ = std::move(pixels);
    Touch();
}

std::shared_ptr<Texture2D> Texture2D::LoadFromMemory(std::span<const uint8_t> encoded) {
    int w = 0, h = 0, n = 0;
    unsigned char* data =
        stbi_load_from_memory(encoded.data(), int(encoded.size()), &w, &h, &n, STBI_rgb_alpha);
    if (!data) {
        Debug::LogErrorf("Texture2D: cannot decode image: {}", stbi_failure_reason());
        return nullptr;
    }
    auto t = FromTopDownRGBA(data, w, h);
    // The pixels were copied into the texture's own vector, so the stb buffer can go now.
    stbi_image_free(data);
    return t;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogErrorf("Texture2D: cannot open image file '{}'.", path.string());
        return nullptr;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    int w = 0, h = 0, n = 0;
    unsigned char* data =
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, STBI_rgb_alpha);
    if (!data) {
        Debug::LogErrorf("Texture2D: cannot read image file '{}': {}", path.string(),
                         stbi_failure_reason());
        return nullptr;
    }
    auto t = FromTopDownRGBA(data, w, h);
    stbi_image_free(data);
    // The folder and extension are dropped: "art/wall.png" is named "wall".
    t->set_name(path.stem().string());
    return t;
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    // Made on the first call and shared by every caller from then on, so an edit through one
    // pointer shows for all of them.
    static const auto t = [] {
        auto w = std::make_shared<Texture2D>(1, 1);
        w->set_name("white");
        return w;
    }();
    return t;
}

const std::shared_ptr<Texture2D>& Texture2D::blackTexture() {
    static const auto t = [] {
        auto b = Create(1, 1, {Color32(0, 0, 0, 255)});
        b->set_name("black");
        return b;
    }();
    return t;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    // Unlike GetPixel, a write outside is dropped; clamping it would paint over the edge pixels.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(y) * size_t(width_) + size_t(x)] = c;
    Touch();
}

int Texture2D::mipmapCount() const {
    if (!mipChain_) return 1;
    int levels = 1;
    // Halves the longer side until it is 1: a 5 x 3 picture goes 5, 2, 1 and has 3 levels.
    for (int size = std::max(width_, height_); size > 1; size /= 2) ++levels;
    return levels;
}

int Texture2D::mipWidth(int level) const {
    // Shifting gives the same sizes as the repeated halving in UpdateMipmaps. The shorter side
    // stops at 1: level 2 of an 8 x 2 picture is 2 x 1.
    return std::max(1, width_ >> std::clamp(level, 0, mipmapCount() - 1));
}

int Texture2D::mipHeight(int level) const {
    return std::max(1, height_ >> std::clamp(level, 0, mipmapCount() - 1));
}

const std::vector<Color32>& Texture2D::GetMipPixels(int level) const {
    level = std::clamp(level, 0, mipmapCount() - 1);
    // Level 0 needs no chain, and without a chain the clamp leads here too, so mips_ is never
    // indexed while empty. The returned reference shows new contents after a later rebuild.
    if (level == 0) return pixels_;
    UpdateMipmaps();
    return mips_[size_t(level - 1)];
}

void Texture2D::UpdateMipmaps() const {
    // Versions start at 1 and mipsVersion_ at 0, so the first read builds the chain.
    if (mipsVersion_ == version()) return;
    mips_.resize(size_t(mipmapCount() - 1));
    const std::vector<Color32>* source = &pixels_;
    int sw = width_, sh = height_;
    for (auto& level : mips_) {
        const int dw = std::max(1, sw / 2), dh = std::max(1, sh / 2);
        level.assign(size_t(dw) * size_t(dh), Color32());
        for (int y = 0; y < dh; ++y) {
            // The source rows and columns this pixel covers: two, or three at an odd edge.
            const int y0 = y * sh / dh, y1 = ((y + 1) * sh + dh - 1) / dh;
            for (int x = 0; x < dw; ++x) {
                // The start rounds down and the end rounds up. With sw = 5 and dw = 2, pixel 0
                // covers columns 0 to 2 and pixel 1 covers 2 to 4, the middle one counting for
                // both; with sw = 1 the single column is used once.
                const int x0 = x * sw / dw, x1 = ((x + 1) * sw + dw - 1) / dw;
                // Colour weighted by alpha, so clear pixels do not darken the edges of sprites.
                uint32_t r = 0, g = 0, b = 0, a = 0, pr = 0, pg = 0, pb = 0, n = 0;
                for (int sy = y0; sy < y1; ++sy)
                    for (int sx = x0; sx < x1; ++sx) {
                        const Color32 c = (*source)[size_t(sy) * size_t(sw) + size_t(sx)];
                        r += c.r * c.a;
                        g += c.g * c.a;
                        b += c.b * c.a;
                        a += c.a;
                        pr += c.r;
                        pg += c.g;
                        pb += c.b;
                        ++n;
                    }
                Color32& out = level[size_t(y) * size_t(dw) + size_t(x)];
                if (a > 0) {
                    // Adding half the divisor rounds to nearest. One opaque red pixel among three
                    // clear black ones gives r = 65025 and a = 255, so red stays 255 while alpha
                    // becomes (255 + 2) / 4 = 64.
                    out = Color32(uint8_t((r + a / 2) / a), uint8_t((g + a / 2) / a),
                                  uint8_t((b + a / 2) / a), uint8_t((a + n / 2) / n));
                } else {
                    // With no alpha at all the weighted form would divide by zero, so the plain
                    // average keeps the hidden colour.
                    out = Color32(uint8_t((pr + n / 2) / n), uint8_t((pg + n / 2) / n),
                                  uint8_t((pb + n / 2) / n), 0);
                }
            }
        }
        // The next level is made from this one. The pointer stays good because mips_ got its full
        // length before the loop.
        source = &level;
        sw = dw;
        sh = dh;
    }
    // Noted last, once all levels match the current pixels.
    mipsVersion_ = version();
}

bool Texture2D::EncodeToPNGFile(const std::filesystem::path& path) const {
    // PNG rows go top first.
    std::vector<Color32> topDown(pixels_.size());
    for (int y = 0; y < height_; ++y)
        std::copy_n(pixels_.begin() + ptrdiff_t(y) * width_, width_,
                    topDown.begin() + ptrdiff_t(height_ - 1 - y) * width_);
    if (!stbi_write_png(path.string().c_str(), width_, height_, 4, topDown.data(), width_ * 4)) {
        Debug::LogErrorf("Texture2D: cannot write PNG file '{}'.", path.string());
        return false;
    }
    return true;
}

}  // namespace engine
