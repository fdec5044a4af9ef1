#pragma once
// An on-screen stick: a finger that presses it drags the knob (this element) up to
// movementRange canvas units from where it rests; the control reads the offset divided by the
// range, each axis in [-1, 1]. Letting go returns the knob and the control to rest.
#include "platform/ui/on_screen_control.h"

namespace engine {

class OnScreenStick : public OnScreenControl,
                      public IPointerDownHandler,
                      public IDragHandler,
                      public IPointerUpHandler {
public:
    float movementRange = 50.0f;

    Vector2 value() const { return value_; }
    void Start() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

private:
    Vector2 rest_{0.0f};
    Vector2 pressLocal_{0.0f};
    Vector2 value_{0.0f};
    int pointerId_ = -2;  // no pointer
};

}  // namespace engine
