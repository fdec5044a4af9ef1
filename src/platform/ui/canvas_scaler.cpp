#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    if (uiScaleMode_ == ScaleMode::ConstantPixelSize) return std::max(scaleFactor_, 1e-4f);
    const float rx = float(screenWidth) / std::max(referenceResolution_.x, 1.0f);
    const float ry = float(screenHeight) / std::max(referenceResolution_.y, 1.0f);
    switch (screenMatchMode_) {
        case ScreenMatchMode::Expand:
            return std::min(rx, ry);
        case ScreenMatchMode::Shrink:
            return std::max(rx, ry);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blend in log space, so that halving one side and doubling the other cancel out.
    const float t = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
    return std::exp2(std::log2(rx) * (1.0f - t) + std::log2(ry) * t);
}

}  // namespace engine
