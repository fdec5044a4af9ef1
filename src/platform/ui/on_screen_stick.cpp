/*
 * Follows one pointer from press to release, moving the knob around the rest position that Start
 * records and sending the scaled offset to the driven control.
 */
#include "platform/ui/on_screen_stick.h"

namespace engine {

namespace {
// The pointer in the parent's units (the knob moves in them).
Vector2 InParentUnits(const RectTransform& rt, Vector2 screen) {
    const RectLayout l = rt.Layout();
    const Vector3 s = rt.transform().localScale();
    return l.toScreen.Inverse(screen) * Vector2(s.x, s.y);
}
}  // namespace

void OnScreenStick::Start() {
    rest_ = rectTransform().anchoredPosition();
}

void OnScreenStick::OnPointerDown(PointerEventData& e) {
    if (pointerId_ != -2) return;  // one finger at a time
    pointerId_ = e.pointerId;
    pressLocal_ = InParentUnits(rectTransform(), e.position) + rectTransform().anchoredPosition();
}

void OnScreenStick::OnDrag(PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    RectTransform& rt = rectTransform();
    // The converted point is relative to the knob's pivot, which moves with the drag; adding
    // anchoredPosition cancels that, so the result depends on the pointer alone.
    const Vector2 at = InParentUnits(rt, e.position) + rt.anchoredPosition();
    const Vector2 offset = ClampMagnitude(at - pressLocal_, movementRange);
    rt.set_anchoredPosition(rest_ + offset);
    // With a range of 50, a drag of 80 to the right is cut to 50 and reads (1, 0); a drag of 25
    // reads (0.5, 0).
    value_ = movementRange > 0.0f ? offset / movementRange : Vector2(0.0f);
    SendValue(value_);
}

void OnScreenStick::OnPointerUp(PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    pointerId_ = -2;
    rectTransform().set_anchoredPosition(rest_);
    value_ = Vector2(0.0f);
    SendValue(value_);
}

}  // namespace engine
