#pragma once
// Raw device events in a platform-neutral vocabulary. Hosts (SDL window, Android, tests) push
// them into the world; the input library drains them in the frame's input phase.
#include <cstdint>
#include <string>

#include "platform/math/vector.h"

namespace engine {

struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        TextInput,
        MouseMove,
        MouseButtonDown,
        MouseButtonUp,
        MouseWheel,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        GamepadConnected,
        GamepadDisconnected,
        GamepadButtonDown,
        GamepadButtonUp,
        GamepadAxis,
        FocusLost,
        FocusGained,
    };

    Type type = Type::KeyDown;
    // Control name as the input package writes it after the device: keys "w", "space",
    // "leftShift", "escape", "f1", "digit1"; mouse "leftButton", "rightButton", "middleButton";
    // gamepad "buttonSouth", "leftShoulder", "start", axes "leftStickX", "leftStickY",
    // "rightStickX", "rightStickY", "leftTrigger", "rightTrigger". Text for TextInput (UTF-8).
    std::string control;
    Vector2 position{0.0f};  // pixels, origin at the bottom-left corner, y up
    Vector2 delta{0.0f};     // mouse motion in pixels (y up) or wheel steps (y up = away)
    float value = 0.0f;      // axis value in [-1, 1] (triggers [0, 1])
    int id = 0;              // finger id or gamepad index
    double timestamp = 0.0;  // unscaled seconds
};

}  // namespace engine
