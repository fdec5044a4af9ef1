#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <optional>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"

namespace engine {

Rect UiAffine::Apply(const Rect& r) const {
    const Vector2 a = Apply(r.min());
    const Vector2 b = Apply(r.max());
    // A negative scale swaps the corners, so they are sorted to keep width and height from going
    // negative.
    const Vector2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

RectTransform::RectTransform() {
    EventSystem::NodeOf(gameObject(), true)->rect = this;
}

RectTransform::~RectTransform() {
    // The node may by now point to another rectangle, which must stay registered.
    if (auto* n = EventSystem::NodeOf(gameObject(), false); n && n->rect == this) n->rect = nullptr;
    EventSystem::Prune(gameObject());
}

void RectTransform::StretchToParent() {
    anchorMin_ = Vector2(0.0f);
    anchorMax_ = Vector2(1.0f);
    anchoredPosition_ = Vector2(0.0f);
    sizeDelta_ = Vector2(0.0f);
}

RectLayout RectTransform::ChildLayout(const RectLayout& parent, const RectTransform& child) {
    const Rect& p = parent.local;
    const Vector2 lo = p.min() + child.anchorMin() * p.size();
    const Vector2 hi = p.min() + child.anchorMax() * p.size();
    // In a parent 800 wide centred on 0, anchors 0 and 1 give lo -400 and hi 400; a sizeDelta of
    // -20 makes the child 780 wide, with a middle pivot at 0.
    const Vector2 size = (hi - lo) + child.sizeDelta();
    const Vector2 pivotAt = lo + (hi - lo) * child.pivot() + child.anchoredPosition();
    const Vector3 s3 = child.transform().localScale();
    const Vector2 scale(s3.x, s3.y);
    RectLayout out;
    out.local = Rect(-child.pivot().x * size.x, -child.pivot().y * size.y, size.x, size.y);
    out.toScreen.scale = parent.toScreen.scale * scale;
    out.toScreen.offset = parent.toScreen.Apply(pivotAt);
    return out;
}

namespace {

// The frame of `t` inside the nearest canvas at or above it (the canvas's own frame for the
// canvas object), or nothing when no canvas is above. Walks up by recursion, so a layout asked
// for every frame allocates nothing.
std::optional<RectLayout> FrameUnderCanvas(const Transform& t) {
    if (const Canvas* canvas = t.gameObject().GetComponent<Canvas>()) return canvas->RootLayout();
    const Transform* parent = t.parent();
    if (!parent) return std::nullopt;
    std::optional<RectLayout> layout = FrameUnderCanvas(*parent);
    if (layout)
        if (const auto* rt = t.gameObject().GetComponent<RectTransform>())
            layout = RectTransform::ChildLayout(*layout, *rt);
    return layout;
}

}  // namespace

RectLayout RectTransform::Layout() const {
    if (std::optional<RectLayout> layout = FrameUnderCanvas(transform())) return *layout;
    // Not under a canvas: the screen stands in for the parent.
    return ChildLayout(Canvas::ScreenLayout(1.0f), *this);
}

Canvas* RectTransform::canvas() const {
    return GetComponentInParent<Canvas>();
}

RectTransform& EnsureRectTransform(GameObject& go) {
    if (auto* rt = go.GetComponent<RectTransform>()) return *rt;
    return go.AddComponent<RectTransform>();
}

}  // namespace engine
