/*
 * Turns one finger's drag into virtual axis values. Pointer events only record movement in canvas
 * units; Publish, hooked to the event system's frame callback while the pad is enabled, converts
 * it and clears the per-frame part. The pad writes and unregisters only the axes whose
 * registration returned true.
 */
#include "platform/ui/touch_pad.h"

#include <algorithm>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/cross_platform_input.h"
#include "platform/ui/event_system.h"

namespace engine {

void TouchPad::ClaimAxes() {
    ownsHorizontal_ =
        UsesHorizontal() && CrossPlatformInput::RegisterVirtualAxis(horizontalAxisName_);
    ownsVertical_ = UsesVertical() && CrossPlatformInput::RegisterVirtualAxis(verticalAxisName_);
    claimed_ = true;
}

void TouchPad::ReleaseAxes() {
    if (ownsHorizontal_) CrossPlatformInput::UnRegisterVirtualAxis(horizontalAxisName_);
    if (ownsVertical_) CrossPlatformInput::UnRegisterVirtualAxis(verticalAxisName_);
    ownsHorizontal_ = ownsVertical_ = claimed_ = false;
}

template <class Change>
void TouchPad::ReclaimAround(Change change) {
    // The change must run while the axes are released: ReleaseAxes unregisters by the current
    // name, so renaming first would leave the old name registered.
    const bool claimed = claimed_;
    if (claimed) ReleaseAxes();
    change();
    if (claimed) ClaimAxes();
}

void TouchPad::set_axesToUse(AxisOption axesToUse) {
    ReclaimAround([&] { axesToUse_ = axesToUse; });
}

void TouchPad::set_horizontalAxisName(std::string name) {
    ReclaimAround([&] { horizontalAxisName_ = std::move(name); });
}

void TouchPad::set_verticalAxisName(std::string name) {
    ReclaimAround([&] { verticalAxisName_ = std::move(name); });
}

void TouchPad::OnEnable() {
    ClaimAxes();
    frameHook_ =
        gameObject().world().GetSubsystem<EventSystem>().onFrameRouted.Add([this] { Publish(); });
}

void TouchPad::OnDisable() {
    if (auto* es = gameObject().world().FindSubsystem<EventSystem>())
        es->onFrameRouted.Remove(frameHook_);
    ReleaseAxes();
    pointerId_ = kNoPointer;
}

Vector2 TouchPad::CanvasUnits(Vector2 screenDelta) const {
    // With a scale of 1.5, a 30-pixel move is 20 canvas units, so the pad feels the same at
    // different canvas scales.
    return screenDelta / rectTransform().Layout().toScreen.scale;
}

void TouchPad::OnPointerDown(PointerEventData& e) {
    if (dragging()) return;  // the first finger owns the pad
    pointerId_ = e.pointerId;
    pressScreen_ = e.position;
    frameDrag_ = offset_ = Vector2(0.0f);
}

void TouchPad::OnDrag(PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    frameDrag_ += CanvasUnits(e.delta);
    offset_ = CanvasUnits(e.position - pressScreen_);
}

void TouchPad::OnPointerUp(PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    pointerId_ = kNoPointer;
    // frameDrag_ is left alone, so a swipe's last movement before release still reaches the next
    // Publish.
    offset_ = Vector2(0.0f);
}

void TouchPad::Publish() {
    Vector2 v(0.0f);
    if (controlStyle_ == ControlStyle::Swipe) {
        v = frameDrag_ * 0.1f;
    } else if (dragging() && range_ > 0.0f) {
        // With range 100, an offset of (50, -150) gives (0.5, -1). A range of zero or less leaves
        // the axes at 0 and avoids the division.
        v = glm::clamp(offset_ / range_, Vector2(-1.0f), Vector2(1.0f));
    }
    frameDrag_ = Vector2(0.0f);
    if (ownsHorizontal_) CrossPlatformInput::SetAxis(horizontalAxisName_, v.x * Xsensitivity_);
    if (ownsVertical_) CrossPlatformInput::SetAxis(verticalAxisName_, v.y * Ysensitivity_);
}

}  // namespace engine
