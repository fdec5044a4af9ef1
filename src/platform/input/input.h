#pragma once
// The legacy input, read by name: axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y",
// "Mouse ScrollWheel", "Elevation"), buttons ("Fire1", "Fire2", "Jump", "Submit", "Cancel"),
// keys by their legacy names ("a", "space", "left shift", "up", "mouse 0") or control names,
// mouse buttons by number, touches and the mouse position. Virtual axes and buttons of the
// touch controls (CrossPlatformInput) add to the named axes and buttons. Reads the current
// world's input system; values are those of this frame's input update.
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/legacy_axes.h"
#include "platform/input/touchscreen.h"
#include "platform/math/vector.h"

namespace engine {

using Touch = TouchState;

class Input {
public:
    // Smoothed value in [-1, 1] (movement axes: the scaled delta). An unknown name is logged
    // once and reads 0.
    static float GetAxis(std::string_view axisName);
    // Without smoothing: -1, 0 or 1 for keys.
    static float GetAxisRaw(std::string_view axisName);
    static bool GetButton(std::string_view buttonName);
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);

    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    static bool anyKey();
    static bool anyKeyDown();

    // 0 left, 1 right, 2 middle. With simulateMouseWithTouches the first finger acts as the
    // left button while the mouse is not pressed.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels from the bottom-left corner (z is 0).
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool mousePresent() { return true; }

    static int touchCount();
    // An index out of range is logged and gives an empty touch.
    static Touch GetTouch(int index);
    static std::vector<Touch> touches();
    static bool touchSupported() { return true; }
    static bool multiTouchEnabled() { return true; }
    static bool simulateMouseWithTouches();
    static void set_simulateMouseWithTouches(bool simulate);

    // Sets the smoothed axes back to 0 for this frame.
    static void ResetInputAxes();

    // The axis table (authored settings): replace, add or remove definitions.
    static const std::vector<InputAxisDefinition>& axisDefinitions();
    static void SetAxisDefinitions(std::vector<InputAxisDefinition> definitions);
    static void AddAxis(InputAxisDefinition definition);
    static void RemoveAxis(std::string_view name);
};

}  // namespace engine
