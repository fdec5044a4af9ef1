#pragma once
// Turns SDL events into the engine's device-neutral input events: control names as the input
// package writes them, pixels with the origin at the bottom-left and y up.
#include <optional>
#include <vector>

#include "platform/core/input_event.h"

union SDL_Event;

namespace engine {

struct SurfaceMetrics {
    int drawableWidth = 1, drawableHeight = 1;  // pixels
    float pixelsPerPoint = 1.0f;                // drawable pixels per window coordinate (high-DPI)
};

// The control name of a keyboard key by its SDL scancode ("w", "space", "leftShift"); empty
// for keys the input package has no name for.
const char* KeyControlName(int scancode);
const char* GamepadButtonName(int button);
const char* GamepadAxisName(int axis);

// Zero or more engine events for one SDL event (a gamepad axis gives one; a window event none).
// A gamepad's arrival gives none: the host reports it after opening the pad.
std::vector<InputEvent> TranslateEvent(const SDL_Event& event, const SurfaceMetrics& surface,
                                       double timestamp);

}  // namespace engine
