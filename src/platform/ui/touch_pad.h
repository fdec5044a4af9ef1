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

    // The axes and their names; changed while the pad is enabled, it gives back the axes it
    // held and takes the new ones.
    AxisOption axesToUse() const { return axesToUse_; }
    void set_axesToUse(AxisOption axesToUse);
    const std::string& horizontalAxisName() const { return horizontalAxisName_; }
    void set_horizontalAxisName(std::string name);
    const std::string& verticalAxisName() const { return verticalAxisName_; }
    void set_verticalAxisName(std::string name);
    ControlStyle controlStyle() const { return controlStyle_; }
    void set_controlStyle(ControlStyle controlStyle) { controlStyle_ = controlStyle; }
    float Xsensitivity() const { return Xsensitivity_; }
    void set_Xsensitivity(float sensitivity) { Xsensitivity_ = sensitivity; }
    float Ysensitivity() const { return Ysensitivity_; }
    void set_Ysensitivity(float sensitivity) { Ysensitivity_ = sensitivity; }
    float range() const { return range_; }  // canvas units, for the relative style
    void set_range(float range) { range_ = range; }

    bool dragging() const { return pointerId_ != kNoPointer; }

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

private:
    static constexpr int kNoPointer = -2;
    bool UsesHorizontal() const { return axesToUse_ != AxisOption::OnlyVertical; }
    bool UsesVertical() const { return axesToUse_ != AxisOption::OnlyHorizontal; }
    void ClaimAxes();
    void ReleaseAxes();
    // Runs `change` between giving the axes back and taking them again, when they are held.
    template <class Change>
    void ReclaimAround(Change change);
    Vector2 CanvasUnits(Vector2 screenDelta) const;
    void Publish();

    AxisOption axesToUse_ = AxisOption::Both;
    ControlStyle controlStyle_ = ControlStyle::Swipe;
    std::string horizontalAxisName_ = "Mouse X";
    std::string verticalAxisName_ = "Mouse Y";
    float Xsensitivity_ = 1.0f;
    float Ysensitivity_ = 1.0f;
    float range_ = 100.0f;

    bool claimed_ = false;  // enabled: the axes it may own are registered
    int pointerId_ = kNoPointer;
    Vector2 frameDrag_{0.0f};  // canvas units moved this frame
    Vector2 offset_{0.0f};     // canvas units from the press
    Vector2 pressScreen_{0.0f};
    bool ownsHorizontal_ = false, ownsVertical_ = false;
    CallbackId frameHook_ = 0;
};

}  // namespace engine
