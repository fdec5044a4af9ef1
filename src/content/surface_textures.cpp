/*
 * Paints six square textures from hashed noise and caches them, one slot per pattern. Each draw
 * function builds its noise fields, then hands Paint a lambda that returns the colour of a single
 * pixel; MakeTexture wraps the finished pixels in a texture. The slots are filled either on demand
 * by PatternTexture or in parallel by PrepareSurfaceTextures, and materials take their texture
 * from there. Colours depend on position and constant seeds alone, so a redraw gives the same
 * picture, and the noise lattices wrap so that opposite edges meet.
 */
#include "content/surface_textures.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <future>

#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/texture_2d.h"

using namespace engine;

namespace content {

namespace {

constexpr int kSize = kSurfaceTextureSize;

// Each step can be undone (a shifted xor or an odd multiplier), so different inputs never collide;
// unsigned overflow wraps by definition.
uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// A fixed pseudo-random value in [0, 1) for a lattice point.
float Hash(int x, int y, uint32_t seed) {
    // The top 24 bits fit a float exactly, so the largest result stays just below 1; all 32 bits
    // could round up to 1.
    return float(Mix(uint32_t(x) * 0x9e3779b1U ^ Mix(uint32_t(y) + seed * 0x85ebca6bU)) >> 8) /
           float(1 << 24);
}

float Smooth(float t) {
    // The slope is zero at 0 and 1, which hides the lattice lines where neighbouring cells meet.
    return t * t * (3.0f - 2.0f * t);
}

// Value noise on a lattice of cx by cy cells across the texture (u, v in texture widths),
// kept as a table; the lattice wraps, so the noise tiles.
class Field {
public:
    Field(int cx, int cy, uint32_t seed) : cx_(cx), cy_(cy), values_(size_t(cx) * size_t(cy)) {
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                values_[size_t(y) * size_t(cx) + size_t(x)] = Hash(x, y, seed);
    }
    float operator()(float u, float v) const {
        const float x = u * float(cx_), y = v * float(cy_);
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        const float fx = Smooth(x - float(x0)), fy = Smooth(y - float(y0));
        const float a = At(x0, y0), b = At(x0 + 1, y0), c = At(x0, y0 + 1), d = At(x0 + 1, y0 + 1);
        return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
    }

private:
    float At(int x, int y) const {
        // The remainder of a negative number is negative, hence the second step: with 4 cells, -1
        // becomes 3 and 4 becomes 0.
        x = ((x % cx_) + cx_) % cx_;
        y = ((y % cy_) + cy_) % cy_;
        return values_[size_t(y) * size_t(cx_) + size_t(x)];
    }
    int cx_, cy_;
    std::vector<float> values_;
};

// Octaves of noise from `cells` up, each twice as fine and half as strong, in [0, 1).
class Octaves {
public:
    // At least one octave is needed, or the total stays zero and the average divides by it.
    Octaves(int cells, int octaves, uint32_t seed) {
        float amplitude = 0.5f;
        for (int o = 0; o < octaves; ++o) {
            // 16 cells and 4 octaves give lattices of 16, 32, 64 and 128, each with its own seed
            // so the layers do not echo one another.
            fields_.emplace_back(cells << o, cells << o, seed + uint32_t(o) * 101U);
            amplitudes_.push_back(amplitude);
            total_ += amplitude;
            amplitude *= 0.5f;
        }
    }
    float operator()(float u, float v) const {
        float sum = 0.0f;
        for (size_t o = 0; o < fields_.size(); ++o) sum += fields_[o](u, v) * amplitudes_[o];
        return sum / total_;
    }

private:
    std::vector<Field> fields_;
    std::vector<float> amplitudes_;
    float total_ = 0.0f;
};

struct Rgb {
    float r, g, b;
};

Rgb Lerp(const Rgb& a, const Rgb& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(const Rgb& c, float k) {
    return {c.r * k, c.g * k, c.b * k};
}

Color32 Pixel(const Rgb& c) {
    // Clamping comes first because converting an out-of-range float to an integer is undefined;
    // adding 0.5 then rounds, and 255.5 truncates to 255.
    auto q = [](float v) { return uint8_t(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), 255};
}

// Distance in pixels from (x, y) to the nearest edge of a cell `w` x `h` starting at (cx, cy).
int EdgeDistance(int x, int y, int cx, int cy, int w, int h) {
    return std::min({x - cx, cx + w - 1 - x, y - cy, cy + h - 1 - y});
}

template <class F>
std::vector<Color32> Paint(F&& shade) {
    std::vector<Color32> pixels(size_t(kSize) * size_t(kSize));
    // Rows are stored one after another, and (u, v) is the pixel's centre, so pixel 0 samples at
    // 0.5 / 256.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            pixels[size_t(y) * kSize + size_t(x)] =
                Pixel(shade(x, y, (float(x) + 0.5f) / kSize, (float(y) + 0.5f) / kSize));
    return pixels;
}

// Running bond: 8 courses of 4 bricks, every other course shifted by half a brick.
std::vector<Color32> DrawBrick() {
    constexpr int kCourse = kSize / 8, kLength = kSize / 4, kMortar = 4;
    const Rgb mortar{172, 166, 156}, brick{150, 64, 46}, dark{105, 42, 32};
    const Octaves grains(16, 4, 11);
    return Paint([&](int x, int y, float u, float v) {
        const int course = y / kCourse;
        // The half-brick shift wraps: in an odd course x = 240 becomes 16 and x = 0 becomes 32,
        // both in brick 0, so the brick cut by the border keeps one tone.
        const int shifted = (x + (course % 2) * (kLength / 2)) % kSize;
        const int index = shifted / kLength;
        const int edge = EdgeDistance(shifted % kLength, y % kCourse, 0, 0, kLength, kCourse);
        const float grain = grains(u, v);
        // Two pixels are solid mortar on each side; the next two are mortar at random, which frays
        // the brick's edge.
        if (edge < kMortar / 2 || (edge < kMortar && Hash(x, y, 3) < 0.5f))
            return Scale(mortar, 0.8f + 0.3f * grain);
        const float tone = Hash(index, course, 7);
        Rgb c = Lerp(brick, dark, tone * 0.7f);
        c = Scale(c, 0.82f + 0.36f * grain + (edge < kMortar + 2 ? -0.12f : 0.0f));
        if (Hash(x, y, 5) < 0.03f) c = Scale(c, 0.75f);  // pits
        return c;
    });
}

std::vector<Color32> DrawConcrete() {
    const Rgb base{152, 150, 146};
    const Octaves clouds(4, 6, 21);
    return Paint([&](int x, int y, float u, float v) {
        const float cloud = clouds(u, v);
        float k = 0.78f + 0.42f * cloud;
        if (Hash(x, y, 23) < 0.012f) k *= 0.7f;            // pores
        if (y % (kSize / 2) == 0 || x % (kSize / 2) == 0)  // formwork seams
            k *= 0.88f;
        return Scale(base, k);
    });
}

// 4 x 4 square tiles with dark grout and a slight bevel.
std::vector<Color32> DrawTiles() {
    constexpr int kTile = kSize / 4, kGrout = 3;
    const Rgb grout{96, 94, 90}, tile{212, 210, 204};
    const Octaves grit(32, 2, 31), glaze(8, 3, 35);
    return Paint([&](int x, int y, float u, float v) {
        const int tx = x / kTile, ty = y / kTile;
        const int lx = x % kTile, ly = y % kTile;
        const int edge = EdgeDistance(lx, ly, 0, 0, kTile, kTile);
        if (edge < kGrout / 2 + 1) return Scale(grout, 0.9f + 0.2f * grit(u, v));
        float k = 0.93f + 0.1f * Hash(tx, ty, 33) + 0.06f * glaze(u, v);
        // Rows run bottom up, so the tile's upper left quarter gets the lit bevel and the rest the
        // shaded one.
        if (edge < kGrout + 2) k += lx < kTile / 2 && ly >= kTile / 2 ? 0.05f : -0.07f;
        return Scale(tile, k);
    });
}

std::vector<Color32> DrawGrass() {
    const Rgb dry{112, 140, 58}, lush{58, 112, 40}, soil{92, 76, 52};
    const Octaves patches(4, 4, 41), bare(16, 2, 45);
    // Unequal cell counts stretch the noise: 128 by 32 cells makes blades 2 pixels wide and 8
    // tall, and the other field lies across them.
    const Field along(128, 32, 43), across(32, 128, 44);
    return Paint([&](int x, int y, float u, float v) {
        const float patch = patches(u, v);
        // Blades: fine noise stretched one way, crossed by a second set.
        const float blades = 0.5f * along(u, v) + 0.5f * across(u, v);
        Rgb c = Lerp(lush, dry, std::clamp(patch * 1.4f - 0.2f, 0.0f, 1.0f));
        c = Scale(c, 0.72f + 0.5f * blades);
        if (bare(u, v) > 0.78f && Hash(x, y, 46) < 0.5f) c = Lerp(c, soil, 0.6f);
        return c;
    });
}

// Four planks across, each with its own tone, grain and one butt joint.
std::vector<Color32> DrawWood() {
    constexpr int kPlank = kSize / 4;
    const Rgb light{172, 120, 72}, dark{112, 74, 42}, gap{48, 32, 20};
    std::vector<Octaves> wobbles;
    for (int p = 0; p < 4; ++p) wobbles.emplace_back(4, 3, 53 + uint32_t(p));
    const Field fibres(64, 4, 54);
    return Paint([&](int x, int y, float u, float v) {
        const int plank = y / kPlank, ly = y % kPlank;
        const int joint = int(Hash(plank, 0, 51) * kSize);
        if (ly < 2 || std::abs(x - joint) < 1) return gap;
        const float wobble = wobbles[size_t(plank)](u, v);
        // 0.55 radians a pixel gives a ring about every 11 pixels; the wobble bends it by up to 24
        // pixels and the hash shifts each plank's phase.
        const float ring = 0.5f + 0.5f * std::sin((float(ly) + wobble * 24.0f) * 0.55f +
                                                  Hash(plank, 1, 52) * 6.28f);
        const float fibre = fibres(u, v);
        Rgb c = Lerp(light, dark, 0.55f * ring * ring + 0.25f * fibre);
        return Scale(c, 0.9f + 0.2f * Hash(plank, 2, 55));
    });
}

// Brushed panels, 2 x 2, with seams and a rivet near each corner.
std::vector<Color32> DrawMetal() {
    constexpr int kPanel = kSize / 2, kRivet = 9;
    const Rgb steel{146, 150, 156};
    // Four cells across and one per pixel row make long horizontal streaks.
    const Field brushing(4, 256, 61);
    const Octaves grime(4, 3, 62);
    return Paint([&](int x, int y, float u, float v) {
        const int lx = x % kPanel, ly = y % kPanel;
        const int edge = EdgeDistance(lx, ly, 0, 0, kPanel, kPanel);
        if (edge < 2) return Scale(steel, 0.45f);
        float k = 0.86f + 0.12f * brushing(u, v) + 0.08f * grime(u, v);
        // Measures from the rivet of the nearest corner, at 9 or 118 in a 128-pixel panel.
        const int rx = lx < kPanel / 2 ? kRivet : kPanel - 1 - kRivet;
        const int ry = ly < kPanel / 2 ? kRivet : kPanel - 1 - kRivet;
        const float d = std::hypot(float(lx - rx), float(ly - ry));
        // A dome from 1.05 at its centre to 0.7 at the rim, then a dark one-pixel ring around it.
        if (d < 3.5f)
            k = 1.05f - 0.1f * d;
        else if (d < 4.5f)
            k *= 0.7f;
        if (edge < 4) k *= 0.92f;
        return Scale(steel, k);
    });
}

// Indexed by the enum's value, so Pattern must count from 0 without gaps and kPatterns must list
// each value.
std::array<std::shared_ptr<Texture2D>, std::size(kPatterns)>& Cache() {
    static std::array<std::shared_ptr<Texture2D>, std::size(kPatterns)> cache;
    return cache;
}

}  // namespace

const char* SurfaceTagOf(Pattern pattern) {
    return pattern == Pattern::Brick ? "Concrete" : PatternName(pattern);
}

const char* PatternName(Pattern pattern) {
    switch (pattern) {
        case Pattern::Brick:
            return "Brick";
        case Pattern::Concrete:
            return "Concrete";
        case Pattern::Tiles:
            return "Tiles";
        case Pattern::Grass:
            return "Grass";
        case Pattern::Wood:
            return "Wood";
        case Pattern::Metal:
            return "Metal";
    }
    // Reached for values outside the enum; with no default, compilers can warn when a new pattern
    // lacks a case.
    return "Pattern";
}

std::vector<Color32> DrawPattern(Pattern pattern) {
    switch (pattern) {
        case Pattern::Brick:
            return DrawBrick();
        case Pattern::Concrete:
            return DrawConcrete();
        case Pattern::Tiles:
            return DrawTiles();
        case Pattern::Grass:
            return DrawGrass();
        case Pattern::Wood:
            return DrawWood();
        case Pattern::Metal:
            return DrawMetal();
    }
    return DrawConcrete();
}

namespace {

// Runs on worker threads as well, so it must leave the cache alone.
std::shared_ptr<Texture2D> MakeTexture(Pattern pattern) {
    auto t = Texture2D::Create(kSize, kSize, DrawPattern(pattern), true);
    t->set_name(PatternName(pattern));
    t->set_filterMode(FilterMode::Trilinear);
    t->set_anisoLevel(8);
    t->GetMipPixels(1);  // the chain now, not at the first draw
    return t;
}

}  // namespace

// The reference points into the cache, so a caller that needs the texture past
// ForgetSurfaceTextures must copy the pointer. The slot is filled without a lock: call from one
// thread at a time.
const std::shared_ptr<Texture2D>& PatternTexture(Pattern pattern) {
    auto& slot = Cache()[size_t(pattern)];
    if (!slot) slot = MakeTexture(pattern);
    return slot;
}

void PrepareSurfaceTextures() {
    auto& cache = Cache();
    if (std::all_of(cache.begin(), cache.end(), [](const auto& t) { return bool(t); })) return;
    const auto start = std::chrono::steady_clock::now();
    // Each texture is drawn on a thread of its own: they share nothing until they are kept.
    std::vector<std::future<std::shared_ptr<Texture2D>>> drawing;
    for (Pattern p : kPatterns)
        if (!cache[size_t(p)]) drawing.push_back(std::async(std::launch::async, MakeTexture, p));
    // The futures lie in the order of the missing patterns, so this loop must repeat the same walk
    // and test. With Brick and Wood missing, they take futures 0 and 1. get() waits for the thread
    // and rethrows what it threw.
    size_t next = 0;
    for (Pattern p : kPatterns)
        if (!cache[size_t(p)]) cache[size_t(p)] = drawing[next++].get();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Debug::Logf("Surface textures: {} drawn with their mipmaps in {:.1f} ms.", std::size(kPatterns),
                ms);
}

void ForgetSurfaceTextures() {
    for (auto& t : Cache()) t.reset();
}

std::shared_ptr<Material> PatternMaterial(Pattern pattern, const Color& tint,
                                          float metresPerRepeat) {
    auto material = Material::Create("Lit");
    material->set_name(PatternName(pattern));
    material->set_mainTexture(PatternTexture(pattern));
    material->set_color(tint);
    // The value passed is repeats per metre, 4 m giving 0.25; a zero or negative length sends 0
    // instead of dividing.
    material->SetFloat("_WorldUV", metresPerRepeat > 0.0f ? 1.0f / metresPerRepeat : 0.0f);
    return material;
}

}  // namespace content
