#pragma once
// Comparing pictures read back from a window: with references, or across GL profiles.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/texture_2d.h"

namespace nba::testing {

// Fraction of pixels whose colour differs by more than `channelTolerance` in any channel;
// 1 when the sizes differ.
inline float DifferingFraction(const engine::Texture2D& a, const engine::Texture2D& b,
                               int channelTolerance) {
    if (a.width() != b.width() || a.height() != b.height()) return 1.0f;
    size_t differ = 0;
    for (size_t i = 0; i < a.pixels().size(); ++i) {
        const engine::Color32 p = a.pixels()[i], q = b.pixels()[i];
        const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        if (d > channelTolerance) ++differ;
    }
    return float(differ) / float(a.pixels().size());
}

inline bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Keeps a picture for a person to look at when a comparison fails; returns where.
inline std::filesystem::path KeepPicture(const engine::Texture2D& picture,
                                         const std::string& name) {
    const auto file = std::filesystem::temp_directory_path() / ("nba-render-" + name + ".png");
    picture.EncodeToPNGFile(file);
    return file;
}

}  // namespace nba::testing
