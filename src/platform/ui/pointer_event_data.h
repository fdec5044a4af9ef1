#pragma once
// One pointer as the event system tracks it: the mouse (id -1) or a finger (its finger id).
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vector.h"

namespace engine {

struct PointerEventData {
    static constexpr int kMouseId = -1;

    int pointerId = kMouseId;
    Vector2 position{0.0f};                 // screen pixels, bottom-left origin
    Vector2 delta{0.0f};                    // since the last frame
    Vector2 pressPosition{0.0f};            // where the press began
    Ref<GameObject> pointerCurrentRaycast;  // the topmost element under the pointer
    Ref<GameObject> pointerEnter;           // the element it is over
    Ref<GameObject> pointerPress;           // the element that took the press
    Ref<GameObject> rawPointerPress;        // the element first hit by the press
    Ref<GameObject> pointerDrag;            // the element being dragged
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool pressed = false;
    int clickCount = 0;
    double clickTime = 0.0;

    bool IsPointerMoving() const { return delta != Vector2(0.0f); }
};

}  // namespace engine
