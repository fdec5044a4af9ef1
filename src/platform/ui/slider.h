#pragma once
// A slider: a value between minValue and maxValue (whole numbers on request), set by dragging a
// pointer along it; onValueChanged listeners hear every change. The fill and handle rectangles,
// when set, follow the value.
#include "platform/core/ref.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider();
    UiEvent<float> onValueChanged;
    // The rectangles that follow the value (either may be unset); they follow it from the moment
    // they are set.
    Direction direction() const { return direction_; }
    void set_direction(Direction direction);
    const Ref<RectTransform>& fillRect() const { return fillRect_; }
    void set_fillRect(Ref<RectTransform> fill);
    const Ref<RectTransform>& handleRect() const { return handleRect_; }
    void set_handleRect(Ref<RectTransform> handle);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    void set_minValue(float v);
    void set_maxValue(float v);
    void set_wholeNumbers(bool whole);

    float value() const { return value_; }
    // Clamped to the range and rounded with wholeNumbers; listeners hear a change.
    void set_value(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void set_normalizedValue(float t);

    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    bool Vertical() const {
        return direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    }
    bool Reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }

    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    float min_ = 0.0f, max_ = 1.0f;
    bool whole_ = false;
    float value_ = 0.0f;
};

}  // namespace engine
