#pragma once
// The rectangle of a user-interface element, beside its Transform: anchors into the parent's
// rectangle, a pivot, an offset from the anchors and a size difference. The Transform's local
// scale scales the element about its pivot; its position and rotation are not used. Rectangles
// are in canvas units (the reference resolution), y up; screen rectangles in pixels from the
// bottom-left corner.
#include "platform/core/component.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace engine {

class Canvas;
class GameObject;

// Canvas-space to screen: p * scale + offset.
struct UiAffine {
    Vector2 scale{1.0f};
    Vector2 offset{0.0f};
    Vector2 Apply(Vector2 p) const { return p * scale + offset; }
    Vector2 Inverse(Vector2 s) const { return (s - offset) / scale; }
    Rect Apply(const Rect& r) const;
};

// An element's frame: its rectangle around its pivot, and the map from that frame to the screen.
struct RectLayout {
    Rect local;
    UiAffine toScreen;
    Rect screenRect() const { return toScreen.Apply(local); }
};

class RectTransform : public Component {
public:
    RectTransform();
    ~RectTransform() override;

    // The anchors, shares of the parent's rectangle; apart, the element stretches between them.
    Vector2 anchorMin() const { return anchorMin_; }
    void set_anchorMin(Vector2 anchorMin) { anchorMin_ = anchorMin; }
    Vector2 anchorMax() const { return anchorMax_; }
    void set_anchorMax(Vector2 anchorMax) { anchorMax_ = anchorMax; }
    // The point of the element that is placed, as a share of its own rectangle.
    Vector2 pivot() const { return pivot_; }
    void set_pivot(Vector2 pivot) { pivot_ = pivot; }
    // The pivot's offset from the anchors.
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void set_anchoredPosition(Vector2 position) { anchoredPosition_ = position; }
    // The size beyond the anchors' span (the whole size when the anchors meet).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void set_sizeDelta(Vector2 sizeDelta) { sizeDelta_ = sizeDelta; }

    // Stretches over the whole parent (anchors 0 and 1, no offsets).
    void StretchToParent();

    // The rectangle around the pivot, in this element's units.
    Rect rect() const { return Layout().local; }
    RectLayout Layout() const;
    Rect GetScreenRect() const { return Layout().screenRect(); }
    bool ContainsScreenPoint(Vector2 screenPoint) const {
        return GetScreenRect().Contains(screenPoint);
    }
    // A screen point in this element's frame (origin at the pivot).
    Vector2 ScreenToLocal(Vector2 screenPoint) const {
        return Layout().toScreen.Inverse(screenPoint);
    }
    // The canvas this element belongs to (its own or the nearest above), or null.
    Canvas* canvas() const;

    // The child's frame inside its parent's.
    static RectLayout ChildLayout(const RectLayout& parent, const RectTransform& child);

private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0.0f, 0.0f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

// The element's rectangle, added when missing: widgets call this on construction.
RectTransform& EnsureRectTransform(GameObject& go);

}  // namespace engine
