#pragma once
// Scales a canvas to the screen: a constant factor, or from a reference resolution (1920 x 1080,
// a landscape phone) matching the width, the height or a blend of both.
#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920.0f, 1080.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0 matches the width, 1 the height
    float scaleFactor = 1.0f;         // for ConstantPixelSize

    float ComputeScaleFactor(int screenWidth, int screenHeight) const;
};

}  // namespace engine
