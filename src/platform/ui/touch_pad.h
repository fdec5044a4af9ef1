#pragma once
// The touch-controls package's touch pad: a finger dragged over it sets the virtual axes
// (by default "Mouse X" and "Mouse Y"), which the legacy input adds to the mouse's. With the
// swipe style an axis reads the frame's drag times 0.1 per canvas unit (the mouse's scale) times
// its sensitivity, so it rests at 0 when the finger stops; with the relative style it reads the
// offset from where the finger came down, divided by `range` and clamped to [-1, 1].
#include <string>

#include "platform/input/callback_list.h"
#include "platform/ui/ui_behaviour.h"

namespace engine {

class TouchPad : public UIBehaviour,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler {
public:
    enum class AxisOption { Both, OnlyHorizontal, OnlyVertical };
    enum class ControlStyle { Swipe, Relative };

    AxisOption axesToUse = AxisOption::Both;
    ControlStyle controlStyle = ControlStyle::Swipe;
    std::string horizontalAxisName = "Mouse X";
    std::string verticalAxisName = "Mouse Y";
    float Xsensitivity = 1.0f;
    float Ysensitivity = 1.0f;
    float range = 100.0f;  // canvas units, for the relative style

    bool dragging() const { return pointerId_ != kNoPointer; }

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

private:
    static constexpr int kNoPointer = -2;
    bool UsesHorizontal() const { return axesToUse != AxisOption::OnlyVertical; }
    bool UsesVertical() const { return axesToUse != AxisOption::OnlyHorizontal; }
    Vector2 CanvasUnits(Vector2 screenDelta) const;
    void Publish();

    int pointerId_ = kNoPointer;
    Vector2 frameDrag_{0.0f};  // canvas units moved this frame
    Vector2 offset_{0.0f};     // canvas units from the press
    Vector2 pressScreen_{0.0f};
    bool ownsHorizontal_ = false, ownsVertical_ = false;
    CallbackId frameHook_ = 0;
};

}  // namespace engine
