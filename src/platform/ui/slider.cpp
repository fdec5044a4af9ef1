/*
 * Keeps a number within a range and moves the fill and handle to show it. Pointer input becomes a
 * share of the track in UpdateDrag, then a value in set_normalizedValue, and ends in Set, the one
 * place that stores the value and tells listeners. UpdateVisuals goes the other way, turning the
 * value back into a share and writing it into the anchors of both rectangles.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

Slider::Slider() {
    onValueChanged.SetOwner(this, "Slider.onValueChanged");
}

float Slider::Clamp(float v) const {
    // NaN would slip through the clamp, so it becomes the minimum. The bounds are sorted below
    // because std::clamp needs them in order, and minValue may exceed maxValue.
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return whole_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    const float next = Clamp(v);
    // Stopping here also ends the recursion when a listener sets the same value again.
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::set_value(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::set_minValue(float v) {
    min_ = v;
    Set(value_, true);
    // Set returns early when the value stands, yet its share has moved: 5 in 0 to 10 is 0.5, but
    // 0.167 once the minimum is 4.
    UpdateVisuals();
}

void Slider::set_maxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::set_wholeNumbers(bool whole) {
    whole_ = whole;
    Set(value_, true);
}

void Slider::set_direction(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::set_fillRect(Ref<RectTransform> fill) {
    fillRect_ = fill;
    UpdateVisuals();
}

void Slider::set_handleRect(Ref<RectTransform> handle) {
    handleRect_ = handle;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (std::fabs(max_ - min_) < 1e-9f) return 0.0f;
    // A reversed range works too: 2.5 between 10 and 0 gives -7.5 / -10 = 0.75.
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::set_normalizedValue(float t) {
    set_value(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int axis = Vertical() ? 1 : 0;
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 lo(0.0f), hi(1.0f);
        if (Reversed())
            lo[axis] = 1.0f - t;
        else
            hi[axis] = t;
        fill->set_anchorMin(lo);
        fill->set_anchorMax(hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 lo(0.0f), hi(1.0f);
        // Equal anchors leave the handle's length on this axis to its sizeDelta; on the other axis
        // it stretches with the parent.
        lo[axis] = hi[axis] = Reversed() ? 1.0f - t : t;
        handle->set_anchorMin(lo);
        handle->set_anchorMax(hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // Along the handle's area when there is one, else the slider's own rectangle.
    const RectTransform* area = &rectTransform();
    if (const RectTransform* h = handleRect_.get())
        if (const auto* parent = h->transform().parent())
            if (const auto* rt = parent->gameObject().GetComponent<RectTransform>()) area = rt;
    const Rect r = area->GetScreenRect();
    const int axis = Vertical() ? 1 : 0;
    const float length = r.size()[axis];
    if (length <= 0.0f) return;
    // With an area that starts at pixel 100 and is 200 long, a pointer at 150 gives 0.25, or 0.75
    // when reversed.
    float t = std::clamp((e.position[axis] - r.min()[axis]) / length, 0.0f, 1.0f);
    if (Reversed()) t = 1.0f - t;
    set_normalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsActive() && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsActive() && IsInteractable()) UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

}  // namespace engine
