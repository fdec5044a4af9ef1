#pragma once
// 8-bit RGBA, the pixel format of textures kept on the CPU.
#include <cstdint>

#include "platform/math/color.h"

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    static Color32 From(const Color& c) {
        auto q = [](float v) { return uint8_t(Mathf::Clamp01(v) * 255.0f + 0.5f); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace engine
