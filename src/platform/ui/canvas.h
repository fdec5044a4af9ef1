#pragma once
// A screen-space canvas: the root of a user-interface tree, covering the screen. With a
// CanvasScaler on the same object its units are those of the reference resolution. Canvases
// draw in sortingOrder (higher on top); inside one, elements draw in hierarchy order, later
// siblings on top.
#include "platform/core/component.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    enum class RenderMode { ScreenSpaceOverlay };
    RenderMode renderMode() const { return renderMode_; }
    void set_renderMode(RenderMode mode) { renderMode_ = mode; }
    int sortingOrder() const { return sortingOrder_; }
    void set_sortingOrder(int order) { sortingOrder_ = order; }

    // Screen pixels per canvas unit (the scaler's factor, or 1).
    float scaleFactor() const;
    // The canvas size in its own units.
    Vector2 size() const;
    RectLayout RootLayout() const;
    // The screen as a frame, `scale` pixels per unit, centred.
    static RectLayout ScreenLayout(float scale);

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
};

}  // namespace engine
