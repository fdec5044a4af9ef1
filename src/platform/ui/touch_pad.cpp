#include "platform/ui/touch_pad.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/cross_platform_input.h"
#include "platform/ui/event_system.h"

namespace engine {

void TouchPad::OnEnable() {
    ownsHorizontal_ =
        UsesHorizontal() && CrossPlatformInput::RegisterVirtualAxis(horizontalAxisName);
    ownsVertical_ = UsesVertical() && CrossPlatformInput::RegisterVirtualAxis(verticalAxisName);
    frameHook_ =
        gameObject().world().GetSubsystem<EventSystem>().onFrameRouted.Add([this] { Publish(); });
}

void TouchPad::OnDisable() {
    if (auto* es = gameObject().world().FindSubsystem<EventSystem>())
        es->onFrameRouted.Remove(frameHook_);
    if (ownsHorizontal_) CrossPlatformInput::UnRegisterVirtualAxis(horizontalAxisName);
    if (ownsVertical_) CrossPlatformInput::UnRegisterVirtualAxis(verticalAxisName);
    ownsHorizontal_ = ownsVertical_ = false;
    pointerId_ = kNoPointer;
}

Vector2 TouchPad::CanvasUnits(Vector2 screenDelta) const {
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
    offset_ = Vector2(0.0f);
}

void TouchPad::Publish() {
    Vector2 v(0.0f);
    if (controlStyle == ControlStyle::Swipe) {
        v = frameDrag_ * 0.1f;
    } else if (dragging() && range > 0.0f) {
        v = glm::clamp(offset_ / range, Vector2(-1.0f), Vector2(1.0f));
    }
    frameDrag_ = Vector2(0.0f);
    if (ownsHorizontal_) CrossPlatformInput::SetAxis(horizontalAxisName, v.x * Xsensitivity);
    if (ownsVertical_) CrossPlatformInput::SetAxis(verticalAxisName, v.y * Ysensitivity);
}

}  // namespace engine
