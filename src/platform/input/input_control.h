#pragma once
// One control of a device: a button, an axis, or a 2-vector made of "x" and "y" children.
// Leaf controls hold state written by the input system; some controls derive their value from
// others (a stick's "up" from its "y", a d-pad's "x" from "left" and "right").
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input_value.h"

namespace engine {

class InputDevice;

enum class InputControlKind { Button, Axis, Vector2 };

class InputControl {
public:
    InputControl(InputDevice& device, InputControl* parent, std::string name,
                 InputControlKind kind);

    InputDevice& device() const { return *device_; }
    InputControl* parent() const { return parent_; }
    const std::string& name() const { return name_; }
    // "/Gamepad/leftStick/x": device name and the names from the device down.
    std::string path() const;
    // Relative to the device: "leftStick/x".
    const std::string& localPath() const { return localPath_; }
    InputControlKind kind() const { return kind_; }
    // "Button", "Axis" or "Vector2" (a stick reports "Stick", a d-pad "Dpad").
    const std::string& layout() const { return layout_; }
    void set_layout(std::string layout) { layout_ = std::move(layout); }

    const std::vector<InputControl*>& children() const { return children_; }
    InputControl* child(std::string_view name) const;

    float ReadFloat() const;
    Vector2 ReadVector2() const;
    InputValue ReadValue() const;
    float magnitude() const { return ReadValue().magnitude(); }

    // Buttons: pressed at or above the press point.
    static constexpr float kPressPoint = 0.5f;
    bool isPressed() const { return ReadFloat() >= kPressPoint; }
    // Raised when the state crossed the press point during this frame's input update.
    bool wasPressedThisFrame() const;
    bool wasReleasedThisFrame() const;

    // Leaf state, written by the input system only.
    bool isLeaf() const { return !derive_ && kind_ != InputControlKind::Vector2; }
    float state() const { return state_; }

    // The leaves whose writes change this control's value.
    void CollectSources(std::vector<InputControl*>& out) const;

private:
    friend class InputDevice;
    friend class InputSystem;

    InputDevice* device_;
    InputControl* parent_;
    std::string name_;
    std::string localPath_;
    std::string layout_;
    InputControlKind kind_;
    std::vector<InputControl*> children_;
    float state_ = 0.0f;
    uint64_t pressedUpdate_ = 0;
    uint64_t releasedUpdate_ = 0;
    std::function<float()> derive_;
    std::vector<InputControl*> sources_;
};

}  // namespace engine
