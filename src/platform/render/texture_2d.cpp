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
        const unsigned char* row = data + size_t(h - 1 - y) * size_t(w) * 4;
        std::copy_n(reinterpret_cast<const Color32*>(row), w, pixels.begin() + ptrdiff_t(y) * w);
    }
    return Texture2D::Create(w, h, std::move(pixels));
}

}  // namespace

Texture2D::Texture2D(int width, int height)
    : Texture(PositiveOrOne(width, "width"), PositiveOrOne(height, "height")),
      pixels_(size_t(width_) * size_t(height_), Color32(255, 255, 255, 255)) {}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, std::vector<Color32> pixels) {
    auto t = std::make_shared<Texture2D>(width, height);
    t->SetPixels(std::move(pixels));
    return t;
}

void Texture2D::SetPixels(std::vector<Color32> pixels) {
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
    t->set_name(path.stem().string());
    return t;
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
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
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(y) * size_t(width_) + size_t(x)] = c;
    Touch();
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
