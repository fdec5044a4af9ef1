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

    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void set_uiScaleMode(ScaleMode mode) { uiScaleMode_ = mode; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void set_referenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void set_screenMatchMode(ScreenMatchMode mode) { screenMatchMode_ = mode; }
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void set_matchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }
    float scaleFactor() const { return scaleFactor_; }  // for ConstantPixelSize
    void set_scaleFactor(float scaleFactor) { scaleFactor_ = scaleFactor; }

    float ComputeScaleFactor(int screenWidth, int screenHeight) const;

private:
    ScaleMode uiScaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1920.0f, 1080.0f};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.0f;
    float scaleFactor_ = 1.0f;
};

}  // namespace engine
